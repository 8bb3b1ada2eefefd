#pragma once
// The one debug log: plain text lines, in a file in the data folder, also on stderr when
// headless. Plain C++.
#include <functional>
#include <string>
#include <string_view>

namespace platform {

void Log(std::string_view line);
void SetLogFile(const std::string& path);  // empty: no file
void SetLogToStderr(bool on);
// An extra receiver of every line (tests read what was logged); nullptr removes it.
void SetLogSink(std::function<void(std::string_view)> sink);

}  // namespace platform
