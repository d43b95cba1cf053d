#pragma once
// Everything the game needs before its first scene: the component types templates may name, the
// engine's systems with the desktop backends, the synthesised sounds.

#include "app/CommandLine.h"
#include "platform/core/Engine.h"

namespace flingblade {

void RegisterGameTypes();
// Adds the systems in frame order: services first (an ad on screen takes the touches), then
// the interface, sound and physics. Rendering comes from the frame loop, which owns the window.
void InstallSystems(engine::Engine& engine, const Options& options);

}  // namespace flingblade
