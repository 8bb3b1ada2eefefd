#pragma once
// A heavy user's save record for benchmarks: thousands of creatures and equipment items with
// notes, tanks with hundreds of water tests and maintenance entries, Chinese and escaped text.
// The same shape always gives the same record (no clock, a fixed pseudo-random sequence).
#include <string>

#include "records/local_data.h"

struct SaveRecordShape {
    int creatures = 2000;
    int notesPerCreature = 1;
    int equipment = 1000;
    int notesPerItem = 1;
    int tanks = 10;
    int testsPerTank = 500;
    int placementsPerTank = 60;
    int maintenanceEntries = 2000;  // spread over the tanks
    int consumables = 100;
};

LocalData MakeHeavySaveRecord(const SaveRecordShape& shape = {});
// The stored JSON text of MakeHeavySaveRecord(shape), about 2 MB for the default shape.
std::string MakeHeavySaveRecordJson(const SaveRecordShape& shape = {});
