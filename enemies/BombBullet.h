#pragma once
// Marks a bomb's body for level templates; it has no fields and no behaviour of its own.

#include "platform/core/Component.h"

namespace flingblade {

class BombBullet : public engine::Component {};

}  // namespace flingblade
