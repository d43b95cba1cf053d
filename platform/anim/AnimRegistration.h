#pragma once

namespace engine {

// Registers Animator for templates and the loaders of animation clips and controllers
// ("anim/Idle" reads assets/anim/Idle.json; a controller file with a "base" is an override, and
// an Animator's "controller" field may also hold such an override inline).
// Registering twice is harmless.
void RegisterAnimTypes();

}  // namespace engine
