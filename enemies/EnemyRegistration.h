#pragma once
// Start-up of the enemies' folder.

namespace flingblade {

// Registers the enemy bodies, their sensing and attacks with their template fields. Registering
// again is harmless.
void RegisterEnemyTypes();

// Adds the code-made enemy meshes to Resources; call it after each new engine, before a level
// loads (an engine's start drops added assets).
void RegisterEnemyAssets();

}  // namespace flingblade
