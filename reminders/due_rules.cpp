/*
 * Works out which consumables and tanks are due and which of them still get a notification, from
 * plain values and without touching files or the screen. DueItems turns the save data into a
 * sorted list, and ToNotify filters that list by two mark maps keyed with DueItem::Key. DropOld
 * trims those maps by the same comparisons, so trimming before filtering does not change the
 * outcome. FormatMarks and ParseMarks carry a map to text and back, which works as long as keys
 * hold no blank or line break.
 */
#include "reminders/due_rules.h"

#include <algorithm>
#include <charconv>
#include <tuple>

#include "core/tick.h"

namespace reminders {

std::string DueItem::Key() const {
    return (kind == Kind::Consumable ? "consumable:" : "maintenance:") + std::to_string(id);
}

std::int64_t DaysLeft(int wakeDays, std::int64_t start, std::int64_t now) {
    // With wakeDays 7 and a DayCount of 9 the result is -2: two days overdue.
    return static_cast<std::int64_t>(wakeDays) - DayCount(now, start);
}

namespace {

int Overdue(std::int64_t left) {
    // Capped before the cast, since a stamp far in the past can give more days than an int holds.
    return static_cast<int>(std::min<std::int64_t>(-left, 1'000'000'000));
}

// The newest entry of a log, without sorting it: the first of the latest date, as the sorted
// log would put it first.
const Data_Aquarium_Maintenance* Newest(const Data_Aquarium& tank) {
    const Data_Aquarium_Maintenance* newest = nullptr;
    for (const auto& entry : tank.MaintenancesList) {
        // The strict comparison keeps the earlier entry of the list when two share a date.
        if (entry && (!newest || entry->CreateTime > newest->CreateTime)) newest = entry.get();
    }
    return newest;
}

}  // namespace

std::vector<DueItem> DueItems(const LocalData& data, std::int64_t now) {
    std::vector<DueItem> due;
    for (const auto& c : data.ConsumablesList) {
        if (!c) continue;
        const std::int64_t left = DaysLeft(c->nWakeDay, c->CreateTime, now);
        if (left <= 0) due.push_back({Kind::Consumable, c->nID, c->strName, Overdue(left)});
    }
    for (const auto& tank : data.AquariumList) {
        if (!tank) continue;
        const Data_Aquarium_Maintenance* newest = Newest(*tank);
        // Only the newest entry is asked: when it is dated ahead, an older entry whose interval
        // has run out does not make the tank due.
        if (!newest || newest->CreateTime > now) continue;
        const std::int64_t left = DaysLeft(newest->nWakeDay, newest->CreateTime, now);
        if (left <= 0) due.push_back({Kind::Maintenance, tank->nID, tank->strName, Overdue(left)});
    }
    // Stable, so items equal in days, name and kind keep the order of the save data.
    std::stable_sort(due.begin(), due.end(), [](const DueItem& a, const DueItem& b) {
        if (a.overdueDays != b.overdueDays) return a.overdueDays > b.overdueDays;
        return std::tie(a.name, a.kind) < std::tie(b.name, b.kind);
    });
    return due;
}

std::string FormatMarks(const Marks& marks) {
    std::string text;
    for (const auto& [key, ticks] : marks) text += key + ' ' + std::to_string(ticks) + '\n';
    return text;
}

Marks ParseMarks(std::string_view text) {
    Marks marks;
    while (!text.empty()) {
        // Without a line break find gives npos, which becomes the text's size, so an unfinished
        // last line is read too.
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        // For the last line "a 5" end is 3 and so is the size: 3 characters go, as removing 4
        // would be undefined.
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::size_t space = line.find(' ');
        if (space == 0 || space == std::string_view::npos) continue;
        const std::string_view number = line.substr(space + 1);
        std::int64_t ticks = 0;
        const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), ticks);
        // The number must fill the rest of the line: "consumable:4 12x" is skipped, not read as
        // 12.
        if (ec != std::errc() || ptr != number.data() + number.size()) continue;
        // When a key comes twice, the later line wins.
        marks[std::string(line.substr(0, space))] = ticks;
    }
    return marks;
}

// With D ticks a day, -1 gives -((1 + D - 1) / D) = -1 and -D gives -1 as well; plain division
// would put -1 on day 0, together with the first day after the epoch.
std::int64_t DayOf(std::int64_t ticks) {
    // Rounded down, so that a stamp before the epoch still falls on its own day.
    return ticks >= 0 ? ticks / kTicksPerDay : -((-ticks + kTicksPerDay - 1) / kTicksPerDay);
}

std::vector<DueItem> ToNotify(const std::vector<DueItem>& due, const Marks& snoozes,
                              const Marks& notified, std::int64_t now) {
    std::vector<DueItem> result;
    for (const DueItem& item : due) {
        const std::string key = item.Key();
        // A snooze that ends exactly at now no longer holds the item back.
        if (auto s = snoozes.find(key); s != snoozes.end() && s->second > now) continue;
        if (auto n = notified.find(key); n != notified.end() && DayOf(n->second) == DayOf(now))
            continue;
        result.push_back(item);
    }
    return result;
}

void DropOld(Marks& snoozes, Marks& notified, std::int64_t now) {
    std::erase_if(snoozes, [now](const auto& mark) { return mark.second <= now; });
    std::erase_if(notified, [now](const auto& mark) { return DayOf(mark.second) != DayOf(now); });
}

}  // namespace reminders
