#include "screens/creatures/ui_losses.h"

#include <QVBoxLayout>

#include "engine/bind.h"
#include "screens/kit/header_bar.h"
#include "screens/kit/list_area.h"
#include "screens/kit/widgets.h"
#include "shell/navigation.h"
#include "store/data_center.h"

UI_Losses::UI_Losses(QWidget* parent) : UI_Base(parent) {
    setObjectName(NameOf(kId));
    Build();
    list_.BindLists(this);
}

void UI_Losses::Build() {
    kit::MakeScreen(this);
    QVBoxLayout* column = kit::Column(this, 0, 0);
    kit::HeaderBar header = kit::Header(this, "1222");
    REEF_CLICK(REEF_NAMED(Btn_Close, header.close), BtnClose_CallBack);
    column->addWidget(header.bar);

    auto* area = REEF_NAMED(Loss_list, new kit::ListArea(this));
    MyText* about = kit::Caption(area->Content(), "1225", "hint");
    area->SetHeader(about);
    REEF_FIELD(ChildPre, new Loss_Child(area->Content()));
    ChildPre->hide();
    MyText* empty = REEF_NAMED(Text_Empty, kit::Caption(area->Content(), "1223", "hint"));
    empty->setAlignment(Qt::AlignCenter);
    area->SetEmptyHint(empty);
    list_.Attach(area, ChildPre);
    column->addWidget(area, 1);
}

void UI_Losses::OpenUI() {
    UI_Base::OpenUI();
    raise();
    RefreshUI();
}

void UI_Losses::CloseUI() {
    UI_Base::CloseUI();
    rows_.clear();
    list_.Clear();
}

void UI_Losses::RefreshUI() {
    rows_ = losses::LossRows(Data_Center::Instance().GetSaveData());
    list_.Refresh(
        static_cast<int>(rows_.size()),
        [this](Loss_Child* row, int i) { row->ChildData = rows_[static_cast<std::size_t>(i)]; },
        [this](int i) { return rows_[static_cast<std::size_t>(i)].creature->nID; });
}

void UI_Losses::BtnClose_CallBack() {
    CloseUI();
    shell::Open(enum_UI::UI_main);
}
