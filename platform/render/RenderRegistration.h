#pragma once

namespace engine {

// Registers every render component with its fields for templates (Camera, Light, MeshFilter,
// MeshRenderer, SkinnedMeshRenderer, SpriteRenderer, LineRenderer, ParticleSystem) and the
// loaders of textures, sprites, meshes and materials. Registering twice is harmless.
void RegisterRenderTypes();

}  // namespace engine
