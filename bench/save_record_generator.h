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

// The benchmarks' records: 0 about 2 MB (250 tests a tank, 1,000 maintenance entries), 1 about
// 2.9 MB (500 tests a tank, 2,000 maintenance entries), 10 record 0 at ten times its size (about
// 22 MB: ten times the creatures, items, tests, maintenance entries and consumables).
SaveRecordShape BenchShape(int which);
// Record 0's ten tanks hold 50,000 water tests with this many each (the CSV benchmarks).
inline constexpr int kTestsPerTankFor50k = 5000;

LocalData MakeHeavySaveRecord(const SaveRecordShape& shape = {});
// The stored JSON text of MakeHeavySaveRecord(shape), about 2 MB for the default shape.
std::string MakeHeavySaveRecordJson(const SaveRecordShape& shape = {});
