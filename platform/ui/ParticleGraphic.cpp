/*
 * Turns each live particle into one quad: its position and size are scaled to canvas units, its
 * square is rotated, and the corners go through the context's matrix into the draw list.
 * AddDrawInputs reports whether the triangles already made may be kept.
 */
#include "platform/ui/ParticleGraphic.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ScreenDrawList.h"
#include "platform/ui/GlyphAtlas.h"

namespace engine::ui {

void ParticleGraphic::Populate(const GraphicContext& context, ScreenDrawList& list) {
  const ParticleSystem* system = Owner().GetComponent<ParticleSystem>();
  if (!system || system->ParticleCount() == 0) return;
  // Flat colour from the shared sheet's white block, so the squares batch with the interface.
  const GlyphAtlas& atlas = context.atlas ? *context.atlas : GlyphAtlas::Shared();
  const UIRect uv = atlas.WhiteUv();
  const glm::vec2 uvs[4] = {uv.min, uv.min + glm::vec2(uv.size.x, 0.0f), uv.min + uv.size,
                            uv.min + glm::vec2(0.0f, uv.size.y)};
  const auto& page = atlas.WhitePage();
  for (const Particle& particle : system->Particles()) {
    const glm::vec2 centre = glm::vec2(particle.position) * unitsPerParticleUnit;
    const float half = particle.size * unitsPerParticleUnit * 0.5f;
    const float turn = glm::radians(particle.rotation);
    // Half a side along the turned x axis; up is the same vector turned a quarter left. A size of
    // 0.2 at 100 units per particle unit gives a half side of 10.
    const glm::vec2 across = glm::vec2(std::cos(turn), std::sin(turn)) * half;
    const glm::vec2 up(-across.y, across.x);
    // Same order as uvs: lower-left, lower-right, upper-right, upper-left before the turn.
    const glm::vec2 local[4] = {centre - across - up, centre + across - up, centre + across + up,
                                centre - across + up};
    glm::vec2 corners[4];
    for (int i = 0; i < 4; ++i) {
      corners[i] = glm::vec2(context.toScreen * glm::vec4(local[i], 0.0f, 1.0f));
    }
    glm::vec4 colour = particle.colour * color;
    colour.a *= context.alpha;
    list.AddQuad(page, corners, uvs, colour, context.clip, true);
  }
}

bool ParticleGraphic::AddDrawInputs(InputBytes& out) const {
  // The base's return value is dropped, since the answer depends on the particles alone.
  Graphic::AddDrawInputs(out);
  out.Add(unitsPerParticleUnit);
  const ParticleSystem* system = Owner().GetComponent<ParticleSystem>();
  out.Add(system);
  // Live particles move every frame: only an effect with none can keep its (empty) triangles.
  return !system || system->ParticleCount() == 0;
}

}  // namespace engine::ui
