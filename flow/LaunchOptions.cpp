/*
 * Keeps the options in a function-local static, built on the first call and shared by every
 * caller.
 */
#include "flow/LaunchOptions.h"

namespace flingblade {

LaunchOptions& Launch() {
  static LaunchOptions options;
  return options;
}

}  // namespace flingblade
