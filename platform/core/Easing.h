#pragma once
// Easing curves of the tweens: each maps 0..1 to 0..1 (a bounce or back curve may leave the
// range in between).

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InOutSine, OutBack, OutBounce, InOutBounce };

float Evaluate(Ease ease, float t);

}  // namespace engine
