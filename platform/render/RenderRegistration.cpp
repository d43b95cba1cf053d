/*
 * Binds the names used in templates to the members of the render components, and installs the
 * asset loaders beside them. Types that draw go through RegisterRenderer, which adds the fields
 * they inherit from RenderComponent and hands back the builder for their own. The strings are what
 * templates are written against, so renaming a member is harmless but renaming its string is not.
 */
#include "platform/render/RenderRegistration.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleFieldTraits.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {

namespace {

// T must derive from RenderComponent, or the casts below do not compile.
template <class T>
ComponentTypeBuilder<T> RegisterRenderer(const std::string& name) {
  ComponentTypeBuilder<T> builder = ComponentRegistry::Instance().Register<T>(name);
  // The casts turn pointers to RenderComponent members into pointers to members of T, the type
  // this builder is for. "material" reaches the private sharedMaterial_ through
  // SharedMaterialField; a write through that pointer sets the shared asset alone and, unlike
  // SetSharedMaterial, leaves an own copy in place. Entry 0 of "additionalMaterials" belongs to
  // submesh 1.
  builder
      .Field("material",
             static_cast<std::shared_ptr<Material> T::*>(RenderComponent::SharedMaterialField()))
      .Field("sortingOrder", static_cast<int T::*>(&RenderComponent::sortingOrder))
      .Field("additionalMaterials", static_cast<std::vector<std::shared_ptr<Material>> T::*>(
                                        &RenderComponent::additionalMaterials));
  return builder;
}

}  // namespace

void RegisterRenderTypes() {
  RenderAssets::InstallLoaders();
  ComponentRegistry& registry = ComponentRegistry::Instance();

  // Camera, Light and MeshFilter go straight to the registry, so they get none of the three shared
  // renderer fields.
  registry.Register<Camera>("Camera")
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("backgroundColour", &Camera::backgroundColour)
      .Field("clearColour", &Camera::clearColour)
      .Field("depth", &Camera::depth)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("viewportRect", &Camera::viewportRect);

  registry.Register<Light>("Light")
      .Field("colour", &Light::colour)
      .Field("intensity", &Light::intensity)
      .Field("ambientColour", &Light::ambientColour);

  registry.Register<MeshFilter>("MeshFilter").Field("mesh", &MeshFilter::mesh);

  // Nothing is added to the shared fields: the mesh is a field of MeshFilter, whereas
  // SkinnedMeshRenderer below names its own.
  RegisterRenderer<MeshRenderer>("MeshRenderer");

  // The order of "bones" matters: entry i is paired with bind pose i of the mesh when the skin
  // matrices are made, so a reordered list deforms the mesh wrongly.
  RegisterRenderer<SkinnedMeshRenderer>("SkinnedMeshRenderer")
      .Field("sharedMesh", &SkinnedMeshRenderer::sharedMesh)
      .Field("bones", &SkinnedMeshRenderer::bones)
      .Field("rootBone", &SkinnedMeshRenderer::rootBone);

  RegisterRenderer<SpriteRenderer>("SpriteRenderer")
      .Field("sprite", &SpriteRenderer::sprite)
      .Field("colour", &SpriteRenderer::colour)
      .Field("flipX", &SpriteRenderer::flipX)
      .Field("flipY", &SpriteRenderer::flipY);

  RegisterRenderer<LineRenderer>("LineRenderer")
      .Field("positions", &LineRenderer::positions)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("loop", &LineRenderer::loop)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColour", &LineRenderer::startColour)
      .Field("endColour", &LineRenderer::endColour);

  RegisterRenderer<ParticleSystem>("ParticleSystem")
      .Field("duration", &ParticleSystem::duration)
      .Field("looping", &ParticleSystem::looping)
      .Field("playOnAwake", &ParticleSystem::playOnAwake)
      .Field("startDelay", &ParticleSystem::startDelay)
      .Field("startLifetime", &ParticleSystem::startLifetime)
      .Field("startSpeed", &ParticleSystem::startSpeed)
      .Field("startSize", &ParticleSystem::startSize)
      .Field("startRotation", &ParticleSystem::startRotation)
      .Field("rotationSpeed", &ParticleSystem::rotationSpeed)
      .Field("startColour", &ParticleSystem::startColour)
      .Field("startColours", &ParticleSystem::startColours)
      .Field("gravityModifier", &ParticleSystem::gravityModifier)
      .Field("simulationSpace", &ParticleSystem::simulationSpace)
      .Field("maxParticles", &ParticleSystem::maxParticles)
      .Field("randomSeed", &ParticleSystem::randomSeed)
      .Field("stopAction", &ParticleSystem::stopAction)
      .Field("rateOverTime", &ParticleSystem::rateOverTime)
      .Field("bursts", &ParticleSystem::bursts)
      .Field("shape", &ParticleSystem::shape)
      .Field("colourOverLifetime", &ParticleSystem::colourOverLifetime)
      .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
}

}  // namespace engine
