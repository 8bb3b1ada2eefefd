#pragma once
// Done in one press: a consumable's interval starts again now, a tank's maintenance is logged as
// done now. Each saves at once and gives back the way to undo it.
#include <cstdint>
#include <functional>
#include <memory>

#include "records/data_aquarium.h"
#include "records/data_consumables.h"

namespace reminders {

// Puts a record back as it was before a Done, and saves; does nothing once the record is gone
// (deleted, or replaced by a restore).
using Undo = std::function<void()>;

// Sets the consumable's start to now and saves.
Undo DoneConsumable(const std::shared_ptr<Data_Consumables>& consumable, std::int64_t now);

// Adds a maintenance entry dated now to the tank that repeats its newest entry (the work done,
// the share, the texts and the interval) with an empty, hidden note; sorts the log, saves and
// sends the usage-log event "aquarium_maintenance". An empty Undo, with nothing changed, when the
// tank has no entry to repeat.
Undo DoneMaintenance(const std::shared_ptr<Data_Aquarium>& tank, std::int64_t now);

}  // namespace reminders
