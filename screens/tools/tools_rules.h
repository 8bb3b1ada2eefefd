#pragma once
// The reef calculators, in plain C++ and single precision, the arithmetic in the order given
// beside each.
#include <array>
#include <optional>

namespace tools {

// The phosphorus checker's readings (parts per billion of phosphorus) as phosphate in parts
// per million: (r1 + r2 + r3) / n * 3.066 / 1000, where n counts the readings that were read
// and a reading that was not counts as 0. Nothing when no reading was read.
std::optional<float> CheckerToPhosphate(const std::array<std::optional<float>, 3>& readings);

// The phosphate remover for a volume of water (litres) to bring the phosphate level from now to
// target (parts per million): ((now - target) * volume) * 0.083 * 10, in grams. A target above
// the level gives a negative amount.
float RemoverAmount(float volume, float now, float target);

}  // namespace tools
