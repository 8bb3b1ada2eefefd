#pragma once
// The CSV export and the water-test import as files, shared by the settings screen and the
// command line: the tables written into a folder, a file read as UTF-8 text.
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "records/local_data.h"

namespace account {

// Writes the five tables of the record into folder, making it when it is missing. Each file is
// written beside and renamed into place, so it is whole or untouched. Empty on success, else
// what went wrong.
QString WriteCsvTables(const QString& folder, const LocalData& record, std::int64_t now);

// The file's bytes as UTF-8 text; nothing, with the reason, when it cannot be read or is not
// UTF-8 text.
std::optional<std::string> ReadUtf8File(const QString& path, QString* reason);

}  // namespace account
