#pragma once
// The dosing calculator's rules, in plain C++: how many grams of a product raise alkalinity,
// calcium or magnesium from the level now to the target, in how many days at a safe daily step,
// and what a tank gives to start from (its volume, its newest reading of the element).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/data_aquarium.h"

namespace tools {

enum class DoseElement { Alkalinity = 0, Calcium = 1, Magnesium = 2 };
inline constexpr int kDoseElements = 3;

struct DoseProduct {
    const char* nameKey;  // the localization key of its chemical name
    // Grams of product in a litre of water for a rise of one unit (dKH or ppm).
    double gramsPerUnitLitre;
};

// The products of an element, in the picker's order.
const std::vector<DoseProduct>& DoseProducts(DoseElement element);
// The largest rise a day that is safe for the livestock: 1 dKH, 20 ppm calcium, 100 ppm
// magnesium.
double SafeDailyStep(DoseElement element);
// The slot of a water test that holds the element: KH, Ca or Mg of the default parameter set.
std::size_t DoseSlot(DoseElement element);

struct Dose {
    bool nothingToAdd = false;  // the target is at or below the level now
    double grams = 0;
    int days = 1;  // more than 1 when the rise is larger than the safe daily step
    double gramsPerDay = 0;
};
// The dose of product (an index into DoseProducts) for litres of water from now to target.
// The inputs are read and checked by the caller (a volume above 0, levels of 0 or more).
Dose DoseFor(DoseElement element, std::size_t product, double litres, double now, double target);

// A tank's capacity text as litres: the first number in it, when nothing but a litre unit
// follows it ("300 L", "300", "约300升"); nothing for "big", "75 gal" or "120x50x50".
std::optional<double> CapacityLitres(std::string_view capacity);

// The element's reading of the tank's newest test that measured it; nothing when none did.
std::optional<float> NewestReading(const Data_Aquarium& tank, DoseElement element);

}  // namespace tools
