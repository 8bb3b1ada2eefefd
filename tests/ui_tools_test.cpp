// The reef calculators through the tools screen's inputs, as one table: what is typed, the
// label after the button. Readings that do not read as numbers count as 0 and, for the checker,
// are not counted; with no reading at all the checker's label keeps its last result.
#include "screens/tools/ui_tools.h"

#include <gtest/gtest.h>

#include <array>

#include "screen_test.h"

namespace {

enum class Calculator { Checker, Remover };

struct Case {
    Calculator calculator;
    std::array<const char*, 3> typed;  // the checker's three readings; volume, level, target
    const char* shows;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << (c.calculator == Calculator::Checker ? "checker" : "remover") << " \"" << c.typed[0]
        << "\" \"" << c.typed[1] << "\" \"" << c.typed[2] << "\"";
}

class ToolsCalculatorTest : public ScreenTest<UI_Tools>,
                            public ::testing::WithParamInterface<Case> {};

TEST_P(ToolsCalculatorTest, ShowsTheResultOfWhatIsTyped) {
    const Case& c = GetParam();
    if (c.calculator == Calculator::Checker) {
        panel_->BtnHanna_CallBack();
        // A result shown before, which a press without any reading keeps.
        panel_->Input_1->setText("25");
        panel_->Input_2->setText("31");
        panel_->Input_3->setText("28");
        panel_->BtnCaclue_Callback();
        ASSERT_EQ(panel_->Text_Result->text(), "0.086");
        panel_->Input_1->setText(QString::fromUtf8(c.typed[0]));
        panel_->Input_2->setText(QString::fromUtf8(c.typed[1]));
        panel_->Input_3->setText(QString::fromUtf8(c.typed[2]));
        panel_->BtnCaclue_Callback();
        EXPECT_EQ(panel_->Text_Result->text(), QString::fromUtf8(c.shows));
    } else {
        panel_->Btn_OpenRowa();
        panel_->Input_Water->setText(QString::fromUtf8(c.typed[0]));
        panel_->Input_Now->setText(QString::fromUtf8(c.typed[1]));
        panel_->Input_Target->setText(QString::fromUtf8(c.typed[2]));
        panel_->Btn_Po4();
        EXPECT_EQ(panel_->Text_Po4->text(), QString::fromUtf8(c.shows));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToolsCalculatorTest,
    ::testing::Values(
        Case{Calculator::Checker, {"10", "", "20"}, "0.046"},
        Case{Calculator::Checker, {"25", "31", "28"}, "0.086"},
        Case{Calculator::Checker, {"１０", "ten", "２０"}, "0.046"},  // full-width; a word
        Case{Calculator::Checker, {"", "abc", " "}, "0.086"},         // nothing read: kept
        Case{Calculator::Checker, {"0", "", ""}, "0"},                // a 0 is a reading
        Case{Calculator::Remover, {"100", "0.1", "0.03"}, "5.81"},
        Case{Calculator::Remover, {"200", "0.5", "0.05"}, "74.7"},
        Case{Calculator::Remover, {"100", "0.03", "0.1"}, "-5.81"},
        Case{Calculator::Remover, {"", "", ""}, "0"},
        Case{Calculator::Remover, {"100", "abc", "０.０３"}, "-2.49"}));

}  // namespace
