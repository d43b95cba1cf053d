#pragma once
// Starting another program from a tool (the game, played headless) with its output and errors
// thrown away, and waiting for it. Shared by the level tools and the kill test.

#include <sys/types.h>

#include <string>
#include <vector>

namespace flingblade::tools {

// Starts arguments[0] (a path, not looked up on PATH) with the rest as its arguments and its
// standard output and errors going to /dev/null. The child's id, or -1 when it cannot start.
pid_t SpawnQuietly(const std::vector<std::string>& arguments);

// Waits for a child to end: its exit status, or -1 when a signal ended it or it is no child of
// this process.
int WaitForExitStatus(pid_t child);

// Starts the program and waits for it: true when it started and exited with status 0.
bool RunQuietly(const std::vector<std::string>& arguments);

}  // namespace flingblade::tools
