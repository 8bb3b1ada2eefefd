#pragma once
// The server region of the current language, read anew at every URL.
#include <QString>

namespace net {

// True when the current language selects the CN region.
bool RegionIsCn();
// The host of that region: the run's server setting when one is given, else the build's.
QString RegionHost(bool cn);

}  // namespace net
