#include "screens/aquariums/ui_maintenance_add_edit.h"

#include <utility>
#include <vector>

#include "engine/bind.h"
#include "net/http_manager.h"
#include "screens/kit/fields.h"
#include "screens/kit/format.h"
#include "screens/kit/list_area.h"
#include "screens/kit/metrics.h"
#include "screens/kit/select_on_focus.h"
#include "screens/kit/widgets.h"
#include "shell/config.h"
#include "shell/navigation.h"
#include "store/data_center.h"

using namespace kit::metrics;
using kit::InputKind;

namespace {

// A record's own stand-in text (the English words a record starts with) shows as an empty
// input, so that the placeholder in the window's language says what goes there.
QString ShownText(const std::string& text, const std::string& standIn) {
    return text == standIn ? QString() : QString::fromStdString(text);
}

// An input left empty over the stand-in keeps the stand-in stored; anything else is stored
// as typed.
std::string StoredText(const QString& typed, const std::string& stored,
                       const std::string& standIn) {
    return typed.isEmpty() && stored == standIn ? stored : typed.toStdString();
}

}  // namespace

UI_Maintenance_add_edit::UI_Maintenance_add_edit(QWidget* parent, TankSheets& sheets)
    : DatedEditor(parent, sheets) {
    setObjectName("Maintenance_add_edit");
    Build();
}

void UI_Maintenance_add_edit::Build() {
    const Frame frame = MakeFrame(txt::Maintenance_985);
    REEF_FIELD(Text_Date, frame.date);
    QWidget* form = frame.sheet.form;
    QVBoxLayout* fields = frame.sheet.fields;
    fields->addSpacing(kFieldGap);
    REEF_FIELD(Toggle_Percent, kit::ToggleRow(form, txt::WaterChange_980, fields));
    REEF_FIELD(Input_Water, kit::InputField(form, txt::WaterChanged_986, InputKind::Whole, fields));
    fields->addSpacing(kFieldGap);
    REEF_FIELD(Toggle_Clear, kit::ToggleRow(form, txt::Cleaning_982, fields));
    REEF_FIELD(Input_Clean,
               kit::InputField(form, txt::WhatWasCleaned_987, InputKind::Text, fields));
    fields->addSpacing(kFieldGap);
    REEF_FIELD(Toggle_Medicine, kit::ToggleRow(form, txt::Medication_983, fields));
    REEF_FIELD(Input_MedicineName,
               kit::InputField(form, txt::Medicine_988, InputKind::Name, fields));
    REEF_FIELD(Input_MedicineCnt, kit::InputField(form, txt::Amount_989, InputKind::Text, fields));
    fields->addSpacing(kFieldGap);
    REEF_FIELD(Input_Day,
               kit::InputField(form, txt::NextMaintenanceInDays_990, InputKind::Whole, fields));
    intervalNotice_ = REEF_NAMED(Text_DayNotice, kit::Value(form, "warning"));
    intervalNotice_->setWordWrap(true);
    intervalNotice_->hide();
    fields->addWidget(intervalNotice_);
    REEF_FIELD(Input_Note, kit::InputField(form, txt::Note_543, InputKind::Text, fields));
    REEF_FIELD(Toggle_Note, kit::ToggleRow(form, txt::ShowTheNoteIn_992, fields));
    fields->addStretch();
    // A part of the work that was not done keeps its texts, greyed.
    const std::pair<QCheckBox*, std::vector<QLineEdit*>> parts[] = {
        {Toggle_Percent, {Input_Water}},
        {Toggle_Clear, {Input_Clean}},
        {Toggle_Medicine, {Input_MedicineName, Input_MedicineCnt}}};
    for (const auto& [toggle, inputs] : parts) {
        for (QLineEdit* input : inputs) {
            connect(toggle, &QCheckBox::toggled, input, &QWidget::setEnabled);
            input->setEnabled(false);
        }
    }
    // The first entry starts as the commonest work: a water change of a fifth.
    Toggle_Percent->setChecked(true);
    Input_Water->setText(kit::Whole(Data_Aquarium_Maintenance().nPercent));

    AddButtons(frame.sheet);
}

void UI_Maintenance_add_edit::Edit(std::shared_ptr<Data_Aquarium> tank,
                                   std::shared_ptr<Data_Aquarium_Maintenance> entry) {
    NoteData = std::move(entry);
    Open(std::move(tank), false);
}

void UI_Maintenance_add_edit::CreateNew(std::shared_ptr<Data_Aquarium> tank) {
    NoteData = std::make_shared<Data_Aquarium_Maintenance>();
    Open(std::move(tank), true);
}

void UI_Maintenance_add_edit::RefreshUI() {
    if (!NoteData) return;
    const Data_Aquarium_Maintenance& entry = *NoteData;
    DelObj->setVisible(!bCreateNew);
    intervalNotice_->hide();
    ShowDate(entry.CreateTime);
    Input_Day->setText(kit::Whole(entry.nWakeDay));
    Input_Note->setText(QString());
    // What an empty input is for, in the window's language.
    Input_Clean->setPlaceholderText(Config::G().Localize(txt::EGGlassAnd_1103));
    Input_MedicineName->setPlaceholderText(Config::G().Localize(txt::EGIodine_1104));
    Input_MedicineCnt->setPlaceholderText(Config::G().Localize(txt::EG10Ml_1105));
    // Texts kept from the last entry are there to be replaced; an entry's own to be changed.
    for (QLineEdit* input : {Input_Clean, Input_MedicineName, Input_MedicineCnt})
        kit::SelectAllOnFocus(input, bCreateNew);
    // A new entry starts from the work last entered here.
    if (bCreateNew) return;
    Input_Water->setText(kit::Whole(entry.nPercent));
    Input_Clean->setText(QString::fromStdString(entry.strClean));
    const Data_Aquarium_Maintenance blank;
    Input_MedicineName->setText(ShownText(entry.strMedicineName, blank.strMedicineName));
    Input_MedicineCnt->setText(ShownText(entry.strCnt, blank.strCnt));
    Input_Note->setText(QString::fromStdString(entry.strNote));
    for (QLineEdit* input : {Input_Clean, Input_MedicineName, Input_Note})
        input->setCursorPosition(0);
    Toggle_Percent->setChecked(entry.bChangeWater);
    Toggle_Clear->setChecked(entry.bClean);
    Toggle_Medicine->setChecked(entry.bMedicineOn);
    Toggle_Note->setChecked(entry.bShowNote);
}

bool UI_Maintenance_add_edit::BtnSave_CallBack() {
    if (!ChildData || !NoteData) return false;
    Data_Aquarium_Maintenance& entry = *NoteData;
    // The interval drives the countdown, so one that does not read is not guessed: the input
    // shows the entry's interval again, with the reason, and nothing is stored yet.
    const std::optional<int> interval = kit::ReadWhole(Input_Day->text());
    if (!interval || *interval < 0) {
        Input_Day->setText(kit::Whole(entry.nWakeDay));
        intervalNotice_->setText(Config::G()
                                     .Localize(txt::TheIntervalMustBe_991)
                                     .replace("{0}", kit::Whole(entry.nWakeDay)));
        intervalNotice_->show();
        return false;
    }
    intervalNotice_->hide();
    entry.CreateTime = CreateTime;
    entry.nPercent = kit::ReadWhole(Input_Water->text()).value_or(0);
    entry.strClean = Input_Clean->text().toStdString();
    // A new entry stores what is typed; an edited one keeps a stand-in that was left alone.
    const Data_Aquarium_Maintenance blank;
    entry.strMedicineName = bCreateNew ? Input_MedicineName->text().toStdString()
                                       : StoredText(Input_MedicineName->text(),
                                                    entry.strMedicineName, blank.strMedicineName);
    entry.strCnt = bCreateNew ? Input_MedicineCnt->text().toStdString()
                              : StoredText(Input_MedicineCnt->text(), entry.strCnt, blank.strCnt);
    entry.bChangeWater = Toggle_Percent->isChecked();
    entry.bClean = Toggle_Clear->isChecked();
    entry.bMedicineOn = Toggle_Medicine->isChecked();
    entry.nWakeDay = *interval;
    entry.strNote = Input_Note->text().toStdString();
    entry.bShowNote = Toggle_Note->isChecked();
    if (bCreateNew) {
        Data_Center::Instance().AddMaintenance(*ChildData, NoteData);
        HttpManager::G().SendLog(QStringLiteral("aquarium_maintenance"));
    }
    ChildData->SortMaintenance();
    Data_Center::Instance().SaveChanged(*ChildData);
    kit::RevealSaved(NoteData->nID);
    BtnClose_CallBack();
    return true;
}

void UI_Maintenance_add_edit::BtnClose_CallBack() { sheets_.BackToMaintenance(); }

void UI_Maintenance_add_edit::BtnOk_CallBack() {
    if (!ChildData || !NoteData) return;
    ChildData->DelMaintenance(NoteData->nID);
    Data_Center::Instance().SaveChanged(*ChildData);
    BtnClose_CallBack();
    CloseUI();
}
