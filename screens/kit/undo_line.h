#pragma once
// The line at the foot of a panel after a Done: what was done and an Undo button, for a few
// seconds of the clock. Undo puts the record back once; the line then goes.
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <cstdint>
#include <functional>

#include "engine/behaviour.h"

namespace kit {

class UndoLine : public engine::Behaviour {
    Q_OBJECT
public:
    // How long the line stays.
    static constexpr std::int64_t kShownTicks = 5 * 10'000'000LL;

    explicit UndoLine(QWidget* parent);

    // The panel wires its BtnUndo_CallBack to this button.
    QPushButton* Button() const { return button_; }
    // Shows text with the way back from now on; an empty undo shows nothing.
    void Offer(const QString& text, std::function<void()> undo);
    // Runs the way back of the last Offer once and hides the line; false when there is none.
    bool Undo();

protected:
    void Update() override;

private:
    QLabel* text_ = nullptr;
    QPushButton* button_ = nullptr;
    std::function<void()> undo_;
    std::int64_t shownAt_ = 0;
};

}  // namespace kit
