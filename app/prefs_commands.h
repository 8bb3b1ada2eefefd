#pragma once
// The command-line tools on the preference store of the data folder:
//   prefs list | get KEY | set KEY VALUE|@FILE | delete KEY
//   export FILE   the save record's JSON as stored, into FILE
//   import FILE   FILE's JSON as the save record
// Each returns the exit status and writes its complaints to stderr.
#include <QStringList>

#include "platform/pref_store.h"

namespace app {

// The preference key of the save record.
inline constexpr const char* kSaveRecordKey = "userdata_1";

int PrefsCommand(platform::PrefStore& store, const QStringList& args);
int ExportCommand(platform::PrefStore& store, const QStringList& args);
int ImportCommand(platform::PrefStore& store, const QStringList& args);

}  // namespace app
