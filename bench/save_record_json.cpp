// Writes the stored text of one of the benchmarks' records to a file, for the app and the
// scripts: save_record_json SHAPE FILE (SHAPE 0, 1 or 10, see BenchShape; "10-few" is the ten
// times record with five consumables, whose list opens at once; "50k-tests" is record 0 with
// 5,000 water tests in each of its ten tanks, "50k-none" the same record with no tests).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/save_record_generator.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: save_record_json 0|1|10|10-few|50k-tests|50k-none FILE\n");
        return 2;
    }
    const std::string which = argv[1];
    SaveRecordShape shape = BenchShape(std::atoi(argv[1]));
    if (which == "10-few") shape.consumables = 5;
    if (which == "50k-tests") shape.testsPerTank = kTestsPerTankFor50k;
    if (which == "50k-none") shape.testsPerTank = 0;
    const std::string json = MakeHeavySaveRecordJson(shape);
    std::FILE* out = std::fopen(argv[2], "wb");
    if (!out || std::fwrite(json.data(), 1, json.size(), out) != json.size() || std::fclose(out)) {
        std::fprintf(stderr, "save_record_json: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
