#include "screens/aquariums/ui_aquarium_reslut_add_edit.h"

#include <QHBoxLayout>

#include "engine/bind.h"
#include "net/http_manager.h"
#include "screens/aquariums/aquarium_rules.h"
#include "screens/aquariums/editor_sheet.h"
#include "screens/aquariums/ui_aquarium.h"
#include "screens/aquariums/ui_aquarium_reslut.h"
#include "screens/kit/fields.h"
#include "screens/kit/format.h"
#include "screens/kit/list_area.h"
#include "screens/kit/metrics.h"
#include "screens/kit/widgets.h"
#include "screens/pickers/ui_set_date_time.h"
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
    connect(InputUI, &QLineEdit::textChanged, this, &Data_ResultEdit::ShowStored);
}

void Data_ResultEdit::ShowStored() {
    const std::optional<float> typed = kit::ReadDecimal(InputUI->text());
    const aquariums::Stored stored = aquariums::StoreTyped(typed);
    const bool changed = typed && stored.measured && stored.value != *typed;
    kit::SetStyleProperty(InputUI, "invalid", changed ? QStringLiteral("true") : QString());
    Text_Stored->setText(changed ? Config::G()
                                       .Localize(QStringLiteral("1100"))
                                       .replace(QStringLiteral("{0}"), kit::Measured(stored.value))
                                 : QString());
    Text_Stored->setVisible(changed);
}

UI_Aquarium_Reslut_AddEdit::UI_Aquarium_Reslut_AddEdit(QWidget* parent) : UI_Base(parent) {
    setObjectName("Result_add_edit");
    Build();
}

void UI_Aquarium_Reslut_AddEdit::Build() {
    const aquariums::EditorSheet sheet = aquariums::MakeEditorSheet(this, kit::Header(this, "952"));
    REEF_CLICK_CLOSE(REEF_NAMED(Btn_Close, sheet.close), BtnClose_CallBack);
    kit::DateButton* date =
        REEF_NAMED(Btn_EditDate, kit::DateField(sheet.form, "953", sheet.fields));
    REEF_FIELD(Input_Date, date->Text());
    REEF_CLICK(date, BtnEditDate_CallBack);
    sheet.fields->addWidget(kit::Caption(sheet.form, "954", "fieldcaption"));
    for (Data_ResultEdit*& row : EditList) {
        row = new Data_ResultEdit(sheet.form);
        sheet.fields->addWidget(row);
    }
    engine::BindArray(this, "EditList", EditList);
    sheet.fields->addStretch();

    const aquariums::EditorButtons buttons = aquariums::AddDeleteAndSave(sheet);
    REEF_FIELD(DelObj, buttons.deleteBox);
    REEF_CLICK(REEF_NAMED(Btn_Del, buttons.del), BtnDel_CallBack);
    REEF_CLICK_CLOSE(REEF_NAMED(Btn_Save, buttons.save), BtnSave_CallBack);
}

void UI_Aquarium_Reslut_AddEdit::Edit(std::shared_ptr<Data_Aquarium> tank,
                                      std::shared_ptr<Data_CustomNode> test) {
    ChildData = std::move(tank);
    NodeData = std::move(test);
    bCreateNew = false;
    OpenUI();
}

void UI_Aquarium_Reslut_AddEdit::CreateNew(std::shared_ptr<Data_Aquarium> tank) {
    ChildData = std::move(tank);
    NodeData = std::make_shared<Data_CustomNode>();
    bCreateNew = true;
    OpenUI();
}

void UI_Aquarium_Reslut_AddEdit::OpenUI() {
    UI_Base::OpenUI();
    raise();
    RefreshUI();
}

void UI_Aquarium_Reslut_AddEdit::RefreshUI() {
    if (!ChildData || !NodeData) return;
    DelObj->setVisible(!bCreateNew);
    CreateTime = NodeData->CreateTime;
    Input_Date->setText(kit::Date(CreateTime));
    for (Data_ResultEdit* row : EditList) row->InputObj->hide();
    // A tank's first test gives it the default parameter set.
    auto& set = ChildData->SetDataList;
    if (set.empty()) set = Data_Center::Instance().GetDefaultSetList();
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

void UI_Aquarium_Reslut_AddEdit::BtnSave_CallBack() {
    if (!ChildData || !NodeData) return;
    NodeData->CreateTime = CreateTime;
    const auto taken =
        aquariums::ActiveSlots(ChildData->SetDataList, NodeData->DataList.size(), EditList.size());
    // Slots of inactive parameters keep what they hold.
    for (std::size_t n = 0; n < taken.size(); ++n) {
        const std::size_t slot = taken[n];
        const aquariums::Stored stored =
            aquariums::StoreTyped(kit::ReadDecimal(EditList[n]->InputUI->text()));
        NodeData->VaidList[slot] = stored.measured;
        NodeData->DataList[slot] = stored.value;
    }
    if (bCreateNew) {
        Data_Center::Instance().AddCustomNode(*ChildData, NodeData);
        HttpManager::G().SendLog(QStringLiteral("aquarium_result"));
    }
    ChildData->SortValueList();
    Data_Center::Instance().SaveChanged(*ChildData);
    kit::RevealSaved(NodeData->nID);
    BtnClose_CallBack();
}

void UI_Aquarium_Reslut_AddEdit::BtnClose_CallBack() {
    if (auto* tanks = shell::Panel<UI_Aquarium>(); tanks && tanks->UI_ResultList())
        tanks->UI_ResultList()->OpenUI();
}

void UI_Aquarium_Reslut_AddEdit::BtnDel_CallBack() { kit::AskToDelete(this); }

void UI_Aquarium_Reslut_AddEdit::BtnOk_CallBack() {
    if (!ChildData || !NodeData) return;
    ChildData->DelCustomNode(NodeData->nID);
    Data_Center::Instance().SaveChanged(*ChildData);
    BtnClose_CallBack();
    CloseUI();
}

// Cancelling the delete leaves the editor as it was.
void UI_Aquarium_Reslut_AddEdit::BtnCancel_CallBack() {}

void UI_Aquarium_Reslut_AddEdit::BtnEditDate_CallBack() {
    UI_Set_Date_Time::Pick(this, CreateTime);
}

void UI_Aquarium_Reslut_AddEdit::SetDate(qint64 In) {
    CreateTime = In;
    Input_Date->setText(kit::Date(CreateTime));
}
