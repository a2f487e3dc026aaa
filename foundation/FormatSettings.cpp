#include "foundation/FormatSettings.h"

namespace kel {

TFormatSettings& FormatSettings() {
  static TFormatSettings reglages;
  return reglages;
}

}  // namespace kel
