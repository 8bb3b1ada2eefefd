/*
 * Edits the parameter set: for each row whether it is on, its name and its two limits. RefreshUI
 * fills the rows from the default set in Data_Center, not from the tank that was opened.
 * BtnSave_CallBack reads the rows back and, if every limit is a number, writes them both to the
 * default set and to the tank, then returns to the test list. The tank passed to Open therefore
 * matters for saving, not for what the rows show.
 */
#include "screens/aquariums/ui_aquarium_reslut_set.h"

#include <QHBoxLayout>
#include <algorithm>
#include <optional>
#include <vector>

#include "engine/bind.h"
#include "platform/debug_log.h"
#include "screens/aquariums/editor_sheet.h"
#include "screens/kit/fields.h"
#include "screens/kit/format.h"
#include "screens/kit/metrics.h"
#include "screens/kit/widgets.h"
#include "shell/navigation.h"
#include "store/data_center.h"

using namespace kit::metrics;

namespace {

// Shared by the limit inputs and the captions above them, so that the columns line up; changing
// one width alone would shift them apart.
constexpr int kLimitWidth = kTouchTarget * 2;

QLineEdit* LimitInput(QWidget* parent) {
    QLineEdit* input = kit::Input(parent, kit::InputKind::Decimal);
    input->setFixedWidth(kLimitWidth);
    return input;
}

}  // namespace

// The order of the widgets, on, name, upper, lower, has to match the captions that
// UI_Aquarium_Reslut_Set::Build puts over the rows.
Data_Aquarium_Set::Data_Aquarium_Set(QWidget* parent) : engine::Behaviour(parent) {
    setObjectName("Data_Aquarium_Set");
    QHBoxLayout* row = kit::Row(this, 0, kTightGap);
    REEF_FIELD(Toggle_On, new QCheckBox(this));
    REEF_FIELD(Input_Name, kit::Input(this, kit::InputKind::Name));
    REEF_FIELD(Input_Up, LimitInput(this));
    REEF_FIELD(Input_Down, LimitInput(this));
    row->addWidget(Toggle_On);
    row->addWidget(Input_Name, 1);
    row->addWidget(Input_Up);
    row->addWidget(Input_Down);
}

UI_Aquarium_Reslut_Set::UI_Aquarium_Reslut_Set(QWidget* parent, TankSheets& sheets)
    : UI_Base(parent), sheets_(sheets) {
    setObjectName("Result_set");
    Build();
}

void UI_Aquarium_Reslut_Set::Build() {
    const aquariums::EditorSheet sheet =
        aquariums::MakeEditorSheet(this, kit::Header(this, txt::Parameters_950));
    REEF_CLICK_CLOSE(REEF_NAMED(Btn_Close, sheet.close), BtnClose_CallBack);
    sheet.fields->addWidget(kit::Caption(sheet.form, txt::SavingMakesTheseThe_955, "hint"));
    // Column captions over the rows: on, name, upper limit, lower limit.
    auto* heads = kit::Row(kTightGap);
    heads->addWidget(kit::Caption(sheet.form, txt::On_956, "fieldcaption"));
    heads->addWidget(kit::Caption(sheet.form, txt::Parameter_957, "fieldcaption"), 1);
    MyText* up = kit::Caption(sheet.form, txt::Upper_958, "fieldcaption");
    MyText* down = kit::Caption(sheet.form, txt::Lower_959, "fieldcaption");
    for (MyText* head : {up, down}) {
        head->setFixedWidth(kLimitWidth);
        heads->addWidget(head);
    }
    sheet.fields->addLayout(heads);
    for (Data_Aquarium_Set*& row : UIList) {
        row = new Data_Aquarium_Set(sheet.form);
        sheet.fields->addWidget(row);
    }
    engine::BindArray(this, "UIList", UIList);
    sheet.fields->addStretch();
    auto* save = REEF_NAMED(Btn_Save, kit::TextButton(sheet.footer, txt::Save_546, "primary"));
    REEF_CLICK_CLOSE(save, BtnSave_CallBack);
    sheet.buttons->addStretch();
    sheet.buttons->addWidget(save);
}

void UI_Aquarium_Reslut_Set::Open(std::shared_ptr<Data_Aquarium> tank) {
    ChildData = std::move(tank);
    OpenUI();
}

void UI_Aquarium_Reslut_Set::OpenUI() {
    UI_Base::OpenUI();
    raise();
    RefreshUI();
}

// Runs at every opening, so edits left unsaved are overwritten in the rows that the default set
// covers.
void UI_Aquarium_Reslut_Set::RefreshUI() {
    // The default set, not the tank's own; rows beyond it keep their texts.
    const auto& set = Data_Center::Instance().GetDefaultSetList();
    for (std::size_t i = 0; i < set.size() && i < UIList.size(); ++i) {
        Data_Aquarium_Set* row = UIList[i];
        row->Input_Name->setText(QString::fromStdString(set[i].strName));
        row->Input_Up->setText(kit::Limit(set[i].MaxLimt));
        row->Input_Down->setText(kit::Limit(set[i].MinLimt));
        row->Toggle_On->setChecked(set[i].bActive);
    }
    // A separate loop over all the rows, because a row beyond the default set can also carry a
    // mark from an earlier failed save.
    for (Data_Aquarium_Set* row : UIList) {
        kit::SetStyleProperty(row->Input_Up, "invalid", QString());
        kit::SetStyleProperty(row->Input_Down, "invalid", QString());
    }
}

// Reads everything before it writes anything: a single unreadable limit returns false with the
// default set and the tank unchanged and the sheet still open. Without a tank nothing is read at
// all.
bool UI_Aquarium_Reslut_Set::BtnSave_CallBack() {
    if (!ChildData) return false;
    std::vector<Data_CustomDefine> read;
    bool readable = true;
    for (Data_Aquarium_Set* row : UIList) {
        const std::optional<float> up = kit::ReadDecimal(row->Input_Up->text());
        const std::optional<float> down = kit::ReadDecimal(row->Input_Down->text());
        // No message: the limit that does not read is marked where it stands.
        kit::SetStyleProperty(row->Input_Up, "invalid", up ? QString() : QStringLiteral("true"));
        kit::SetStyleProperty(row->Input_Down, "invalid",
                              down ? QString() : QStringLiteral("true"));
        // The loop goes on after a failure, so that one press marks all the unreadable limits and
        // not just the first.
        readable = readable && up && down;
        // The 0 for an unreadable limit just fills the entry; the check after the loop returns
        // before such a list is stored.
        read.emplace_back(row->Toggle_On->isChecked(), row->Input_Name->text().toStdString(),
                          up.value_or(0), down.value_or(0));
    }
    if (!readable) return false;
    Data_Center::Instance().SetDefaultList(read);
    // The tank takes its own copies at the rows' positions; entries beyond them stay.
    auto& set = ChildData->SetDataList;
    // Grows the set but does not shrink it, and the copy below needs the room. With 8 rows, a tank
    // of 3 entries grows to 8, while one of 10 has entries 0 to 7 replaced and keeps 8 and 9.
    if (set.size() < read.size()) set.resize(read.size());
    std::copy(read.begin(), read.end(), set.begin());
    core::Log("Data_Aquarium_Set BtnSave_CallBack " + std::to_string(ChildData->nID));
    // Comes after the copy, so that the tank is saved with its new limits.
    Data_Center::Instance().Save_Aquarium(ChildData, true);
    BtnClose_CallBack();
    return true;
}

void UI_Aquarium_Reslut_Set::BtnClose_CallBack() { sheets_.BackToResults(); }
