// The dosing calculator of the tools screen: grams of a product from the volume, the level now
// and the target, with the days to split a large rise over; a tank fills the volume and the
// level from its capacity and its newest test.
#include <cmath>

#include "engine/controls.h"
#include "screens/kit/fields.h"
#include "screens/kit/format.h"
#include "screens/kit/widgets.h"
#include "screens/tools/dose_rules.h"
#include "screens/tools/ui_tools.h"
#include "shell/config.h"
#include "store/data_center.h"

namespace {

tools::DoseElement ElementAt(int index) {
    return static_cast<tools::DoseElement>(index >= 0 && index < tools::kDoseElements ? index : 0);
}

// The tank at a picker index (0 is none), or null.
std::shared_ptr<Data_Aquarium> TankAt(int index) {
    const auto& tanks = Data_Center::Instance().GetAllAquarium();
    if (index < 1 || index > static_cast<int>(tanks.size())) return nullptr;
    return tanks[static_cast<std::size_t>(index - 1)];
}

void Mark(QLineEdit* input, bool bad) {
    kit::SetStyleProperty(input, "invalid", bad ? QStringLiteral("true") : QString());
}

// A typed amount that the calculator can use: a number, above 0 for a volume and 0 or more for
// a level. The input is marked when it is not one.
std::optional<double> Checked(QLineEdit* input, bool aboveZero) {
    const std::optional<float> typed = kit::ReadDecimal(input->text());
    const bool usable = typed && (aboveZero ? *typed > 0 : *typed >= 0);
    Mark(input, !usable);
    if (!usable) return std::nullopt;
    return static_cast<double>(*typed);
}

}  // namespace

void UI_Tools::Btn_OpenDose() {
    // The texts of the language that holds, and the tanks as they are now.
    const int element = Select_Element->currentIndex();
    const int product = Select_Product->currentIndex();
    Select_Element->blockSignals(true);
    Select_Element->clear();
    kit::FillOptions(Select_Element,
                     {txt::AlkalinityDKH_1407, txt::CalciumPpm_1408, txt::MagnesiumPpm_1409});
    Select_Element->setCurrentIndex(element < 0 ? 0 : element);
    Select_Element->blockSignals(false);
    FillProducts();
    if (product >= 0 && product < Select_Product->count())
        engine::SetWithoutNotify(Select_Product, product);

    const std::shared_ptr<Data_Aquarium> chosen = TankAt(Select_Tank->currentIndex());
    Select_Tank->blockSignals(true);
    Select_Tank->clear();
    Select_Tank->addItem(Config::G().Localize(txt::NoneTypeTheVolume_1406));
    int keep = 0;
    for (const auto& tank : Data_Center::Instance().GetAllAquarium()) {
        Select_Tank->addItem(QString::fromStdString(tank->strName));
        if (tank == chosen) keep = Select_Tank->count() - 1;
    }
    Select_Tank->setCurrentIndex(keep);
    Select_Tank->blockSignals(false);

    Obj_Dose->show();
    Obj_Dose->raise();
}

void UI_Tools::Btn_CloseDose() { Obj_Dose->hide(); }

void UI_Tools::FillProducts() {
    Select_Product->blockSignals(true);
    Select_Product->clear();
    for (const tools::DoseProduct& product :
         tools::DoseProducts(ElementAt(Select_Element->currentIndex())))
        Select_Product->addItem(Config::G().LocalizeStored(QString::fromLatin1(product.nameKey)));
    Select_Product->setCurrentIndex(0);
    Select_Product->blockSignals(false);
}

void UI_Tools::FillLevelFromTank() {
    const std::shared_ptr<Data_Aquarium> tank = TankAt(Select_Tank->currentIndex());
    if (!tank) return;
    const std::optional<float> level =
        tools::NewestReading(*tank, ElementAt(Select_Element->currentIndex()));
    Input_DoseNow->setText(level ? kit::Measured(*level) : QString());
    Mark(Input_DoseNow, false);
}

void UI_Tools::Element_ValueChange(int) {
    FillProducts();
    FillLevelFromTank();
}

void UI_Tools::Tank_ValueChange(int nIndex) {
    const std::shared_ptr<Data_Aquarium> tank = TankAt(nIndex);
    if (!tank) return;
    const std::optional<double> litres = tools::CapacityLitres(tank->strCapacity);
    Input_DoseWater->setText(litres ? kit::Measured(static_cast<float>(*litres)) : QString());
    Mark(Input_DoseWater, !litres);
    FillLevelFromTank();
}

void UI_Tools::Btn_Dose() {
    // Each input is checked, so that every one that needs mending is marked at once.
    const std::optional<double> litres = Checked(Input_DoseWater, true);
    const std::optional<double> now = Checked(Input_DoseNow, false);
    const std::optional<double> target = Checked(Input_DoseTarget, false);
    Text_DoseDays->clear();
    if (!litres || !now || !target) {
        Text_Dose->clear();
        return;
    }
    const int product = Select_Product->currentIndex();
    const tools::Dose dose =
        tools::DoseFor(ElementAt(Select_Element->currentIndex()),
                       static_cast<std::size_t>(product < 0 ? 0 : product), *litres, *now, *target);
    if (dose.nothingToAdd) {
        Text_Dose->setText(Config::G().Localize(txt::NothingToAddThe_1419));
        return;
    }
    Text_Dose->setText(kit::Hundredths(dose.grams));
    if (dose.days > 1)
        Text_DoseDays->setText(
            Config::G()
                .Localize(txt::TooMuchForOne_1420)
                .replace(QStringLiteral("{0}"), kit::Whole(dose.days))
                .replace(QStringLiteral("{1}"), kit::Hundredths(dose.gramsPerDay)));
}
