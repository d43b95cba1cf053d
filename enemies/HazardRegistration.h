#pragma once
// Start-up of the hazards of the enemies' folder: bombs, the boss, cannons, saws, the 2D mover,
// the shield and the small props.

namespace flingblade {

// Registers the hazards' components with their template fields. Registering again is harmless.
void RegisterHazardTypes();

// Adds the code-made hazard meshes to Resources; call it after each new engine, before a level
// loads (an engine's start drops added assets).
void RegisterHazardAssets();

}  // namespace flingblade
