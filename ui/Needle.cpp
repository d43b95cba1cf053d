#include "ui/Needle.h"

#include <string>

#include "flow/PreferenceKeys.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Transform.h"

namespace flingblade {

int Needle::MultiplierAt(float z) {
  // Tested in this order, so the closed ends of the second and third rows lose their shared
  // boundary to the row above (247.5 gives 4, 292.5 gives 3).
  if ((z > 22.5f && z <= 67.5f) || (z >= 202.5f && z <= 247.5f)) return 4;
  if ((z > 67.5f && z <= 112.5f) || (z >= 247.5f && z <= 292.5f)) return 3;
  if ((z > 112.5f && z <= 157.5f) || (z >= 292.5f && z < 337.5f)) return 2;
  return 5;
}

void Needle::Start() {
  if (engine::Rigidbody2D* body = rigidbody.Get()) body->SetAngularVelocity(speed);
}

void Needle::Update() {
  multiplier = MultiplierAt(GetTransform().EulerAngles().z);
  // captionMultiplier starts at 0, which no dial zone gives, so the first frame always writes the
  // caption.
  if (multiplier == captionMultiplier) return;
  captionMultiplier = multiplier;
  if (engine::ui::Text* caption = text.Get()) {
    const int reward = engine::PreferenceStore::GetInt(PreferenceKeys::CoinCurrent, 0);
    caption->text = "+" + std::to_string(reward * multiplier);
  }
}

void Needle::StopNeedle() {
  if (engine::Rigidbody2D* body = rigidbody.Get()) body->SetAngularVelocity(0.0f);
}

}  // namespace flingblade
