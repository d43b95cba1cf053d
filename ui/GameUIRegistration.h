#pragma once
// Start-up of the game's screens: the component types templates may name, and the sprites the
// interface prefab draws with.

namespace engine {
class Engine;
}

namespace flingblade {

// Registers every screen component with its fields and the methods buttons may call (and the
// interface layer's own types). Calling it again is harmless.
void RegisterGameUITypes();

// Installs the interface layer and makes the game's drawn sprites and icons under "ui/game/..."
// and "ui/icons/...", so the interface prefab can name them. Calling it again is harmless.
void InstallGameUI(engine::Engine& engine);

}  // namespace flingblade
