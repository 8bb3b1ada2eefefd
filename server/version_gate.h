#pragma once
#include <string_view>

namespace reef::server {

// Whether a client's version text is at or above `minimum`: dot-separated numbers
// compared as numbers, missing parts counting as 0 ("1.2" equals "1.2.0"). An empty
// minimum accepts every client; with a minimum, a text whose parts are not all numbers
// is refused.
bool VersionAccepted(std::string_view client, std::string_view minimum);

}  // namespace reef::server
