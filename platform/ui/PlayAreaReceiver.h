#pragma once
// Marks the object that stands for the whole play area behind the interface: pointer events that
// no interface element takes go to this object's handlers (the aim control implements them).
// With several, the last in hierarchy order wins; one under a canvas group that lets touches
// through takes none.

#include "platform/core/Component.h"

namespace engine::ui {

class PlayAreaReceiver : public Component {};

}  // namespace engine::ui
