#include "platform/launch_warm_up.h"

#include <fontconfig/fontconfig.h>

#include "platform/http.h"

namespace platform {

// The font configuration first: the first frame's text needs it before the version check
// needs TLS. Both are safe to load from any thread, and once only.
LaunchWarmUp::LaunchWarmUp()
    : thread_([] {
          FcInit();
          LoadTls();
      }) {}

LaunchWarmUp::~LaunchWarmUp() { thread_.join(); }

}  // namespace platform
