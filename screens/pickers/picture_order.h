#pragma once
// The order in which the icon picker lists a folder's pictures: by the whole number each name
// reads as, smallest first, a name that is not a whole number counting as 0; names of equal
// number keep their given order. Plain C++.
#include <string>
#include <vector>

namespace pickers {

// The whole number a picture's name reads as ("12" 12, "007" 7), or 0 ("fish", "1.5", "").
long long PictureNumber(const std::string& name);
std::vector<std::string> InPictureOrder(std::vector<std::string> names);

}  // namespace pickers
