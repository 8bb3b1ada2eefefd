/*
 * Draws one water parameter of a tank and lets the user change the time range, walk to another
 * parameter or save the picture. Open picks tank and slot, while ShowRange and Step change the
 * range or the slot; each ends in RefreshUI, which recomputes data_ and sets labels, panels and
 * chart from it. slot_ is an index into the tank's SetDataList, and no slot means there is nothing
 * to draw. Saving takes two stages: BtnShare_CallBack opens a file dialog, and the path chosen
 * there goes to SavePicture, which renders the card.
 */
#include "screens/aquariums/ui_aquarium_chart.h"

#include <QDir>
#include <QFileDialog>
#include <QPixmap>
#include <QSaveFile>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "core/tick.h"
#include "engine/bind.h"
#include "platform/debug_log.h"
#include "screens/aquariums/parameter_chart.h"
#include "screens/kit/file_dialog.h"
#include "screens/kit/format.h"
#include "screens/kit/header_bar.h"
#include "screens/kit/metrics.h"
#include "screens/kit/widgets.h"
#include "shell/config.h"
#include "shell/ui_message.h"
#include "store/data_center.h"

using namespace kit::metrics;

namespace {

// The range buttons' names and handlers, in the order of kChartRangeDays.
constexpr std::array<const char*, 4> kRangeNames{"Btn_Range30", "Btn_Range90", "Btn_Range365",
                                                 "Btn_RangeAll"};
// Paired with kRangeNames by index: entry 2 wires Btn_Range365 to BtnRange365_CallBack, so an
// insertion has to be made at the same place in both arrays.
constexpr std::array<const char*, 4> kRangeHandlers{"BtnRange30_CallBack", "BtnRange90_CallBack",
                                                    "BtnRange365_CallBack", "BtnRangeAll_CallBack"};

// Does nothing when the registry holds no message screen, so callers must not count on the user
// having seen the text.
void Notice(const QString& text, UI_Base* top) {
    if (UI_Message* message = UI_Message::FromRegistry()) message->Open(text, top, {}, {}, true);
}

}  // namespace

// ChildData is still null after construction. Build sets the widget pointers that RefreshUI uses
// without checking them, so it has to run before the first refresh.
UI_Aquarium_Chart::UI_Aquarium_Chart(QWidget* parent) : UI_Base(parent) {
    REEF_VALUE(Points, Points());
    REEF_VALUE(OutOfBand, OutOfBand());
    REEF_VALUE(nSlot, nSlot());
    REEF_VALUE(nRange, nRange());
    setObjectName("Aquarium_chart");
    Build();
}

void UI_Aquarium_Chart::Build() {
    kit::MakeSheet(this);
    QVBoxLayout* column = kit::Column(this, 0, 0);
    kit::HeaderBar header = kit::Header(this, txt::WaterHistory_1200);
    REEF_CLICK(REEF_NAMED(Btn_Close, header.close), BtnClose_CallBack);
    auto* share = REEF_NAMED(Btn_Share, header.Button(txt::SavePicture_1202, "secondary"));
    REEF_CLICK(share, BtnShare_CallBack);
    share_ = share;
    column->addWidget(header.bar);

    auto* body = new QWidget(this);
    QVBoxLayout* blocks = kit::Column(body, kScreenMargin, kGap);

    // The ranges.
    auto* ranges = kit::Row(kInlineGap);
    // Same order as kRangeNames and kChartRangeDays. The position becomes the index given to
    // ShowRange, so two swapped entries would show a range other than the one on the button.
    const std::array<QPushButton*, 4> buttons{kit::TextButton(body, txt::T30Days_1203, "chip"),
                                              kit::TextButton(body, txt::T90Days_1204, "chip"),
                                              kit::TextButton(body, txt::T1Year_1205, "chip"),
                                              kit::TextButton(body, txt::All_1206, "chip")};
    REEF_ARRAY(Btn_Range, buttons[0], buttons[1], buttons[2], buttons[3]);
    for (std::size_t i = 0; i < Btn_Range.size(); ++i) {
        Btn_Range[i]->setObjectName(QString::fromLatin1(kRangeNames[i]));
        // i is captured by value: each button keeps its own index, where a reference would dangle
        // once the loop is over.
        engine::Wire(this, Btn_Range[i], QString::fromLatin1(kRangeHandlers[i]),
                     [this, i] { ShowRange(i); });
        ranges->addWidget(Btn_Range[i], 1);
    }
    blocks->addLayout(ranges);

    // The card that a saved picture shows: the parameter with its walk, its band, the chart.
    card_ = REEF_NAMED(Obj_Chart, kit::Card(body));
    QVBoxLayout* inCard = kit::Column(card_, kCardPadding, kInlineGap);
    auto* walk = kit::Row(kInlineGap);
    auto* prev = REEF_NAMED(Btn_Prev, kit::LayoutButton(card_));
    auto* next = REEF_NAMED(Btn_Next, kit::LayoutButton(card_));
    for (auto [button, arrow] : {std::pair{prev, "‹"}, std::pair{next, "›"}}) {
        button->setProperty("role", "secondary");
        button->setText(QString::fromUtf8(arrow));
        button->setMinimumSize(kTouchTarget, kTouchTarget);
        // The saved picture leaves the arrows out and keeps their room.
        QSizePolicy policy = button->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        button->setSizePolicy(policy);
    }
    // Previous first, then next. RefreshUI shows and hides the two together, which lets
    // SavePicture read the state of both from walk_[0].
    walk_ = {prev, next};
    REEF_CLICK(prev, BtnPrev_CallBack);
    REEF_CLICK(next, BtnNext_CallBack);
    REEF_FIELD(Text_Name, kit::Value(card_, "title"));
    Text_Name->setAlignment(Qt::AlignCenter);
    walk->addWidget(prev);
    // The stretch gives the name the spare width, which holds the arrows at the card's two edges
    // whatever the name's length.
    walk->addWidget(Text_Name, 1);
    walk->addWidget(next);
    inCard->addLayout(walk);

    // The limits and the line saying that none are set are alternatives: with a parameter chosen,
    // RefreshUI shows one of them according to hasBand, and without one it hides both.
    limits_ = new QWidget(card_);
    limits_->setObjectName("Obj_Limits");
    QHBoxLayout* limitRow = kit::Row(limits_, 0, kInlineGap);
    limitRow->addStretch();
    limitRow->addWidget(kit::Caption(limits_, txt::Lower_959));
    REEF_FIELD(Text_Low, kit::Value(limits_, "fieldvalue"));
    limitRow->addWidget(Text_Low);
    limitRow->addSpacing(kGap);
    limitRow->addWidget(kit::Caption(limits_, txt::Upper_958));
    REEF_FIELD(Text_High, kit::Value(limits_, "fieldvalue"));
    limitRow->addWidget(Text_High);
    limitRow->addStretch();
    inCard->addWidget(limits_);
    noBand_ = REEF_NAMED(Text_NoBand, kit::Caption(card_, txt::NoLimitsSetNo_1207, "hint"));
    // noBand_ is kept as a plain QWidget because later code changes just its visibility; the
    // alignment needs the label type.
    static_cast<QLabel*>(noBand_)->setAlignment(Qt::AlignCenter);
    inCard->addWidget(noBand_);

    chart_ = new ParameterChart(card_);
    // The chart and Text_Empty have the same stretch and are not shown together, so whichever is
    // visible gets the card's spare height.
    inCard->addWidget(chart_, 1);
    REEF_FIELD(Text_Empty, kit::Caption(card_, txt::NoReadingsOfThis_1208, "hint"));
    Text_Empty->setAlignment(Qt::AlignCenter);
    // Without a chart the words take its room, and the band's line stays at the top.
    inCard->addWidget(Text_Empty, 1);

    summary_ = new QWidget(card_);
    summary_->setObjectName("Obj_Summary");
    QHBoxLayout* summaryRow = kit::Row(summary_, 0, kGap);
    summaryRow->addStretch();
    points_ = kit::Value(summary_, "date");
    outOfBand_ = kit::Value(summary_, "date");
    summaryRow->addLayout(kit::Around(summary_, txt::Readings_1210, points_, "date"));
    summaryRow->addLayout(kit::Around(summary_, txt::OutsideTheLimits_1211, outOfBand_, "date"));
    summaryRow->addStretch();
    inCard->addWidget(summary_);
    blocks->addWidget(card_, 1);
    column->addWidget(body, 1);
}

// Reopening starts again at the first range. A requested slot is kept if it lies inside the set
// and is active; otherwise FirstParameter chooses. With slots 0 and 2 active, a request for 2
// stays 2, while a request for 1 falls back to FirstParameter's choice. A null tank leaves no
// slot, and RefreshUI then shows the empty state.
void UI_Aquarium_Chart::Open(std::shared_ptr<Data_Aquarium> tank, std::optional<std::size_t> slot) {
    ChildData = std::move(tank);
    range_ = aquariums::kFirstChartRange;
    slot_.reset();
    if (ChildData) {
        const auto& set = ChildData->SetDataList;
        slot_ = slot && *slot < set.size() && set[*slot].bActive ? slot
                                                                 : aquariums::FirstParameter(set);
    }
    OpenUI();
}

void UI_Aquarium_Chart::OpenUI() {
    UI_Base::OpenUI();
    // Puts the sheet above its sibling widgets, since showing a widget does not change its place
    // in the stacking order.
    raise();
    RefreshUI();
}

void UI_Aquarium_Chart::ShowRange(std::size_t index) {
    // An index past the last range is ignored and the current range stays, which keeps range_
    // valid for the lookup in RefreshUI.
    if (index >= aquariums::kChartRangeDays.size()) return;
    range_ = index;
    RefreshUI();
}

// Rebuilds the whole display from ChildData, slot_ and range_. It has two early exits, one without
// a parameter and one without readings, and each must first hide the panels that have nothing to
// show, because they may still be visible from the previous parameter.
void UI_Aquarium_Chart::RefreshUI() {
    for (std::size_t i = 0; i < Btn_Range.size(); ++i)
        kit::SetStyleProperty(Btn_Range[i], "on", i == range_ ? "true" : "false");
    // One branch is a temporary, so the conditional yields a copy of the set, which the reference
    // keeps alive until the method ends. A null tank gives an empty set.
    const auto& set = ChildData ? ChildData->SetDataList : std::vector<Data_CustomDefine>{};
    // The bounds are tested again because the tank's set can have changed since the slot was
    // chosen.
    const bool parameter = slot_ && *slot_ < set.size();
    share_->setVisible(parameter);
    for (QWidget* arrow : walk_) arrow->setVisible(parameter);
    if (!parameter) {
        // No active parameter: nothing to draw, to walk or to save.
        data_ = {};
        Text_Name->clear();
        Text_Low->clear();
        Text_High->clear();
        for (QWidget* w : {limits_, noBand_, static_cast<QWidget*>(chart_), summary_}) w->hide();
        // A tank takes its set with its first test: before that there is no test to show.
        if (set.empty()) {
            Text_Empty->SetKey(txt::NoWaterTestYet_917);
        } else {
            Text_Empty->SetKey(txt::NoParameterIsSwitched_1209);
        }
        Text_Empty->RefreshUI();
        Text_Empty->show();
        return;
    }
    const Data_CustomDefine& param = set[*slot_];
    // The slot goes in beside the parameter because a test stores its values by slot position.
    // data_ has to be assigned before the lines below, which read the band, the points and the
    // counts from it.
    data_ = aquariums::ChartOf(water::OldestFirst(*ChildData), param, *slot_,
                               aquariums::kChartRangeDays[range_], TickNow());
    Text_Name->setText(QString::fromStdString(param.strName));
    // Without a band the limits are blanked as well as hidden, so no numbers from the previous
    // parameter linger in the labels.
    Text_Low->setText(data_.hasBand ? kit::Limit(data_.low) : QString());
    Text_High->setText(data_.hasBand ? kit::Limit(data_.high) : QString());
    limits_->setVisible(data_.hasBand);
    noBand_->setVisible(!data_.hasBand);
    const bool empty = data_.points.empty();
    chart_->setVisible(!empty);
    summary_->setVisible(!empty);
    // The key is set on each refresh because the same label also carries the two messages of the
    // branch above.
    Text_Empty->SetKey(txt::NoReadingsOfThis_1208);
    Text_Empty->RefreshUI();
    Text_Empty->setVisible(empty);
    // The counts and the chart keep their previous content here, which does not show because both
    // are hidden.
    if (empty) return;
    points_->setText(kit::Whole(Points()));
    outOfBand_->setText(kit::Whole(OutOfBand()));
    chart_->Show(data_, Data_Center::Instance().GetNowLanguage() == enum_Language::CN);
}

// Moves slot_ by one parameter, -1 for the previous and 1 for the next; StepParameter decides
// which slot that is. Without a tank or a slot there is no starting point, so nothing happens.
void UI_Aquarium_Chart::Step(int step) {
    if (!ChildData || !slot_) return;
    slot_ = aquariums::StepParameter(ChildData->SetDataList, *slot_, step);
    RefreshUI();
}

void UI_Aquarium_Chart::BtnPrev_CallBack() { Step(-1); }

void UI_Aquarium_Chart::BtnNext_CallBack() { Step(1); }

void UI_Aquarium_Chart::BtnShare_CallBack() {
    if (!ChildData || !slot_) return;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // The platform may name a pictures folder that does not exist, or name none; the home folder
    // then takes its place.
    if (!QDir(folder).exists()) folder = QDir::homePath();
    const QString name = QString::fromStdString(
        aquariums::PictureName(ChildData->strName, ChildData->SetDataList[*slot_].strName));
    QFileDialog* dialog =
        kit::FileDialog(this, "Dialog_Save", Config::G().Localize(txt::SavePicture_1202));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setNameFilter(Config::G().Localize(txt::PNGPicturesPng_1214));
    dialog->setDirectory(folder);
    dialog->selectFile(name);
    // With this as the context object, Qt drops the connection if the screen is destroyed before
    // the dialog reports a file.
    connect(dialog, &QFileDialog::fileSelected, this,
            [this](const QString& path) { SavePicture(path); });
    // Returns at once, unlike exec. The picture is therefore taken when a file is chosen, and
    // shows the parameter and range current at that moment.
    dialog->open();
}

bool UI_Aquarium_Chart::SavePicture(const QString& chosen) {
    QString path = chosen;
    // The ending is compared without case: "reef.PNG" stays as it is, while "reef" becomes
    // "reef.png" and "reef.jpg" becomes "reef.jpg.png".
    if (!path.endsWith(".png", Qt::CaseInsensitive)) path += ".png";
    // isHidden tells whether the arrow itself was hidden, whereas isVisible would also be false
    // when just a parent is. The value restores the arrows after the grab.
    const bool arrows = !walk_[0]->isHidden();
    for (QWidget* arrow : walk_) arrow->hide();
    const QPixmap picture = card_->grab();
    for (QWidget* arrow : walk_) arrow->setVisible(arrows);
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target on commit. The chain stops at
    // the first failure, so after a failed open or encoding commit is not reached and an existing
    // file keeps its content.
    const bool saved =
        file.open(QIODevice::WriteOnly) && picture.save(&file, "PNG") && file.commit();
    core::Log("UI_Aquarium_Chart SavePicture " + std::string(saved ? "ok " : "failed ") +
              path.toStdString());
    Notice(Config::G()
               .Localize(saved ? txt::TheChartWasSaved_1213 : txt::ThePictureCouldNot_1212)
               .replace("{0}", path),
           this);
    return saved;
}

void UI_Aquarium_Chart::BtnClose_CallBack() { CloseUI(); }
