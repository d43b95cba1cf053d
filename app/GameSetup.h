#pragma once
// Everything the game needs before its first scene: the component types templates may name, the
// engine's systems with the desktop backends, the synthesised sounds.

#include <string>

#include "app/CommandLine.h"
#include "platform/core/Engine.h"

namespace flingblade {

void RegisterGameTypes();
// Adds the systems in frame order: services first (an ad on screen takes the touches), then
// the interface, sound and physics. Rendering comes from the frame loop, which owns the window.
void InstallSystems(engine::Engine& engine, const Options& options);
// Loads the first scene; false, with the reason in the log, when it cannot be built. The game
// scene opened directly gets the persistent root that the splash would have built, and counts
// as started up, so it plays instead of handing over to the splash.
bool StartFirstScene(engine::Engine& engine, const std::string& scene);
// Nothing in the game moves until the player acts: it is paused under its pause panel.
bool IsGameIdle();

}  // namespace flingblade
