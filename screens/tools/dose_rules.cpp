/*
 * Turns a wanted rise in alkalinity, calcium or magnesium into grams of a product and a number of
 * days, and reads a tank's volume and latest level as starting values. DoseElement indexes the
 * per-element tables here, so its values and the table rows must keep the same order. DoseFor
 * joins the product factors with the daily step; CapacityLitres and NewestReading work apart from
 * it and return nothing when the tank gives no usable value.
 */
#include "screens/tools/dose_rules.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace tools {

namespace {

// 1 dKH is 0.357 meq/L of alkalinity; a millimole of bicarbonate brings 1 meq, of carbonate 2.
constexpr double kMeqPerDkh = 0.357;
constexpr double kSodiumBicarbonate = 84.007;  // g/mol
constexpr double kSodiumCarbonate = 105.99;
constexpr double kCalciumChlorideDihydrate = 147.01;
constexpr double kCalcium = 40.078;
constexpr double kMagnesiumChlorideHexahydrate = 203.30;
constexpr double kMagnesiumSulfateHeptahydrate = 246.47;
constexpr double kMagnesium = 24.305;

// A rise of a few parts in a billion over a whole step is that step, not one day more.
constexpr double kStepSlack = 1e-9;

}  // namespace

const std::vector<DoseProduct>& DoseProducts(DoseElement element) {
    // Molar mass over what one mole brings gives milligrams; / 1000 makes grams. For "1410", 0.357
    // / 1 * 84.007 / 1000 is about 0.03, so 100 L raised by 1 dKH take about 3 g.
    static const std::array<std::vector<DoseProduct>, kDoseElements> products = {{
        {{"1410", kMeqPerDkh / 1.0 * kSodiumBicarbonate / 1000.0},
         {"1411", kMeqPerDkh / 2.0 * kSodiumCarbonate / 1000.0}},
        {{"1412", kCalciumChlorideDihydrate / kCalcium / 1000.0}},
        {{"1413", kMagnesiumChlorideHexahydrate / kMagnesium / 1000.0},
         {"1414", kMagnesiumSulfateHeptahydrate / kMagnesium / 1000.0}},
    }};
    return products[static_cast<std::size_t>(element)];
}

double SafeDailyStep(DoseElement element) {
    static constexpr std::array<double, kDoseElements> steps = {1.0, 20.0, 100.0};
    return steps[static_cast<std::size_t>(element)];
}

std::size_t DoseSlot(DoseElement element) {
    static constexpr std::array<std::size_t, kDoseElements> slots = {4, 6, 5};
    return slots[static_cast<std::size_t>(element)];
}

Dose DoseFor(DoseElement element, std::size_t product, double litres, double now, double target) {
    Dose dose;
    const auto& products = DoseProducts(element);
    // A product index past the element's list is answered like a target already reached, with 0
    // grams.
    if (target <= now || product >= products.size()) {
        dose.nothingToAdd = true;
        return dose;
    }
    const double rise = target - now;
    dose.grams = rise * litres * products[product].gramsPerUnitLitre;
    const double step = SafeDailyStep(element);
    // A rise of 2.5 dKH at 1 a day takes 3 days. In doubles 8.3 - 7.3 comes out just above 1; the
    // slack keeps that at one day.
    if (rise > step * (1 + kStepSlack))
        dose.days = static_cast<int>(std::ceil(rise / step - kStepSlack));
    dose.gramsPerDay = dose.grams / dose.days;
    return dose;
}

std::optional<double> CapacityLitres(std::string_view capacity) {
    const auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    std::size_t start = 0;
    while (start < capacity.size() && !isDigit(capacity[start])) ++start;
    if (start == capacity.size()) return std::nullopt;
    std::size_t end = start;
    while (end < capacity.size() && (isDigit(capacity[end]) || capacity[end] == '.')) ++end;
    double litres = 0;
    const auto [at, ec] = std::from_chars(capacity.data() + start, capacity.data() + end, litres);
    // The whole run of digits and dots must parse: "1.2.3" stops at its second dot and is refused,
    // as is 0.
    if (ec != std::errc() || at != capacity.data() + end || !(litres > 0)) return std::nullopt;

    std::string unit;
    // Blanks and case do not count: "300 L" leaves "l", while "120x50x50" leaves "x50x50", which
    // matches no unit.
    for (char c : capacity.substr(end))
        if (c != ' ' && c != '\t')
            unit += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const std::array<std::string_view, 10> litreUnits = {
        "",
        "l",
        "l.",
        "ltr",
        "litre",
        "litres",
        "liter",
        "liters",
        "\xE5\x8D\x87" /* 升 */,
        "\xE5\x85\xAC\xE5\x8D\x87" /* 公升 */};
    for (std::string_view known : litreUnits)
        if (unit == known) return litres;
    return std::nullopt;
}

std::optional<float> NewestReading(const Data_Aquarium& tank, DoseElement element) {
    const std::size_t slot = DoseSlot(element);
    const Data_CustomNode* newest = nullptr;
    for (const auto& test : tank.ValueList) {
        if (!test || slot >= test->VaidList.size() || slot >= test->DataList.size() ||
            !test->VaidList[slot])
            continue;
        // The list need not be in time order; of tests with equal CreateTime the first in the list
        // is kept.
        if (!newest || test->CreateTime > newest->CreateTime) newest = test.get();
    }
    if (!newest) return std::nullopt;
    return newest->DataList[slot];
}

}  // namespace tools
