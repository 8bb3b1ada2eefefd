#include "screens/dashboard/ui_consumables_add_edit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "records/tick.h"
#include "screens/pickers/screen_kit.h"
#include "screens/pickers/ui_set_date_time.h"
#include "shell/config.h"
#include "shell/enum_ui.h"
#include "shell/ui_main_menu.h"
#include "shell/ui_message.h"
#include "store/data_center.h"

namespace {

QLineEdit* Input(QWidget* parent, const QString& name) {
    auto* input = new QLineEdit(parent);
    input->setObjectName(name);
    input->setMinimumHeight(44);
    return input;
}

// A caption over its field.
void AddField(QVBoxLayout* column, MyText* caption, QWidget* field) {
    column->addWidget(kit::Caption(caption, "fieldcaption"));
    column->addWidget(field);
}

// Deleting finds a consumable by its identity, so two with the same one would take the wrong
// record with them. A new consumable made in the same clock tick as another (a still clock, a
// restored record) takes the next free identity above it.
void GiveOwnIdentity(Data_Consumables& record) {
    const auto& list = Data_Center::Instance().GetConsumableList();
    auto taken = [&list, &record](std::int64_t id) {
        return std::any_of(list.begin(), list.end(), [&](const auto& other) {
            return other.get() != &record && other->nID == id;
        });
    };
    while (taken(record.nID)) ++record.nID;
}

}  // namespace

UI_Consumables_add_edit::UI_Consumables_add_edit(QWidget* parent) : UI_Base(parent) {
    setObjectName("UI_Consumables_add_edit");
    Build();
}

void UI_Consumables_add_edit::Build() {
    QFrame* card = kit::MakePopup(this, "Panel");
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(18, 16, 18, 18);
    column->setSpacing(6);
    column->addWidget(kit::Caption(new MyText(card, "Text_Title", "540"), "title"));

    Input_Name = Input(card, "Input_Name");
    AddField(column, new MyText(card, "Text_NameCaption", "541"), Input_Name);
    Input_Height = Input(card, "Input_Height");
    AddField(column, new MyText(card, "Text_HeightCaption", "542"), Input_Height);
    Input_Note = Input(card, "Input_Note");
    AddField(column, new MyText(card, "Text_NoteCaption", "543"), Input_Note);
    Input_Day = Input(card, "Input_Day");
    Input_Day->setInputMethodHints(Qt::ImhDigitsOnly);
    AddField(column, new MyText(card, "Text_DayCaption", "544"), Input_Day);

    // The start date: the date and a button that opens the picker.
    auto* dateButton = new QPushButton(card);
    dateButton->setObjectName("Btn_EditDate");
    dateButton->setProperty("role", "field");
    dateButton->setCursor(Qt::PointingHandCursor);
    dateButton->setMinimumHeight(44);
    auto* dateRow = new QHBoxLayout(dateButton);
    dateRow->setContentsMargins(12, 0, 12, 0);
    Text_Date = kit::Value(dateButton, "Text_Date", "fieldvalue");
    Text_Date->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* calendar = new QLabel(dateButton);
    calendar->setPixmap(kit::Picture("ui", "calendar")
                            .scaled(22, 22, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    calendar->setAttribute(Qt::WA_TransparentForMouseEvents);
    dateRow->addWidget(Text_Date, 1);
    dateRow->addWidget(calendar);
    connect(dateButton, &QPushButton::clicked, this,
            &UI_Consumables_add_edit::BtnEditDate_CallBack);
    AddField(column, new MyText(card, "Text_DateCaption", "545"), dateButton);

    column->addSpacing(10);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    DelObj = new QWidget(card);
    DelObj->setObjectName("DelObj");
    auto* delRow = new QHBoxLayout(DelObj);
    delRow->setContentsMargins(0, 0, 0, 0);
    auto* del =
        kit::TextButton(DelObj, "Btn_Del", new MyText(nullptr, "Text", "547"), "danger", "delete");
    delRow->addWidget(del);
    connect(del, &QPushButton::clicked, this, &UI_Consumables_add_edit::BtnDel_CallBack);
    auto* close =
        kit::TextButton(card, "Btn_Close", new MyText(nullptr, "Text", "211"), "secondary");
    auto* save = kit::TextButton(card, "Btn_Save", new MyText(nullptr, "Text", "546"), "primary");
    // The handlers only hand back to the list; the buttons also close the pop-up.
    connect(close, &QPushButton::clicked, this, [this] {
        BtnClose_CallBack();
        CloseUI();
    });
    connect(save, &QPushButton::clicked, this, [this] {
        BtnSave_CallBack();
        CloseUI();
    });
    buttons->addWidget(DelObj);
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addWidget(save);
    column->addLayout(buttons);
}

void UI_Consumables_add_edit::OpenUI() {
    UI_Base::OpenUI();
    raise();
    RefreshUI();
}

void UI_Consumables_add_edit::RefreshUI() {
    if (!_ChildData) return;
    DelObj->setVisible(!bCreateNew);
    CreateTime = _ChildData->CreateTime;
    ShowDate();
    Input_Day->setText(QString::number(_ChildData->nWakeDay));
    Input_Note->setText(QString());
    // A new consumable keeps the name and height typed in the editor's last use.
    if (bCreateNew) return;
    Input_Name->setText(QString::fromStdString(_ChildData->strName));
    Input_Height->setText(QString::fromStdString(_ChildData->strHeight));
    Input_Note->setText(QString::fromStdString(_ChildData->strNote));
    // Show a record's texts from their start; setText leaves the cursor at the end, which
    // scrolls the beginning of a long name out of sight.
    for (QLineEdit* input : {Input_Name, Input_Height, Input_Note}) input->setCursorPosition(0);
}

void UI_Consumables_add_edit::ShowDate() {
    Text_Date->setText(QString::fromStdString(FormatDisplayDate(CreateTime)));
}

void UI_Consumables_add_edit::SetDate(qint64 In) {
    CreateTime = In;
    ShowDate();
}

void UI_Consumables_add_edit::BtnEditDate_CallBack() {
    if (!UI_MainMenu::instance) return;
    auto* picker = UI_MainMenu::instance->GetUI<UI_Set_Date_Time>(enum_UI::UI_Set_Date_Time);
    if (!picker) return;
    picker->CtrUI = this;
    picker->CallBack = nullptr;
    picker->SetOrignalDate(CreateTime);
    picker->OpenUI();
}

void UI_Consumables_add_edit::BtnSave_CallBack() {
    if (!_ChildData) return;
    _ChildData->CreateTime = CreateTime;
    _ChildData->strName = Input_Name->text().toStdString();
    _ChildData->strHeight = Input_Height->text().toStdString();
    _ChildData->strNote = Input_Note->text().toStdString();
    _ChildData->nWakeDay = Config::ParseInt(Input_Day->text());
    if (bCreateNew) GiveOwnIdentity(*_ChildData);
    Data_Center::Instance().AddConusemData(_ChildData);
    BtnClose_CallBack();
}

void UI_Consumables_add_edit::BtnDel_CallBack() {
    UI_Message* message = UI_Message::FromRegistry();
    if (!message) return;
    // OK comes back to BtnOk_CallBack; Cancel only closes the dialog.
    message->Open(Config::G().Localize("46"), this, {}, [] {});
}

void UI_Consumables_add_edit::BtnOk_CallBack() {
    if (_ChildData) Data_Center::Instance().RemoveConusemData(_ChildData->nID);
    BtnClose_CallBack();
    CloseUI();
}

void UI_Consumables_add_edit::BtnClose_CallBack() {
    if (!UI_MainMenu::instance) return;
    if (UI_Base* list = UI_MainMenu::instance->GetUI(enum_UI::UI_Consumables)) list->OpenUI();
}
