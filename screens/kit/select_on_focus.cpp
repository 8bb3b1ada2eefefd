/*
 * Selects the whole text of a line edit when it gains the focus by Tab or by a click, through an
 * event filter installed once per input. A dynamic property on the input both marks that the
 * filter exists and holds the on/off switch, which the filter reads at each event.
 */
#include "screens/kit/select_on_focus.h"

#include <QEvent>
#include <QFocusEvent>
#include <QVariant>

namespace kit {

namespace {

constexpr const char* kOn = "kitSelectOnFocus";

class SelectOnFocus : public QObject {
public:
    explicit SelectOnFocus(QLineEdit* input) : QObject(input), input_(input) {
        input->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (!input_->property(kOn).toBool()) return false;
        switch (event->type()) {
            case QEvent::FocusIn: {
                const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
                // The press that gave the focus places the cursor after this event, so a
                // click selects on its release; Tab selects at once.
                pressPending_ = reason == Qt::MouseFocusReason;
                if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
                    input_->selectAll();
                break;
            }
            case QEvent::MouseButtonRelease:
                // A drag has already made its own selection by the release, and that one is kept.
                if (pressPending_ && !input_->hasSelectedText()) input_->selectAll();
                pressPending_ = false;
                break;
            case QEvent::FocusOut:
                pressPending_ = false;
                break;
            default:
                break;
        }
        return false;
    }

private:
    QLineEdit* input_;
    bool pressPending_ = false;
};

}  // namespace

void SelectAllOnFocus(QLineEdit* input, bool on) {
    // Tests whether the property exists, not its value: once set to false it is still valid, so no
    // second filter is added. The input owns the filter.
    if (!input->property(kOn).isValid()) new SelectOnFocus(input);
    input->setProperty(kOn, on);
}

}  // namespace kit
