#pragma once
// What the level referee needs of the game camera: the zoom out at the end of a level. The
// camera of the player's folder implements it; the referee holds it as a component reference.

namespace flingblade {

class LevelCamera {
 public:
  virtual ~LevelCamera() = default;
  virtual void RoomOut(bool isLose) = 0;
};

}  // namespace flingblade
