#pragma once

namespace engine {

// Registers Animator for templates and the loaders of animation clips and controllers
// ("anim/Idle" reads assets/anim/Idle.json; a controller file with a "base" is an override).
// Registering twice is harmless.
void RegisterAnimTypes();

}  // namespace engine
