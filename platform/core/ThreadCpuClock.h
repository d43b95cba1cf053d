#pragma once
// CPU time the calling thread has used, in seconds: what work on this thread cost, whatever
// else ran meanwhile (the GL driver's own threads, other processes on a busy machine). A
// system call each: fine a few times a frame, not per draw.

namespace engine {

double ThreadCpuSeconds();

}  // namespace engine
