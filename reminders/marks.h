#pragma once
// Where the reminders' marks live. Snoozes are a preference of their own (never part of the save
// record); the days items were notified are a small file of the data folder, which the app and
// the `remind` command both write, so that neither notifies an item twice on one day.
#include <string>

#include "platform/pref_store.h"
#include "reminders/due_rules.h"

namespace reminders {

inline constexpr const char* kSnoozeKey = "reminder_snoozes";

Marks LoadSnoozes(const platform::PrefStore& prefs);
void SaveSnoozes(platform::PrefStore& prefs, const Marks& snoozes);

// The file of the data folder that holds the notified days.
std::string NotifiedPath();
Marks LoadNotified(const std::string& path);
// Written beside and renamed into place; false when it cannot be.
bool SaveNotified(const std::string& path, const Marks& notified);

}  // namespace reminders
