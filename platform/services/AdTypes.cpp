/*
 * Maps ad formats to their report names and tells full-screen formats from ad views.
 */
#include "platform/services/AdTypes.h"

namespace engine::services {

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "BANNER";
    case AdFormat::MRec:
      return "MREC";
    case AdFormat::Interstitial:
      return "INTER";
    case AdFormat::Rewarded:
      return "REWARDED";
    case AdFormat::AppOpen:
      return "APPOPEN";
  }
  // Reached only by a value outside the enum, which would otherwise run off the end.
  return "INTER";
}

bool IsFullscreen(AdFormat format) {
  return format == AdFormat::Interstitial || format == AdFormat::Rewarded ||
         format == AdFormat::AppOpen;
}

}  // namespace engine::services
