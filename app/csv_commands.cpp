/*
 * Moves tables out of the save record and water tests into it. Both commands check their argument
 * count, then work on a copy of the whole record parsed from the store; import writes that whole
 * copy back under the same key. Wrong usage ends with status 2, other failures with 1.
 */
#include "app/csv_commands.h"

#include <cstdio>

#include "app/prefs_commands.h"
#include "core/tick.h"
#include "records/stored_form.h"
#include "screens/account/csv_files.h"
#include "store/csv_water_tests.h"

namespace app {

namespace {

int Fail(const QString& text, int status = 1) {
    std::fprintf(stderr, "reefledger: %s\n", text.toUtf8().constData());
    return status;
}

// The save record of the store; nothing, with the reason, when there is none or it does not read.
std::optional<LocalData> LoadRecord(platform::PrefStore& store, QString* reason) {
    if (!store.HasKey(kSaveRecordKey)) {
        *reason = "there is no save record in this data folder";
        return std::nullopt;
    }
    LocalData record;
    const ReadResult read = FromJson(store.GetString(kSaveRecordKey), record);
    if (!read.ok()) {
        *reason = "the save record does not read: " + QString::fromStdString(read.error);
        return std::nullopt;
    }
    return record;
}

}  // namespace

int ExportCsvCommand(platform::PrefStore& store, const QStringList& args) {
    if (args.size() != 1) return Fail("usage: reefledger export-csv DIR", 2);
    QString reason;
    const auto record = LoadRecord(store, &reason);
    if (!record) return Fail(reason);
    // The returned text is the complaint; an empty one means that the tables were written.
    reason = account::WriteCsvTables(args[0], *record, TickNow());
    return reason.isEmpty() ? 0 : Fail(reason);
}

int ImportCsvCommand(platform::PrefStore& store, const QStringList& args) {
    if (args.size() != 1) return Fail("usage: reefledger import-csv FILE", 2);
    QString reason;
    const auto text = account::ReadUtf8File(args[0], &reason);
    if (!text) return Fail(reason);
    auto record = LoadRecord(store, &reason);
    if (!record) return Fail(reason);
    const csv::WaterTestPlan plan = csv::PlanWaterTests(*text, record->AquariumList);
    // The plan is complete before the record is changed, so an error in it leaves the store as it
    // was.
    if (!plan.ok()) {
        std::fprintf(stderr, "%s\n", plan.error.c_str());
        return 1;
    }
    // When every test was skipped the store isn't written, and the command still succeeds with "0
    // added".
    if (!plan.added.empty()) {
        // Nothing calls this object: it works by being alive, so it has to be made before the
        // tests are added and outlast that call.
        const ClockReadingBatch identities;  // distinct identities for tests made at once
        csv::AddPlannedTests(plan, record->AquariumList);
        store.SetString(kSaveRecordKey, ToJson(*record));
        // The counts are printed only once the change has been flushed.
        if (!store.Flush())
            return Fail("the preference store could not write the change (see debug.log)");
    }
    std::printf("%zu added, %d skipped\n", plan.added.size(), plan.skipped);
    return 0;
}

}  // namespace app
