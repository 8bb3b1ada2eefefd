/*
 * Shows one folder's pictures as a list of tile lines and hands the tapped name to the caller's
 * SetIcon. Pick stores the caller and both types, then opens the panel; DataType selects the
 * folder, BackGroudType only the tiles' background. Fill sorts the names into names_ and gives the
 * list a function that fills a line from its share of them. A tap comes back through Picked to
 * SetImageCallBack, which also closes the picker.
 */
#include "screens/pickers/ui_set_icon.h"

#include <QVBoxLayout>

#include "engine/bind.h"
#include "platform/resources.h"
#include "screens/kit/header_bar.h"
#include "screens/kit/metrics.h"
#include "screens/kit/widgets.h"
#include "screens/pickers/picture_order.h"
#include "shell/navigation.h"
#include "shell/panel_geometry.h"

using namespace kit::metrics;

UI_Set_icon::UI_Set_icon(QWidget* parent) : UI_Base(parent) {
    REEF_VALUE(BackGroudType, BackGroudType);
    REEF_VALUE(DataType, DataType);
    REEF_VALUE(strIcon, strIcon);
    setObjectName(NameOf(kId));
    Build();
    // This list counts pictures, not lines; Tile turns a picture's index into its line and column.
    BindList(QStringLiteral("ShowList"),
             engine::ListField([this] { return Count(); },
                               [this](int i) -> QObject* { return Tile(i); }));
    BindList(QStringLiteral("HideList"), [this] {
        QList<QObject*> tiles;
        for (SetIconLine* line : list_.pool.HideList)
            for (SetIconChild* tile : line->Tiles) tiles.append(tile);
        return tiles;
    });
}

void UI_Set_icon::Build() {
    setAttribute(Qt::WA_StyledBackground);
    setProperty("role", "screen");
    shell::FillParent(this);
    QVBoxLayout* column = kit::Column(this, 0, 0);
    kit::HeaderBar header = kit::Header(this, txt::ChooseAPicture_811);
    REEF_CLICK(REEF_NAMED(Btn_Close, header.close), CloseUI);
    column->addWidget(header.bar);
    auto* area = REEF_NAMED(Icon_list, new kit::ListArea(this));
    REEF_FIELD(ChildPre, new SetIconLine(area->Content()));
    ChildPre->hide();
    list_.Attach(area, ChildPre);
    column->addWidget(area, 1);
}

bool UI_Set_icon::Pick(UI_Base* receiver, int dataType, int backgroundType) {
    auto* picker = shell::Panel<UI_Set_icon>();
    if (!picker) return false;
    picker->DataType = dataType;
    picker->BackGroudType = backgroundType;
    picker->TopUI = receiver;
    picker->OpenUI();
    return true;
}

void UI_Set_icon::OpenUI() {
    UI_Base::OpenUI();
    raise();
    // Empties the list first, so a DataType that matches neither branch shows no pictures instead
    // of the previous ones.
    ClearList();
    if (DataType == kEquipmentPictures) {
        RefreshEquip();
    } else if (DataType == kCreaturePictures) {
        RefreshCreature();
    }
}

void UI_Set_icon::ClearList() {
    names_.clear();
    list_.Clear();
}

void UI_Set_icon::RefreshCreature() { Fill(QStringLiteral("icon")); }

void UI_Set_icon::RefreshEquip() { Fill(QStringLiteral("equip")); }

void UI_Set_icon::Fill(const QString& folder) {
    // Folder and names are members because the line function below captures only this and can
    // therefore run after Fill has returned.
    folder_ = folder;
    names_ = pickers::InPictureOrder(platform::PictureNames(folder.toStdString() + "/"));
    // Rounds up so that a partly filled line counts: 9 names give (9 + 3) / 4 = 3 lines, none give
    // 0.
    const int lines = (Count() + SetIconLine::kColumns - 1) / SetIconLine::kColumns;
    list_.Refresh(lines, [this](SetIconLine* line, int at) {
        for (int c = 0; c < SetIconLine::kColumns; ++c) {
            SetIconChild* tile = line->Tiles[static_cast<std::size_t>(c)];
            const int index = at * SetIconLine::kColumns + c;
            tile->Picked = [this](const QString& name) { SetImageCallBack(name); };
            tile->DataType = BackGroudType;
            tile->strIconName =
                index < Count() ? QString::fromStdString(names_[static_cast<std::size_t>(index)])
                                : QString();
            if (!tile->strIconName.isEmpty())
                kit::ShowPicture(tile->Image_Icon, folder_, tile->strIconName, kTypePictureSide);
        }
    });
}

SetIconChild* UI_Set_icon::Tile(int index) {
    if (index < 0 || index >= Count()) return nullptr;
    SetIconLine* line = list_.Reveal(index / SetIconLine::kColumns);
    return line ? line->Tiles[static_cast<std::size_t>(index % SetIconLine::kColumns)] : nullptr;
}

void UI_Set_icon::SetImageCallBack(const QString& strIn) {
    strIcon = strIn;
    // The choice is kept in strIcon even when there is no receiver to tell.
    if (TopUI) TopUI->SetIcon(strIn);
    CloseUI();
}
