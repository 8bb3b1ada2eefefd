/*
 * Edits one water test, stored or new, with an input row for each active parameter. Edit or
 * CreateNew sets NodeData and opens the sheet, RefreshUI assigns the active slots to the rows in
 * order, and BtnSave_CallBack works out the same assignment to write the inputs back. Typed values
 * pass through StoreTyped both for the warning under an input and on saving, so the warning
 * announces the value that is saved.
 */
#include "screens/aquariums/ui_aquarium_reslut_add_edit.h"

#include <QHBoxLayout>

#include "engine/bind.h"
#include "net/http_manager.h"
#include "screens/aquariums/aquarium_rules.h"
#include "screens/kit/fields.h"
#include "screens/kit/format.h"
#include "screens/kit/list_area.h"
#include "screens/kit/metrics.h"
#include "screens/kit/widgets.h"
#include "shell/config.h"
#include "shell/navigation.h"
#include "store/data_center.h"

using namespace kit::metrics;

Data_ResultEdit::Data_ResultEdit(QWidget* parent) : engine::Behaviour(parent) {
    REEF_FIELD(InputObj, static_cast<QWidget*>(this));
    QVBoxLayout* column = kit::Column(this, 0, kTightGap);
    QHBoxLayout* row = kit::Row(kInlineGap);
    REEF_FIELD(Text_Name, kit::Value(this, "fieldvalue"));
    REEF_FIELD(InputUI, kit::Input(this, kit::InputKind::Decimal));
    row->addWidget(Text_Name, 1);
    row->addWidget(InputUI, 1);
    column->addLayout(row);
    REEF_FIELD(Text_Stored, kit::Value(this, "warning"));
    Text_Stored->setAlignment(Qt::AlignRight);
    Text_Stored->hide();
    column->addWidget(Text_Stored);
    // textChanged also fires when the program sets the text, so a value filled in by RefreshUI is
    // checked like a typed one.
    connect(InputUI, &QLineEdit::textChanged, this, &Data_ResultEdit::ShowStored);
}

void Data_ResultEdit::ShowStored() {
    const std::optional<float> typed = kit::ReadDecimal(InputUI->text());
    const aquariums::Stored stored = aquariums::StoreTyped(typed);
    const bool changed = typed && stored.measured && stored.value != *typed;
    kit::SetStyleProperty(InputUI, "invalid", changed ? QStringLiteral("true") : QString());
    Text_Stored->setText(changed ? Config::G()
                                       .Localize(txt::SavedAs_1100)
                                       .replace(QStringLiteral("{0}"), kit::Measured(stored.value))
                                 : QString());
    Text_Stored->setVisible(changed);
}

UI_Aquarium_Reslut_AddEdit::UI_Aquarium_Reslut_AddEdit(QWidget* parent, TankSheets& sheets)
    : DatedEditor(parent, sheets) {
    setObjectName("Result_add_edit");
    Build();
}

void UI_Aquarium_Reslut_AddEdit::Build() {
    const Frame frame = MakeFrame(txt::WaterTest_952);
    REEF_FIELD(Input_Date, frame.date);
    const aquariums::EditorSheet& sheet = frame.sheet;
    sheet.fields->addWidget(kit::Caption(sheet.form, txt::ValuesLeaveForWhat_954, "fieldcaption"));
    // The reference to the array's pointer is what stores each new row in EditList; a plain copy
    // would leave the entries null.
    for (Data_ResultEdit*& row : EditList) {
        row = new Data_ResultEdit(sheet.form);
        sheet.fields->addWidget(row);
    }
    engine::BindArray(this, "EditList", EditList);
    sheet.fields->addStretch();

    AddButtons(sheet);
}

void UI_Aquarium_Reslut_AddEdit::Edit(std::shared_ptr<Data_Aquarium> tank,
                                      std::shared_ptr<Data_CustomNode> test) {
    // NodeData is set before Open, so that a refresh during opening finds the right test.
    NodeData = std::move(test);
    Open(std::move(tank), false);
}

// The new test belongs to no tank until BtnSave_CallBack adds it, so closing the editor without
// saving leaves the tank's list of tests as it was.
void UI_Aquarium_Reslut_AddEdit::CreateNew(std::shared_ptr<Data_Aquarium> tank) {
    NodeData = std::make_shared<Data_CustomNode>();
    Open(std::move(tank), true);
}

void UI_Aquarium_Reslut_AddEdit::RefreshUI() {
    if (!ChildData || !NodeData) return;
    DelObj->setVisible(!bCreateNew);
    ShowDate(NodeData->CreateTime);
    // Hides every row first, since the previous tank may have used more of them than this one
    // does.
    for (Data_ResultEdit* row : EditList) row->InputObj->hide();
    // A tank's first test gives it the default parameter set.
    auto& set = ChildData->SetDataList;
    // The tank gets its own copy, so later changes to the default set do not reach it through this
    // assignment.
    if (set.empty()) set = Data_Center::Instance().GetDefaultSetList();
    // Entry n is the slot that row n edits: with slots 0 and 2 active, row 1 edits slot 2. The
    // indexing below has no checks of its own and relies on ActiveSlots keeping to the two sizes
    // passed in.
    const auto taken = aquariums::ActiveSlots(set, NodeData->DataList.size(), EditList.size());
    for (std::size_t n = 0; n < taken.size(); ++n) {
        const std::size_t slot = taken[n];
        Data_ResultEdit* row = EditList[n];
        row->InputObj->show();
        row->Text_Name->setText(QString::fromStdString(set[slot].strName));
        const aquariums::Reading reading = aquariums::ReadSlot(*NodeData, set[slot], slot);
        // A new test starts with "-" everywhere; a stored one shows what was measured.
        row->InputUI->setText(!bCreateNew && reading.measured ? kit::Measured(reading.value)
                                                              : QStringLiteral("-"));
    }
}

bool UI_Aquarium_Reslut_AddEdit::BtnSave_CallBack() {
    if (!ChildData || !NodeData) return false;
    NodeData->CreateTime = CreateTime;
    // Must be called with the same arguments as in RefreshUI, or a value would be written to
    // another parameter's slot.
    const auto taken =
        aquariums::ActiveSlots(ChildData->SetDataList, NodeData->DataList.size(), EditList.size());
    // Slots of inactive parameters keep what they hold.
    for (std::size_t n = 0; n < taken.size(); ++n) {
        const std::size_t slot = taken[n];
        const aquariums::Stored stored =
            aquariums::StoreTyped(kit::ReadDecimal(EditList[n]->InputUI->text()));
        // The two lists run in parallel: the flag says whether the number in the same slot was
        // measured.
        NodeData->VaidList[slot] = stored.measured;
        NodeData->DataList[slot] = stored.value;
    }
    if (bCreateNew) {
        Data_Center::Instance().AddCustomNode(*ChildData, NodeData);
        HttpManager::G().SendLog(QStringLiteral("aquarium_result"));
    }
    // The date may have changed, so the tests are sorted again; a new test has joined the tank by
    // now and is sorted and saved with the rest.
    ChildData->SortValueList();
    Data_Center::Instance().SaveChanged(*ChildData);
    kit::RevealSaved(NodeData->nID);
    BtnClose_CallBack();
    return true;
}

void UI_Aquarium_Reslut_AddEdit::BtnClose_CallBack() { sheets_.BackToResults(); }

// Deletes the test by its nID and saves the tank before leaving for the list. RefreshUI hides
// DelObj for a new test, which has nothing stored to delete.
void UI_Aquarium_Reslut_AddEdit::BtnOk_CallBack() {
    if (!ChildData || !NodeData) return;
    ChildData->DelCustomNode(NodeData->nID);
    Data_Center::Instance().SaveChanged(*ChildData);
    BtnClose_CallBack();
    CloseUI();
}
