#pragma once
// The notice of a due item, in the user's language, and raising the notices that are due now.
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/notifier.h"
#include "records/enums.h"
#include "records/local_data.h"
#include "reminders/due_rules.h"

namespace reminders {

// The actions a notice offers.
inline constexpr const char* kDoneAction = "done";
inline constexpr const char* kSnoozeAction = "snooze";

// The texts of the notices in one language, looked up once for a whole check.
struct NoticeTexts {
    QString maintenance;  // "Maintenance: {0}"
    QString dueToday;
    QString oneDay;
    QString days;  // "{0} days overdue"
    std::string done;
    std::string snooze;
};
NoticeTexts TextsOf(enum_Language language);

// The title names the item (a tank's maintenance by the tank's name), the body how long it is
// overdue; withActions adds Done and Snooze one day.
platform::Notice NoticeOf(const DueItem& item, const NoticeTexts& texts, bool withActions);

// The item as one line of the `remind` command and of the debug log: the consumable's name, or
// "maintenance" and the tank's name. Tabs and line breaks in names become blanks, so that a line
// stays one line of three columns.
std::string NameColumn(const DueItem& item);
std::string TankColumn(const DueItem& item);

// The language notices speak: the record's choice, else the device's.
enum_Language NoticeLanguage(const LocalData& data);

// Raises a notice for each due item of data that gets one at now (DueItems, then ToNotify with
// the snoozes and the notified days), writes "notify: NAME" to the debug log for each, marks
// them notified today in notified (old marks dropped) and returns them.
std::vector<DueItem> RaiseDue(const LocalData& data, std::int64_t now, const Marks& snoozes,
                              Marks& notified, bool withActions);

}  // namespace reminders
