// The dosing calculator through the tools screen, as one table: the element, product and tank
// picked, what is typed, and what the screen then shows (the grams, the split over days, the
// inputs a tank filled, the inputs marked). The tank "Reef" has an older test with KH 7.1,
// Ca 400 and Mg 1300 and a newer one with Ca 410 alone.
#include <gtest/gtest.h>

#include "screen_test.h"
#include "screens/tools/ui_tools.h"
#include "store/data_center.h"

namespace {

struct DoseCase {
    const char* what;
    int element = 0;
    int product = 0;
    const char* capacity = nullptr;  // the tank picked, with this capacity; null: no tank
    // What is typed; null leaves the input as the pickers left it.
    const char* water = nullptr;
    const char* now = nullptr;
    const char* target = nullptr;
    const char* dose = "";
    const char* days = "";
    const char* waterShown = nullptr;  // the inputs afterwards, when checked
    const char* nowShown = nullptr;
    std::vector<const char*> marked = {};  // the inputs marked as unusable
};

void PrintTo(const DoseCase& c, std::ostream* os) { *os << c.what; }

class DoseCalculatorTest : public ScreenTest<UI_Tools>,
                           public ::testing::WithParamInterface<DoseCase> {};

TEST_P(DoseCalculatorTest, ShowsTheDoseOfWhatIsPickedAndTyped) {
    const DoseCase& c = GetParam();
    if (c.capacity) {
        auto tank = std::make_shared<Data_Aquarium>();
        tank->strName = "Reef";
        tank->strCapacity = c.capacity;
        auto older = std::make_shared<Data_CustomNode>();
        older->CreateTime = TicksFromDate(2026, 3, 1, 8, 0);
        older->DataList[4] = 7.1f;
        older->DataList[5] = 1300;
        older->DataList[6] = 400;
        auto newer = std::make_shared<Data_CustomNode>();
        newer->CreateTime = TicksFromDate(2026, 3, 8, 8, 0);
        newer->VaidList.assign(9, false);
        newer->VaidList[6] = true;
        newer->DataList[6] = 410;
        tank->ValueList = {older, newer};
        DC().GetAllAquarium().push_back(tank);
    }
    panel_->Btn_OpenDose();
    ASSERT_TRUE(panel_->Obj_Dose->isVisibleTo(panel_));
    // As a user picks: the tank, then the element (which refills the level), then the product.
    if (c.capacity) panel_->Select_Tank->setCurrentIndex(panel_->Select_Tank->count() - 1);
    panel_->Select_Element->setCurrentIndex(c.element);
    panel_->Select_Product->setCurrentIndex(c.product);
    if (c.water) panel_->Input_DoseWater->setText(QString::fromUtf8(c.water));
    if (c.now) panel_->Input_DoseNow->setText(QString::fromUtf8(c.now));
    if (c.target) panel_->Input_DoseTarget->setText(QString::fromUtf8(c.target));
    panel_->Btn_Dose();

    EXPECT_EQ(panel_->Text_Dose->text(), QString::fromUtf8(c.dose));
    EXPECT_EQ(panel_->Text_DoseDays->text(), QString::fromUtf8(c.days));
    if (c.waterShown) EXPECT_EQ(panel_->Input_DoseWater->text(), c.waterShown);
    if (c.nowShown) EXPECT_EQ(panel_->Input_DoseNow->text(), c.nowShown);
    for (QLineEdit* input :
         {panel_->Input_DoseWater, panel_->Input_DoseNow, panel_->Input_DoseTarget}) {
        const bool expected =
            std::any_of(c.marked.begin(), c.marked.end(),
                        [input](const char* name) { return input->objectName() == name; });
        EXPECT_EQ(input->property("invalid").toString() == "true", expected)
            << input->objectName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DoseCalculatorTest,
    ::testing::Values(
        DoseCase{"bicarbonate", 0, 0, nullptr, "300", "7", "8", "9"},
        DoseCase{"carbonate", 0, 1, nullptr, "300", "7", "8", "5.68"},
        DoseCase{"calcium_chloride", 1, 0, nullptr, "300", "400", "420", "22.01"},
        DoseCase{"magnesium_chloride", 2, 0, nullptr, "300", "1250", "1350", "250.94"},
        DoseCase{"magnesium_sulfate", 2, 1, nullptr, "300", "1250", "1350", "304.22"},
        DoseCase{"calcium_over_three_days", 1, 0, nullptr, "300", "380", "440", "66.03",
                 "Too much for one day: add 22.01 g a day over 3 days."},
        DoseCase{"alkalinity_over_three_days", 0, 0, nullptr, "300", "7", "9.5", "22.49",
                 "Too much for one day: add 7.5 g a day over 3 days."},
        DoseCase{"target_below", 0, 0, nullptr, "300", "8", "7",
                 "Nothing to add: the target is not above the level now."},
        DoseCase{"target_equal", 1, 0, nullptr, "300", "420", "420",
                 "Nothing to add: the target is not above the level now."},
        DoseCase{"unreadable_volume",
                 0,
                 0,
                 nullptr,
                 "lots",
                 "7",
                 "8",
                 "",
                 "",
                 nullptr,
                 nullptr,
                 {"Input_DoseWater"}},
        DoseCase{"empty_target_and_negative_level",
                 0,
                 0,
                 nullptr,
                 "300",
                 "-1",
                 "",
                 "",
                 "",
                 nullptr,
                 nullptr,
                 {"Input_DoseNow", "Input_DoseTarget"}},
        DoseCase{"tank_300_L_newest_kh", 0, 0, "300 L", nullptr, nullptr, "8", "8.1", "", "300",
                 "7.1"},
        DoseCase{"tank_300", 0, 0, "300", nullptr, nullptr, "8", "8.1", "", "300", "7.1"},
        DoseCase{"tank_big_leaves_volume_marked",
                 0,
                 0,
                 "big",
                 nullptr,
                 nullptr,
                 "8",
                 "",
                 "",
                 "",
                 "7.1",
                 {"Input_DoseWater"}},
        // The newer test measured calcium: the element's change refills the level from it.
        DoseCase{"tank_newest_calcium", 1, 0, "300 L", nullptr, nullptr, "430", "22.01", "", "300",
                 "410"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
