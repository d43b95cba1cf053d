/*
 * Builds a wheel from its piece table, turns it on a tap and converts table entries to and from
 * JSON. Start clones the template once per entry and records each piece's start angle; Spin draws
 * a random angle, looks up the piece through PieceAt before the wheel moves, then turns the wheel
 * frame by frame along the curve.
 */
#include "ui/WheelSpin.h"

#include "platform/core/CreateFindDestroy.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace flingblade {

int WheelSpin::PieceAt(float x) const {
  int piece = 0;
  for (size_t i = 0; i < degrees.size(); ++i) {
    // Relies on ascending starts, where the last match wins. With starts 0, 90, 180 and 270, x =
    // 260 gives piece 2, and exactly 90 still gives piece 0.
    if (degrees[i] < x) piece = static_cast<int>(i);
  }
  return piece;
}

void WheelSpin::Start() {
  engine::ui::Image* original = image.Get();
  if (!original) {
    engine::Log::Error("Wheel '{}' has no template piece image; it shows no pieces",
                       Owner().Name());
    return;
  }
  float start = 0.0f;
  for (const WheelInfo& info : wheelInfos) {
    engine::SceneObject* copy = engine::Instantiate(original->Owner(), &GetTransform());
    // Recorded even if the copy has no image, which keeps indices in degrees equal to those in
    // wheelInfos.
    degrees.push_back(start);
    copy->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, start});
    if (auto* piece = copy->GetComponent<engine::ui::Image>()) {
      piece->SetEnabled(true);
      piece->color = glm::vec4(info.color) / 255.0f;
      piece->fillAmount = info.degree / 360.0f;
    }
    start += info.degree;
  }
  original->Owner().SetActive(false);
}

void WheelSpin::OnPointerClick(const engine::ui::PointerEventData&) {
  // Every tap starts a spin; one already running is not stopped.
  isRotate = true;
  StartSequence(Spin());
}

engine::Sequence WheelSpin::Spin() {
  const float start = GetTransform().LocalEulerAngles().z;
  float elapsed = 0.0f;
  targetAngle = engine::Random::Range(0, 360) + numberOfRound * 360;
  // The full rounds cancel out, leaving 360 minus the drawn angle: 5 rounds and a draw of 100 give
  // a target of 1900 and x = 260.
  const float x = static_cast<float>(numberOfRound * 360 - targetAngle + 360);
  engine::Log::Info("Wheel stops at {}", x);
  id = PieceAt(x);
  // A timeRotate of 0 skips the loop, so the division below never sees it.
  while (elapsed < timeRotate) {
    co_await engine::EndOfFrame();
    elapsed += engine::Time::DeltaTime();
    GetTransform().SetLocalEulerAngles(
        {0.0f, 0.0f,
         curve.Evaluate(elapsed / timeRotate) * static_cast<float>(targetAngle) + start});
  }
  co_await engine::NextFrame();
}

}  // namespace flingblade

namespace engine {

bool FieldTraits<flingblade::WheelSpin::WheelInfo>::Read(const Json& j,
                                                         flingblade::WheelSpin::WheelInfo& v,
                                                         FieldReader& r) {
  if (!j.is_object())
    return r.Fail(R"(expected a piece {"degree": 90, "multi": 2, "color": [...]})");
  auto member = [&](const char* name, auto& value) {
    if (!j.contains(name)) return true;
    r.PushPath(name);
    const bool ok = FieldTraits<std::decay_t<decltype(value)>>::Read(j[name], value, r);
    r.PopPath();
    return ok;
  };
  // Read as ints first so that the range check sees the real number: 300 cast straight to a byte
  // would become 44. White stands when no colour is given.
  glm::ivec4 colour(255);
  if (!member("degree", v.degree) || !member("multi", v.multi) || !member("color", colour)) {
    return false;
  }
  if (glm::any(glm::lessThan(colour, glm::ivec4(0))) ||
      glm::any(glm::greaterThan(colour, glm::ivec4(255)))) {
    r.PushPath("color");
    r.Fail("expected four channels from 0 to 255");
    r.PopPath();
    return false;
  }
  v.color = glm::u8vec4(colour);
  return true;
}

Json FieldTraits<flingblade::WheelSpin::WheelInfo>::Write(const flingblade::WheelSpin::WheelInfo& v,
                                                          FieldWriter& w) {
  return Json{{"degree", v.degree},
              {"multi", v.multi},
              {"color", FieldTraits<glm::ivec4>::Write(glm::ivec4(v.color), w)}};
}

}  // namespace engine
