/*
 * Two stateless formulas: averaged phosphorus readings turned into phosphate, and the grams of
 * remover for a wanted drop.
 */
#include "screens/tools/tools_rules.h"

namespace tools {

namespace {

// The ratio of the molar masses of phosphate and phosphorus.
constexpr float kPhosphatePerPhosphorus = 3.066f;
constexpr float kPerThousand = 1000.0f;
constexpr float kRemoverFactor = 0.083f;
constexpr float kRemoverScale = 10.0f;

}  // namespace

std::optional<float> CheckerToPhosphate(const std::array<std::optional<float>, 3>& readings) {
    float sum = 0.0f;
    int n = 0;
    for (const std::optional<float>& reading : readings) {
        sum = sum + reading.value_or(0.0f);
        if (reading) ++n;
    }
    if (n == 0) return std::nullopt;
    // Readings 10, none and 20 give 30 / 2 * 3.066 / 1000, about 0.046.
    return sum / static_cast<float>(n) * kPhosphatePerPhosphorus / kPerThousand;
}

float RemoverAmount(float volume, float now, float target) {
    // 100 L from 0.1 to 0.05: 5 * 0.083 * 10 = 4.15 g.
    return ((now - target) * volume) * kRemoverFactor * kRemoverScale;
}

}  // namespace tools
