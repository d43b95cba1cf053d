#pragma once
// Start-up of the player's folder.

namespace flingblade {

// Registers the player's, the aim control's, the camera's and the equipment components with
// their template fields. Registering again is harmless.
void RegisterPlayerTypes();

// Adds the code-made meshes and textures (skins, weapons, aim arrow) to Resources. Call it after
// each new engine (an engine's start drops added assets) and before the Game scene loads.
void RegisterPlayerAssets();

}  // namespace flingblade
