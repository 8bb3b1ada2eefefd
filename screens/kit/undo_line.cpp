#include "screens/kit/undo_line.h"

#include <QHBoxLayout>

#include "core/tick.h"
#include "screens/kit/metrics.h"
#include "screens/kit/widgets.h"
#include "shell/my_text.h"

namespace kit {

using namespace metrics;

UndoLine::UndoLine(QWidget* parent) : engine::Behaviour(parent) {
    setObjectName("Obj_Undo");
    setAttribute(Qt::WA_StyledBackground);
    setProperty("role", "undo");
    QHBoxLayout* row = Row(this, kCardPadding, kInlineGap);
    row->setContentsMargins(kCardPadding, kTightGap, kTightGap, kTightGap);
    text_ = Value(this, "undo");
    text_->setObjectName("Text_Undo");
    text_->setWordWrap(true);
    // The text takes what the button leaves: it wraps, and never widens the line.
    text_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(text_, 1);
    button_ = TextButton(this, txt::Undo_1307, "link");
    button_->setObjectName("Btn_Undo");
    button_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(button_);
    hide();
}

void UndoLine::Offer(const QString& text, std::function<void()> undo) {
    undo_ = std::move(undo);
    if (!undo_) {
        hide();
        return;
    }
    text_->setText(text);
    // The caption in the language of now before the line is laid out, so that the button is as
    // wide as its word (a caption only takes its text when it is shown).
    if (auto* caption = button_->findChild<MyText*>()) caption->RefreshUI();
    shownAt_ = TickNow();
    show();
    raise();
}

bool UndoLine::Undo() {
    if (!undo_) return false;
    const auto undo = std::move(undo_);
    undo_ = nullptr;
    hide();
    undo();
    return true;
}

void UndoLine::Update() {
    // Gone after its time; also when the clock was set back past the Done.
    const std::int64_t now = TickNow();
    if (now - shownAt_ >= kShownTicks || now < shownAt_) {
        undo_ = nullptr;
        hide();
    }
}

}  // namespace kit
