/*
 * Gives the click its own copy of action, then moves the original into owner's handler binding.
 */
#include "engine/bind.h"

namespace engine {

void Wire(Behaviour* owner, QAbstractButton* button, const QString& handler,
          std::function<void()> action) {
    QObject::connect(button, &QAbstractButton::clicked, owner, [action] { action(); });
    owner->BindAction(handler, std::move(action));
}

}  // namespace engine
