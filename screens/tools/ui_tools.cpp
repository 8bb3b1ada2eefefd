/*
 * Builds the tools screen and runs two of its three calculators. The constructor lays out a
 * scrolling page with one card per calculator, then creates the three pop-ups hidden. A card's
 * button shows its pop-up; the calculate button there reads the input texts, hands the numbers to
 * the plain functions of the tools namespace and writes the result into the pop-up's figure. The
 * slots of the dosing pop-up are in ui_tools_dose.cpp and work on the widgets made here, so
 * BuildDose must set each field they use.
 */
#include "screens/tools/ui_tools.h"

#include <QScrollArea>
#include <QVBoxLayout>
#include <array>

#include "engine/bind.h"
#include "screens/kit/fields.h"
#include "screens/kit/form.h"
#include "screens/kit/format.h"
#include "screens/kit/header_bar.h"
#include "screens/kit/metrics.h"
#include "screens/kit/widgets.h"
#include "screens/tools/tools_rules.h"
#include "shell/navigation.h"

using namespace kit::metrics;
using kit::InputKind;

namespace {

// A typed number, or 0 when the text is not one.
float ReadOrZero(const QLineEdit* input) { return kit::ReadDecimal(input->text()).value_or(0.0f); }

// A calculator's card on the tools screen: its name, what it does, and the button that opens it.
QFrame* ToolCard(QWidget* parent, MyText* title, MyText* about, QPushButton* open) {
    // The captions and the button arrive as children of the page and move to the card here, so
    // that they belong to the frame that shows them.
    QFrame* card = kit::Card(parent);
    QVBoxLayout* column = kit::Column(card, kCardPadding, kFieldGap);
    title->setParent(card);
    about->setParent(card);
    open->setParent(card);
    column->addWidget(title);
    column->addWidget(about);
    auto* row = kit::Row(0);
    // The stretch before the button takes the spare width and pushes the button to the end of the
    // row.
    row->addStretch();
    row->addWidget(open);
    column->addLayout(row);
    return card;
}

// The end of a calculator's pop-up: the result's caption over its figure (and the line under
// it, when there is one), then the close and calculate buttons side by side.
void AddResultAndButtons(QVBoxLayout* column, MyText* caption, QLabel* figure, QPushButton* close,
                         QPushButton* calculate, QLabel* under = nullptr) {
    // The figure and the buttons must exist before this call, which only places them; their order
    // on the card comes from here, not from the order in which they were made. Both buttons get
    // stretch 1 and so share the width evenly.
    column->addSpacing(kFieldGap);
    column->addWidget(caption);
    column->addWidget(figure);
    if (under) column->addWidget(under);
    auto* buttons = kit::Row(kInlineGap);
    buttons->addWidget(close, 1);
    buttons->addWidget(calculate, 1);
    column->addSpacing(kRowGap);
    column->addLayout(buttons);
}

}  // namespace

UI_Tools::UI_Tools(QWidget* parent) : UI_Base(parent) {
    setObjectName(NameOf(kId));
    Build();
}

void UI_Tools::Build() {
    kit::MakeScreen(this);
    QVBoxLayout* outer = kit::Column(this, 0, 0);
    kit::HeaderBar header = kit::Header(this, txt::Tools_215);
    REEF_CLICK(REEF_NAMED(Btn_Close, header.close), CloseUI);
    outer->addWidget(header.bar);

    // kit::Page hands back two widgets: the scroll area, which goes into the outer layout, and the
    // page inside it, which is the parent of the cards. Stretch 1 gives the scroll area the height
    // that the header leaves.
    QScrollArea* scroll = nullptr;
    QWidget* page = kit::Page(this, &scroll);
    outer->addWidget(scroll, 1);
    kit::Form tools = kit::ColumnForm(page, kScreenMargin, kGap);

    auto* checker = REEF_NAMED(Btn_Checker, kit::TextButton(page, txt::Open_1006, "primary"));
    REEF_CLICK(checker, BtnHanna_CallBack);
    tools.Add(ToolCard(page, kit::Caption(page, txt::PhosphorusCheckerToPhosphate_1002, "section"),
                       kit::Caption(page, txt::TurnUpToThree_1003, "note"), checker));
    auto* remover = REEF_NAMED(Btn_Remover, kit::TextButton(page, txt::Open_1006, "primary"));
    REEF_CLICK(remover, Btn_OpenRowa);
    tools.Add(ToolCard(page, kit::Caption(page, txt::PhosphateRemover_1004, "section"),
                       kit::Caption(page, txt::HowMuchPhosphateRemover_1005, "note"), remover));
    auto* doser = REEF_NAMED(Btn_OpenDose, kit::TextButton(page, txt::Open_1006, "primary"));
    REEF_CLICK(doser, Btn_OpenDose);
    tools.Add(ToolCard(page, kit::Caption(page, txt::DosingKHCaMg_1401, "section"),
                       kit::Caption(page, txt::HowManyGramsOf_1402, "note"), doser));
    // Spare height gathers below the last card, so the cards stay together at the top.
    tools.Stretch();

    // The slots use the pop-ups' fields without a null check, so all three pop-ups are built here,
    // before a button can be pressed. The returned widgets are not needed, as each builder also
    // sets its field.
    BuildChecker();
    BuildRemover();
    BuildDose();
}

QWidget* UI_Tools::BuildChecker() {
    // The pop-up is a child of the screen but is not added to the screen's layout, so it can lie
    // over the page without moving the cards.
    REEF_FIELD(HannaObj, new QWidget(this));
    QFrame* card = kit::MakePopup(HannaObj, "Panel");
    kit::Form form = kit::ColumnForm(card, kPopupPadding, kFieldGap);
    form.Caption(txt::PhosphorusCheckerToPhosphate_1002, "title");
    form.Caption(txt::LeaveABoxEmpty_1016, "hint");
    // The three readings side by side, under the caption that names their unit.
    form.Caption(txt::PhosphorusReadingsPpbP_1018, "fieldcaption");
    // Each reading has a column of its own, and equal stretch gives the three the same width. The
    // inputs are children of the card, while the columns only arrange them.
    auto* readings = kit::Row(kInlineGap);
    QVBoxLayout* first = kit::Column(0);
    QVBoxLayout* second = kit::Column(0);
    QVBoxLayout* third = kit::Column(0);
    REEF_FIELD(Input_1, kit::InputField(card, txt::T1st_1007, InputKind::Decimal, first));
    REEF_FIELD(Input_2, kit::InputField(card, txt::T2nd_1008, InputKind::Decimal, second));
    REEF_FIELD(Input_3, kit::InputField(card, txt::T3rd_1009, InputKind::Decimal, third));
    for (QVBoxLayout* reading : {first, second, third}) readings->addLayout(reading, 1);
    form.Add(readings);
    REEF_FIELD(Text_Result, kit::Value(card, "bigfigure"));
    auto* close = REEF_NAMED(Btn_CheckerClose, kit::TextButton(card, txt::Close_1017, "secondary"));
    auto* calculate = REEF_NAMED(Btn_Caclue, kit::TextButton(card, txt::Calculate_1010, "primary"));
    REEF_CLICK(close, BtnHanna_CloseCallBack);
    REEF_CLICK(calculate, BtnCaclue_Callback);
    AddResultAndButtons(form.Column(), kit::Caption(card, txt::PhosphatePpmPO_1011, "fieldcaption"),
                        Text_Result, close, calculate);
    // A child that is not hidden explicitly would appear together with the screen when that is
    // first shown.
    HannaObj->hide();
    return HannaObj;
}

QWidget* UI_Tools::BuildRemover() {
    REEF_FIELD(Obj_Rowa, new QWidget(this));
    QFrame* card = kit::MakePopup(Obj_Rowa, "Panel");
    kit::Form form = kit::ColumnForm(card, kPopupPadding, kFieldGap);
    form.Caption(txt::PhosphateRemover_1004, "title");
    REEF_FIELD(Input_Water, form.Input(txt::WaterVolumeL_1012, InputKind::Decimal));
    REEF_FIELD(Input_Now, form.Input(txt::PhosphateNowPpmPO_1013, InputKind::Decimal));
    REEF_FIELD(Input_Target, form.Input(txt::TargetPhosphatePpmPO_1014, InputKind::Decimal));
    // An output label and not an input: Btn_Po4 is what fills it.
    REEF_FIELD(Text_Po4, kit::Value(card, "bigfigure"));
    auto* close = REEF_NAMED(Btn_RemoverClose, kit::TextButton(card, txt::Close_1017, "secondary"));
    auto* calculate =
        REEF_NAMED(Btn_Calculate, kit::TextButton(card, txt::Calculate_1010, "primary"));
    REEF_CLICK(close, Btn_CloseRowa);
    REEF_CLICK(calculate, Btn_Po4);
    AddResultAndButtons(form.Column(),
                        kit::Caption(card, txt::PhosphateRemoverG_1015, "fieldcaption"), Text_Po4,
                        close, calculate);
    Obj_Rowa->hide();
    return Obj_Rowa;
}

// The three pickers get no options here. Btn_OpenDose fills them at each opening, so that the
// language and the tanks are current.
QWidget* UI_Tools::BuildDose() {
    REEF_FIELD(Obj_Dose, new QWidget(this));
    QFrame* popup = kit::MakePopup(Obj_Dose, "Panel");
    kit::Form outer = kit::ColumnForm(popup, kPopupPadding, kFieldGap);
    outer.Caption(txt::DosingKHCaMg_1401, "title");
    // The pickers and inputs scroll in a small window; the result and the buttons stay in view.
    QScrollArea* scroll = nullptr;
    // Two parents are in use from here on: what is made on card scrolls, and what is made on popup
    // stays in place below it. A new input belongs on card, a new result line on popup.
    QWidget* card = kit::FittingPage(popup, &scroll);
    outer.Add(scroll, 1);
    kit::Form fields = kit::ColumnForm(card, 0, kFieldGap);
    REEF_FIELD(Select_Element, fields.Drop(txt::Element_1403));
    REEF_FIELD(Select_Product, fields.Drop(txt::Product_1404));
    REEF_FIELD(Select_Tank, fields.Drop(txt::Tank_1405));
    fields.Caption(txt::ATankFillsIn_1421, "hint");
    // The volume and the two levels side by side, each under its caption.
    auto* amounts = kit::Row(kInlineGap);
    QVBoxLayout* water = kit::Column(0);
    QVBoxLayout* now = kit::Column(0);
    QVBoxLayout* target = kit::Column(0);
    REEF_FIELD(Input_DoseWater,
               kit::InputField(card, txt::WaterVolumeL_1012, InputKind::Decimal, water));
    REEF_FIELD(Input_DoseNow, kit::InputField(card, txt::LevelNow_1416, InputKind::Decimal, now));
    REEF_FIELD(Input_DoseTarget,
               kit::InputField(card, txt::TargetLevel_1417, InputKind::Decimal, target));
    for (QVBoxLayout* amount : {water, now, target}) {
        // The stretch above the caption pushes caption and input to the bottom of the column, so
        // the three inputs stay level even when one caption needs more lines than the others.
        amount->insertStretch(0, 1);
        amounts->addLayout(amount, 1);
    }
    fields.Add(amounts);
    REEF_FIELD(Text_Dose, kit::Value(popup, "bigfigure"));
    // This label holds a sentence as well as a number: Btn_Dose puts the nothing-to-add text here
    // when the target is not above the level now.
    Text_Dose->setWordWrap(true);
    REEF_FIELD(Text_DoseDays, kit::Value(popup, "note"));
    Text_DoseDays->setWordWrap(true);
    auto* close = REEF_NAMED(Btn_CloseDose, kit::TextButton(popup, txt::Close_1017, "secondary"));
    auto* calculate = REEF_NAMED(Btn_Dose, kit::TextButton(popup, txt::Calculate_1010, "primary"));
    REEF_CLICK(close, Btn_CloseDose);
    REEF_CLICK(calculate, Btn_Dose);
    // The line under the figure is passed only by this pop-up; it tells over how many days to
    // split the dose, and Btn_Dose leaves it empty when one day is enough.
    AddResultAndButtons(outer.Column(),
                        kit::Caption(popup, txt::ProductToAddG_1418, "fieldcaption"), Text_Dose,
                        close, calculate, Text_DoseDays);
    // Btn_OpenDose blocks the signals of both pickers while it refills them, so reopening does not
    // run these slots and a typed volume or level stays. A new element refills the products and,
    // with a tank chosen, the level; a new tank fills the volume and the level.
    connect(Select_Element, &QComboBox::currentIndexChanged, this, &UI_Tools::Element_ValueChange);
    connect(Select_Tank, &QComboBox::currentIndexChanged, this, &UI_Tools::Tank_ValueChange);
    Obj_Dose->hide();
    return Obj_Dose;
}

void UI_Tools::CloseUI() {
    UI_Base::CloseUI();
    shell::Open(enum_UI::UI_main);
}

void UI_Tools::BtnHanna_CallBack() {
    // The pop-ups are siblings under the screen, so raise is needed to put this one above the page
    // and the other two. No input or result is cleared.
    HannaObj->show();
    HannaObj->raise();
}

void UI_Tools::BtnHanna_CloseCallBack() { HannaObj->hide(); }

void UI_Tools::BtnCaclue_Callback() {
    // A box without a number stays an empty optional instead of becoming 0, so it does not pull
    // the mean down: 30, 60 and an empty box average 45, not 30.
    const std::array<std::optional<float>, 3> readings = {kit::ReadDecimal(Input_1->text()),
                                                          kit::ReadDecimal(Input_2->text()),
                                                          kit::ReadDecimal(Input_3->text())};
    // With no reading at all the last result stays.
    if (const auto phosphate = tools::CheckerToPhosphate(readings))
        Text_Result->setText(kit::Measured(*phosphate));
}

void UI_Tools::Btn_OpenRowa() {
    Obj_Rowa->show();
    Obj_Rowa->raise();
}

void UI_Tools::Btn_CloseRowa() { Obj_Rowa->hide(); }

void UI_Tools::Btn_Po4() {
    // Unlike the checker, an empty box counts as 0 here and the figure is replaced at each press.
    // With 200 L, 0.1 now and no target the drop is taken down to 0: 0.1 * 200 * 0.083 * 10 = 16.6
    // g. An empty volume gives 0, and a target above the level shows a negative amount.
    Text_Po4->setText(kit::Measured(tools::RemoverAmount(
        ReadOrZero(Input_Water), ReadOrZero(Input_Now), ReadOrZero(Input_Target))));
}
