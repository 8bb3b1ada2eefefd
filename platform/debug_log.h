#pragma once
// Where the debug log's lines go: a file in the data folder, stderr in headless runs, and a
// test's sink. Lines are logged with core::Log. The file is
// written on a thread of its own, so that logging costs the caller only a copy of the line; it
// is created readable by the user alone and kept to two files of at most `limit` bytes each:
// when the file would grow past it, it becomes PATH.1 (replacing the older one) and a new file
// begins.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/log.h"

namespace platform {

inline constexpr std::size_t kLogFileLimit = 10 * 1024 * 1024;

// Empty: no file. Lines logged before the call are written to the file they were logged for.
void SetLogFile(const std::string& path, std::size_t limit = kLogFileLimit);
void SetLogToStderr(bool on);
// An extra receiver of every line, called on the logging thread (tests read what was logged);
// nullptr removes it.
void SetLogSink(std::function<void(std::string_view)> sink);
// Waits until every line logged so far is in the file.
void FlushLog();

}  // namespace platform
