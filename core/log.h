#pragma once
// The one debug log's entry point. Lines are plain text; where they go (a file, stderr, a test's
// list) is up to the receiver that the platform layer installs, so that code below it can log
// without knowing. A line longer than kLogLineLimit bytes is cut to that size, with a marker that
// gives its full length: a line holding a whole save record costs neither a frame nor the disk.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace core {

inline constexpr std::size_t kLogLineLimit = 64 * 1024;

void Log(std::string_view line);
// The line head followed by text, joined only as far as the limit allows, so that a caller
// need not copy a long text to put a head before it.
void Log(std::string_view head, std::string_view text);

// The same for a text of textSize bytes of which only the start is given (at least
// kLogLineLimit bytes of it, or all): a text in pieces need not be joined to be logged.
void Log(std::string_view head, std::string_view textStart, std::size_t textSize);

// The line as it is logged: itself, or its cut form.
std::string LogLineOf(std::string_view head, std::string_view text);
std::string LogLineOf(std::string_view head, std::string_view textStart, std::size_t textSize);

// Receives every line, on the thread that logged it; nullptr: lines go nowhere.
using LogReceiver = std::function<void(std::string_view line)>;
void SetLogReceiver(LogReceiver receiver);

}  // namespace core
