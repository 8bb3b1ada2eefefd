#pragma once
// When a reminder is due, in plain C++: the consumables and tanks whose interval has run out,
// the marks kept between runs (the day an item was last notified, a snooze), and which due
// items get a notification now.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "records/local_data.h"

namespace reminders {

enum class Kind { Consumable, Maintenance };

struct DueItem {
    Kind kind = Kind::Consumable;
    std::int64_t id = 0;  // the consumable's nID, or the tank's
    std::string name;     // the consumable's name; for a tank, the tank's name
    int overdueDays = 0;  // whole days past the due day, 0 on the due day itself
    // The item's mark name: "consumable:ID" or "maintenance:ID".
    std::string Key() const;
};

// Days before an interval that started at start runs out; negative once it has. Wide enough for
// any interval and any date.
std::int64_t DaysLeft(int wakeDays, std::int64_t start, std::int64_t now);

// Every consumable and every tank whose days left are 0 or fewer at now, most overdue first,
// ties by name (consumables before tanks of the same name). A tank counts from its newest
// maintenance entry; one without an entry, or whose newest entry is dated ahead, is not due.
std::vector<DueItem> DueItems(const LocalData& data, std::int64_t now);

// Marks by item key: a tick stamp each (a snooze's end, or a moment of the day an item was
// notified). Stored as text, one "KEY TICKS" a line; lines that do not read are skipped.
using Marks = std::map<std::string, std::int64_t>;
std::string FormatMarks(const Marks& marks);
Marks ParseMarks(std::string_view text);

// The local calendar day of a stamp.
std::int64_t DayOf(std::int64_t ticks);

// The due items that get a notification at now: not snoozed past now, and not notified
// already on now's day. Kept in due's order.
std::vector<DueItem> ToNotify(const std::vector<DueItem>& due, const Marks& snoozes,
                              const Marks& notified, std::int64_t now);

// Drops the marks that no longer matter at now: snoozes that have ended, notifications of an
// earlier day. Keeps the stored texts from growing with every item ever due.
void DropOld(Marks& snoozes, Marks& notified, std::int64_t now);

// How long a snooze from a notification lasts.
inline constexpr std::int64_t kSnoozeTicks = 864'000'000'000;  // one day

}  // namespace reminders
