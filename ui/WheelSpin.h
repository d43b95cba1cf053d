#pragma once
// A reward wheel built from a table of coloured pieces and spun by a tap with an easing curve.
// It records the piece it lands on (id); nothing pays that out yet.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/FieldIO.h"
#include "platform/core/Handle.h"
#include "platform/render/ParticleModules.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"

namespace flingblade {

class WheelSpin : public engine::Component, public engine::ui::PointerClickHandler {
 public:
  struct WheelInfo {
    float degree = 0.0f;  // angular size of the piece
    int multi = 0;        // the piece's multiplier as authored
    glm::u8vec4 color{255};
  };

  std::vector<WheelInfo> wheelInfos;  // in order of increasing angle from 0
  // The template piece: a radially filled image, hidden once the pieces are built.
  engine::Handle<engine::ui::Image> image;
  float timeRotate = 0.0f;
  int numberOfRound = 0;
  engine::FloatCurve curve;  // elapsed fraction of the spin -> fraction of its angle covered
  bool isRotate = false;
  int targetAngle = 0;
  int id = 0;
  std::vector<float> degrees;  // start angle of each built piece

  // The piece under x degrees measured from the first piece: the last whose start is below x.
  int PieceAt(float x) const;

  void Start() override;
  void OnPointerClick(const engine::ui::PointerEventData& data) override;

 private:
  engine::Sequence Spin();
};

}  // namespace flingblade

namespace engine {

template <>
struct FieldTraits<flingblade::WheelSpin::WheelInfo> {
  static bool Read(const Json& j, flingblade::WheelSpin::WheelInfo& v, FieldReader& r);
  static Json Write(const flingblade::WheelSpin::WheelInfo& v, FieldWriter& w);
};

}  // namespace engine
