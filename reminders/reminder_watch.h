#pragma once
// The reminders while the app runs: a component without size that stays shown, so that its
// per-frame step runs whichever panel is shown. Once the store is loaded it raises the notices
// of the items due (at start, then once a minute of the clock), and it carries out the Done and
// Snooze actions the user picks on a notice. The scene holds one, named "Reminders".
#include <cstdint>
#include <optional>
#include <string>

#include "engine/behaviour.h"
#include "reminders/due_rules.h"

namespace reminders {

class ReminderWatch : public engine::Behaviour {
    Q_OBJECT
public:
    Q_INVOKABLE explicit ReminderWatch(QWidget* parent = nullptr);
    ~ReminderWatch() override;

    // Raises the notices due at now and records them as notified.
    void Check(std::int64_t now);
    // A notice's action: Done restarts the item as its Done button does, Snooze keeps it quiet
    // for a day. Any panel shown that lists the item shows it anew.
    void Act(const std::string& key, const std::string& action);

protected:
    void Update() override;

private:
    std::optional<std::int64_t> lastCheck_;
    // The notified days of this run as well, so that a folder where they cannot be written still
    // sees each item notified once a day.
    Marks notified_;
    bool toldUnwritable_ = false;
};

}  // namespace reminders
