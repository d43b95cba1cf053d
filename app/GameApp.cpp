#include "app/GameApp.h"

namespace flingblade {

int RunGame(int, char**) {
  return 0;
}

}  // namespace flingblade
