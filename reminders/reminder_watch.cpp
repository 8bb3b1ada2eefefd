/*
 * Checks for due reminders while the app runs and carries out the action picked on a notice.
 * Update is the frequent step that decides when a Check is needed. Check merges the marks of the
 * file with those kept in memory, lets RaiseDue show the notices and stores the result. Answers
 * come back through the notifier's onAction callback into Act, which parses the item's key and
 * then either stores a snooze or marks the item done and refreshes the visible panels.
 */
#include "reminders/reminder_watch.h"

#include <QMetaObject>
#include <QPointer>
#include <algorithm>
#include <charconv>

#include "platform/debug_log.h"
#include "platform/notifier.h"
#include "core/tick.h"
#include "reminders/done.h"
#include "reminders/marks.h"
#include "reminders/notices.h"
#include "shell/navigation.h"
#include "store/data_center.h"

namespace reminders {

namespace {

// "consumable:ID" or "maintenance:ID", as DueItem::Key writes it.
std::optional<std::pair<Kind, std::int64_t>> ParseKey(const std::string& key) {
    const std::size_t colon = key.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const std::string kind = key.substr(0, colon);
    std::int64_t id = 0;
    const char* first = key.data() + colon + 1;
    const char* last = key.data() + key.size();
    const auto [ptr, ec] = std::from_chars(first, last, id);
    // Digits must reach the end of the key: "consumable:" fails with an error code,
    // "consumable:12x" because ptr stops at the x.
    if (ec != std::errc() || ptr != last) return std::nullopt;
    if (kind == "consumable") return std::pair(Kind::Consumable, id);
    if (kind == "maintenance") return std::pair(Kind::Maintenance, id);
    return std::nullopt;
}

// The panels that show consumables or tanks, rebuilt when shown.
void RefreshShownPanels() {
    for (enum_UI id : {enum_UI::UI_main, enum_UI::UI_Consumables, enum_UI::UI_Aquarium}) {
        UI_Base* panel = shell::Panel(id);
        if (!panel || !panel->isVisible()) continue;
        // Called by name through the meta-object, so RefreshUI has to stay a slot or invokable
        // method; renaming it in a panel still compiles but the refresh no longer happens.
        QMetaObject::invokeMethod(panel, "RefreshUI");
        // The tank screen's overview stands over its list.
        if (auto* overview = panel->property("UI_InfoUI").value<QWidget*>();
            overview && overview->isVisible())
            QMetaObject::invokeMethod(overview, "RefreshUI");
    }
}

}  // namespace

ReminderWatch::ReminderWatch(QWidget* parent) : engine::Behaviour(parent) {
    setObjectName(QStringLiteral("Reminders"));
    setFixedSize(0, 0);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The notifier keeps the callback, so it holds a QPointer, which turns null once the widget is
    // destroyed, rather than a bare this.
    QPointer<ReminderWatch> self(this);
    platform::Notifications().onAction = [self](const std::string& key, const std::string& action) {
        if (self) self->Act(key, action);
    };
}

ReminderWatch::~ReminderWatch() { platform::Notifications().onAction = nullptr; }

void ReminderWatch::Update() {
    // The registry exists once the start-up has loaded the save record.
    if (!shell::Panel(enum_UI::UI_main)) return;
    const std::int64_t now = TickNow();
    // Again a minute later, and at once when the clock was set back.
    if (lastCheck_ && now >= *lastCheck_ && now - *lastCheck_ < kTicksPerMinute) return;
    Check(now);
}

void ReminderWatch::Check(std::int64_t now) {
    // Set here and not in Update, so a direct call of Check also puts off the next timed one.
    lastCheck_ = now;
    // Read each time: the `remind` command may have notified since.
    const std::string path = NotifiedPath();
    const Marks stored = LoadNotified(path);
    Marks notified = stored;
    // A key the file lacks starts at 0 and takes this run's stamp; where both have one, the later
    // wins.
    for (const auto& [key, when] : notified_) notified[key] = std::max(notified[key], when);
    RaiseDue(Data_Center::Instance().GetSaveData(), now, LoadSnoozes(platform::Prefs()), notified,
             true);
    // RaiseDue has already dropped the marks of other days, so this map does not grow from day to
    // day.
    notified_ = notified;
    // The order counts: the save is tried at each check that changed the marks, and only the log
    // line is held back after the first failure.
    if (notified != stored && !SaveNotified(path, notified) && !toldUnwritable_) {
        toldUnwritable_ = true;
        core::Log("Reminders: cannot write " + path + "; this run remembers what it notified");
    }
}

void ReminderWatch::Act(const std::string& key, const std::string& action) {
    const auto item = ParseKey(key);
    if (!item) return;
    const std::int64_t now = TickNow();
    core::Log("Reminders: " + action + " " + key);
    if (action == kSnoozeAction) {
        Marks snoozes = LoadSnoozes(platform::Prefs());
        Marks unused;
        DropOld(snoozes, unused, now);  // snoozes that ended go with this write
        // Counted from now and replacing any earlier end, so snoozing twice does not add up to two
        // days.
        snoozes[key] = now + kSnoozeTicks;
        SaveSnoozes(platform::Prefs(), snoozes);
        return;
    }
    if (action != kDoneAction) return;
    Data_Center& store = Data_Center::Instance();
    if (item->first == Kind::Consumable) {
        auto& list = store.GetConsumableList();
        const auto it = std::find_if(list.begin(), list.end(),
                                     [&](const auto& c) { return c && c->nID == item->second; });
        // The consumable may have been deleted while its notice was still standing; then nothing
        // changes and no panel is refreshed.
        if (it == list.end()) return;
        DoneConsumable(*it, now);
    } else if (!DoneMaintenance(store.GetAquarium(item->second), now)) {
        return;
    }
    RefreshShownPanels();
}

}  // namespace reminders
