#pragma once
// The water before a loss, in plain C++: the tank a dead creature stood in, the readings of
// that tank in the days before its death, and the list of every loss with the number of
// readings that lay outside their band.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "records/local_data.h"
#include "store/water_limits.h"

namespace losses {

// How far back from the death the readings go: from that many days before it up to the
// death, both ends included.
inline constexpr int kDaysBefore = 14;

// The tank that holds a placement of the creature: the first such tank in the store's order
// (a creature may be placed in several); null when none does.
std::shared_ptr<Data_Aquarium> TankOf(const LocalData& data, std::int64_t creatureId);

// One measured reading of an active parameter.
struct LossReading {
    std::int64_t when = 0;  // the test's date
    std::string name;       // the parameter's name
    water::Reading reading;
    bool outOfBand = false;
};
// The measured readings of tank's active parameters dated within kDaysBefore days before
// deadTime: newest test first, and in the parameter order within a test.
std::vector<LossReading> ReadingsBefore(const Data_Aquarium& tank, std::int64_t deadTime);

// One loss: the dead creature, its tank (null when it stood in none) and how many of the
// readings before its death lay outside their band.
struct LossRow {
    std::shared_ptr<Data_Creature> creature;
    std::shared_ptr<Data_Aquarium> tank;
    int outOfBand = 0;
};
// Every dead creature, newest death first (equal deaths in the store's order).
std::vector<LossRow> LossRows(const LocalData& data);

}  // namespace losses
