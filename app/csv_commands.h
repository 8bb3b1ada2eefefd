#pragma once
// The CSV tools on the save record of the data folder:
//   export-csv DIR    the five tables of the record into DIR (made when missing)
//   import-csv FILE   the water tests of FILE added to the tanks of their names, all or nothing
// Each returns the exit status and writes its complaints to stderr.
#include <QStringList>

#include "platform/pref_store.h"

namespace app {

int ExportCsvCommand(platform::PrefStore& store, const QStringList& args);
int ImportCsvCommand(platform::PrefStore& store, const QStringList& args);

}  // namespace app
