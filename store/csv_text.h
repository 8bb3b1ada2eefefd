#pragma once
// Comma-separated text as RFC 4180 has it, in plain C++: writing a table (UTF-8 with a
// byte-order mark, so that spreadsheets take the text as UTF-8; CRLF line ends; a field quoted
// when it holds the separator, a quote or a line break, its quotes doubled) and reading one
// back (with or without the mark, CRLF or LF, a comma or a semicolon between fields).
#include <string>
#include <string_view>
#include <vector>

namespace csv {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A table being written, row by row.
class TableWriter {
public:
    explicit TableWriter(const std::vector<std::string_view>& header);
    TableWriter& Field(std::string_view text);
    void EndRow();
    // The whole text; the writer is left empty.
    std::string Take() { return std::move(text_); }

private:
    std::string text_;
    bool rowStarted_ = false;
};

// One record of a table read: its fields and the physical line it starts on (from 1).
struct Record {
    int line = 0;
    std::vector<std::string> fields;
};

struct ReadOutcome {
    std::vector<Record> records;
    // Empty when the text read; else the reason, at errorLine.
    std::string error;
    int errorLine = 0;
    char separator = ',';
};

// Reads text as a table. The separator is the one of ',' and ';' that the first line holds more
// of outside quotes (a comma when neither). Lines that are empty, or hold only separators, are
// no record.
ReadOutcome ReadTable(std::string_view text);

}  // namespace csv
