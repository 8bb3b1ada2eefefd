#include "screens/creatures/ui_creature_add_edit.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "engine/bind.h"
#include "engine/controls.h"
#include "net/http_manager.h"
#include "records/tick.h"
#include "screens/kit/fields.h"
#include "screens/kit/format.h"
#include "screens/kit/metrics.h"
#include "screens/kit/picture_tile.h"
#include "screens/kit/widgets.h"
#include "screens/pickers/ui_set_date_time.h"
#include "screens/pickers/ui_set_icon.h"
#include "shell/config.h"
#include "shell/navigation.h"
#include "shell/ui_message.h"
#include "store/data_center.h"

using namespace kit::metrics;
using kit::InputKind;

namespace {

// The backgrounds behind the picture: index 0 is the equipment tone, then one per creature
// type (fish, coral, invertebrate, algae, other).
constexpr std::array<const char*, 6> kTones = {"equip", "fish", "coral", "invert", "algae", "other"};

QString Text(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

UI_Creature_Add_edit::UI_Creature_Add_edit(QWidget* parent) : UI_Base(parent) {
    setObjectName(QStringLiteral("Creature_Add_edit"));
    Build();
}

void UI_Creature_Add_edit::Build() {
    QFrame* card = kit::MakePopup(this, "Panel");
    QVBoxLayout* outer = kit::Column(card, kPopupPadding, kFieldGap);
    auto* top = kit::Row(kInlineGap);
    title_ = kit::Caption(card, "611", "title");
    title_->setObjectName(QStringLiteral("Text_Title"));
    top->addWidget(title_, 1);
    auto* clear = REEF_NAMED(Btn_Clear, kit::TextButton(card, "626", "link"));
    REEF_CLICK(clear, Btn_ClearAll);
    clear_ = clear;
    top->addWidget(clear);
    outer->addLayout(top);

    QScrollArea* scroll = nullptr;
    QWidget* page = kit::Page(card, &scroll);
    QVBoxLayout* column = kit::Column(page, 0, kFieldGap);
    outer->addWidget(scroll, 1);

    // The picture on its type's background, and the button that opens the icon picker.
    auto tile = kit::PictureTileOf(page, kTones, kTypePictureSide * 3 / 2, kTypePictureSide);
    REEF_ARRAY(Obj_Icon, tile.backgrounds);
    REEF_FIELD(Image_Icon, tile.image);
    auto* pictureRow = kit::Row(kGap);
    pictureRow->addWidget(tile.tile);
    auto* choose = REEF_NAMED(Btn_Icon, kit::TextButton(page, "625", "secondary"));
    REEF_CLICK(choose, BtnIcon_CallBack);
    pictureRow->addWidget(choose, 1);
    column->addLayout(pictureRow);

    REEF_FIELD(Input_Name, kit::InputField(page, "541", InputKind::Name, column));
    REEF_FIELD(Input_Type, kit::DropRow(page, "613", column));
    REEF_FIELD(Input_Variety, kit::InputField(page, "614", InputKind::Name, column));
    REEF_FIELD(Input_Size, kit::InputField(page, "615", InputKind::Text, column));
    REEF_FIELD(Input_Acquired, kit::InputField(page, "616", InputKind::Text, column));
    REEF_FIELD(Input_Price, kit::InputField(page, "617", InputKind::Whole, column));
    kit::DateButton* date = REEF_NAMED(Btn_EditDate, kit::DateField(page, "618", column));
    REEF_FIELD(Input_Date, date->Text());
    REEF_CLICK(date, BtnEditDate_CallBack);
    REEF_FIELD(Input_Notes, kit::InputField(page, "543", InputKind::Text, column));

    // Dead, with the date of death while it is.
    REEF_FIELD(Toggle_Dead, kit::ToggleRow(page, "619", column));
    deadLine_ = new QWidget(page);
    deadLine_->setObjectName(QStringLiteral("DeadInfo"));
    QVBoxLayout* deadColumn = kit::Column(deadLine_, 0, kFieldGap);
    kit::DateButton* deadDate = REEF_NAMED(Btn_EditDeadDate, kit::DateField(deadLine_, "620", deadColumn));
    REEF_FIELD(Input_DeadDate, deadDate->Text());
    REEF_CLICK(deadDate, BtnEditDeadDate_CallBack);
    column->addWidget(deadLine_);

    // Sold, with the sale date and price while it is.
    REEF_FIELD(Toggle_Sell, kit::ToggleRow(page, "605", column));
    sellLine_ = new QWidget(page);
    sellLine_->setObjectName(QStringLiteral("SellInfo"));
    QVBoxLayout* sellColumn = kit::Column(sellLine_, 0, kFieldGap);
    kit::DateButton* sellDate = REEF_NAMED(Btn_EditSellDate, kit::DateField(sellLine_, "622", sellColumn));
    REEF_FIELD(Input_SellDate, sellDate->Text());
    REEF_CLICK(sellDate, BtnEditSellDate_CallBack);
    REEF_FIELD(Input_Sell, kit::InputField(sellLine_, "623", InputKind::Whole, sellColumn));
    column->addWidget(sellLine_);
    column->addStretch();

    kit::FormButtons buttons = kit::AddFormButtons(this, card, outer);
    DelObj = buttons.DelObj;
    REEF_CLICK(buttons.del, BtnDel_CallBack);
    // The handlers only hand back to the list; the buttons also close the pop-up.
    REEF_CLICK_CLOSE(buttons.close, BtnClose_CallBack);
    REEF_CLICK_CLOSE(buttons.save, BtnSave_CallBack);

    connect(Input_Type, &QComboBox::currentIndexChanged, this,
            &UI_Creature_Add_edit::Type_DropDownListen);
    connect(Toggle_Dead, &QCheckBox::toggled, this, &UI_Creature_Add_edit::Toogle_Change);
    connect(Toggle_Sell, &QCheckBox::toggled, this, &UI_Creature_Add_edit::OnSellToglleValueChange);
}

void UI_Creature_Add_edit::Edit(std::shared_ptr<Data_Creature> record) {
    ChildData = std::move(record);
    bCreateNew = false;
    OpenUI();
}

void UI_Creature_Add_edit::CreateNew() {
    ChildData = std::make_shared<Data_Creature>();
    bCreateNew = true;
    OpenUI();
}

void UI_Creature_Add_edit::OpenUI() {
    UI_Base::OpenUI();
    raise();
    // The type names, once, in the language of the first showing.
    if (Input_Type->count() == 0) {
        for (const std::string& key : Data_Center::Instance().Creature_Type)
            Input_Type->addItem(Config::G().Localize(Text(key)));
    }
    if (!ChildData) return;
    const Data_Creature& r = *ChildData;
    DelObj->setVisible(!bCreateNew);
    clear_->setVisible(bCreateNew);
    title_->String_ID = bCreateNew ? QStringLiteral("611") : QStringLiteral("612");
    title_->RefreshUI();

    if (!bCreateNew || bFirstOpen) {
        bFirstOpen = false;
        nCreateTime = r.CreateTime;
        nSellTime = r.SellTime;
        // A living creature's death date starts at now, the date the form shows, so that
        // marking it dead stores the date the user saw.
        nDeadTime = r.bDead ? r.DeadTime : TickNow();
        bDead = r.bDead;
        nSelType = r.nType;
        engine::SetWithoutNotify(Toggle_Dead, bDead);
        // Dead and sold exclude each other: a dead creature shows as not sold.
        const bool sold = r.bSell && !r.bDead;
        Input_Date->setText(kit::Date(nCreateTime));
        Input_DeadDate->setText(kit::Date(nDeadTime));
        if (sold) Input_SellDate->setText(kit::Date(nSellTime));
        Input_Sell->setText(kit::Whole(r.nSellPrice));
        engine::SetWithoutNotify(Toggle_Sell, sold);
        engine::SetWithoutNotify(Input_Type, nSelType);
        strIcon_ = Text(r.strIcon);
        if (!bCreateNew) {
            Input_Notes->setText(Text(r.strNote));
            Input_Name->setText(Text(r.strName));
            Input_Variety->setText(Text(r.strVariety));
            Input_Size->setText(Text(r.strSize));
            Input_Acquired->setText(Text(r.strAcquired));
            Input_Price->setText(kit::Whole(r.nPrice));
            // Show a record's texts from their start.
            for (QLineEdit* input : {Input_Notes, Input_Name, Input_Variety, Input_Size, Input_Acquired})
                input->setCursorPosition(0);
        }
        RefreshIconUI();
        if (!bCreateNew) {
            ShowStateLines();
            return;
        }
    }
    engine::SetWithoutNotify(Toggle_Sell, false);
    Input_Sell->setText(QStringLiteral("0"));
    nCreateTime = r.CreateTime;
    nSellTime = r.CreateTime;
    Input_Date->setText(kit::Date(nCreateTime));
    strIcon_ = strSelIcon;
    RefreshIconUI();
    ShowStateLines();
}

void UI_Creature_Add_edit::ShowStateLines() {
    deadLine_->setVisible(Toggle_Dead->isChecked());
    sellLine_->setVisible(Toggle_Sell->isChecked());
}

void UI_Creature_Add_edit::Type_DropDownListen(int Index) {
    nSelType = Index;
    RefreshIconUI();
}

void UI_Creature_Add_edit::Toogle_Change(bool bChange) {
    bDead = bChange;
    if (bChange) engine::SetWithoutNotify(Toggle_Sell, false);
    ShowStateLines();
}

void UI_Creature_Add_edit::OnSellToglleValueChange(bool bValue) {
    if (bValue) {
        nSellTime = TickNow();
        Input_SellDate->setText(kit::Date(nSellTime));
        bDead = false;
        engine::SetWithoutNotify(Toggle_Dead, false);
    }
    ShowStateLines();
}

void UI_Creature_Add_edit::RefreshIconUI() {
    kit::ShowOnly(Obj_Icon, nSelType + 1);
    kit::ShowItemPicture(Image_Icon, "icon", strIcon_.toStdString(),
                         Data_Center::Instance().GeCreatureIcon(nSelType), kTypePictureSide);
}

void UI_Creature_Add_edit::BtnEditDate_CallBack() {
    bSetDeadTime = false;
    UI_Set_Date_Time::Pick(this, nCreateTime);
}

void UI_Creature_Add_edit::BtnEditDeadDate_CallBack() {
    bSetDeadTime = true;
    UI_Set_Date_Time::Pick(this, nDeadTime);
}

void UI_Creature_Add_edit::BtnEditSellDate_CallBack() {
    QPointer<UI_Creature_Add_edit> self(this);
    UI_Set_Date_Time::Pick([self](qint64 In) {
        if (self) self->SetSellDate(In);
    }, TickNow());
}

// The death date leaves the sale time alone: a stored sale date changes only when the user
// sets it.
void UI_Creature_Add_edit::SetDate(qint64 In) {
    if (bSetDeadTime) {
        nDeadTime = In;
        Input_DeadDate->setText(kit::Date(nDeadTime));
    } else {
        nCreateTime = In;
        Input_Date->setText(kit::Date(nCreateTime));
    }
}

void UI_Creature_Add_edit::SetSellDate(qint64 In) {
    nSellTime = In;
    Input_SellDate->setText(kit::Date(nSellTime));
}

void UI_Creature_Add_edit::BtnIcon_CallBack() {
    UI_Set_icon::Pick(this, UI_Set_icon::kCreaturePictures, nSelType == 0 ? 1 : 2);
}

void UI_Creature_Add_edit::SetIcon(const QString& strIcon) {
    strSelIcon = strIcon;
    strIcon_ = strIcon;
    RefreshIconUI();
}

bool UI_Creature_Add_edit::BtnSave_CallBack() {
    if (!ChildData) return false;
    const std::optional<int> price = kit::ReadPrice(Input_Price->text());
    if (!price) {
        if (UI_Message* message = UI_Message::FromRegistry())
            message->Open(Config::G().Localize(QStringLiteral("624")), nullptr, {}, {}, true);
        return false;
    }
    Data_Creature& r = *ChildData;
    r.strName = Input_Name->text().toStdString();
    r.nType = nSelType;
    r.strVariety = Input_Variety->text().toStdString();
    r.strSize = Input_Size->text().toStdString();
    r.strAcquired = Input_Acquired->text().toStdString();
    r.nPrice = *price;
    r.CreateTime = nCreateTime;
    r.DeadTime = nDeadTime;
    r.bDead = bDead;
    r.strNote = Input_Notes->text().toStdString();
    r.bSell = Toggle_Sell->isChecked();
    r.SellTime = nSellTime;
    r.nSellPrice = kit::ReadWhole(Input_Sell->text()).value_or(0);
    r.strIcon = strIcon_.toStdString();
    Data_Center& store = Data_Center::Instance();
    if (bCreateNew) {
        store.Add_Creature(ChildData);
        HttpManager::G().SendLog(QStringLiteral("addfish"));
        // The creature is stored now: saving the form again changes it rather than adding it.
        bCreateNew = false;
    } else {
        store.SortCreatureList();
    }
    BtnClose_CallBack();
    return true;
}

void UI_Creature_Add_edit::BtnDel_CallBack() {
    if (UI_Message* message = UI_Message::FromRegistry())
        message->Open(Config::G().Localize(QStringLiteral("46")), this);
}

void UI_Creature_Add_edit::BtnOk_CallBack() {
    if (ChildData) Data_Center::Instance().Del_Creature(ChildData->nID, true);
    Data_Center::Instance().SaveToLocal();
    BtnClose_CallBack();
    CloseUI();
}

void UI_Creature_Add_edit::BtnCancel_CallBack() {}

void UI_Creature_Add_edit::BtnClose_CallBack() { shell::Open(enum_UI::UI_Creature); }

void UI_Creature_Add_edit::Btn_ClearAll() {
    strSelIcon.clear();
    for (QLineEdit* input : {Input_Notes, Input_Name, Input_Variety, Input_Size, Input_Acquired, Input_Price})
        input->clear();
    // The form now starts a new creature, bought now: Save adds it, whatever record the form
    // was opened on.
    ChildData = std::make_shared<Data_Creature>();
    bCreateNew = true;
    DelObj->hide();
    nCreateTime = ChildData->CreateTime;
    Input_Date->setText(kit::Date(nCreateTime));
    strIcon_.clear();
    nSelType = 0;
    engine::SetWithoutNotify(Input_Type, 0);
    RefreshIconUI();
}
