/*
 * Writes a table into one growing string and reads such text back into records. The writer adds
 * the commas, quotes and line ends itself, so a caller gives Field plain values and closes each
 * row with EndRow. ReadTable settles the separator from the first line, then walks the text once
 * with a single index. It stops at the first quoting error, and records read before it stay in the
 * outcome, so error must be checked before records are used.
 */
#include "store/csv_text.h"

#include <algorithm>

namespace csv {

TableWriter::TableWriter(const std::vector<std::string_view>& header) {
    text_ = kByteOrderMark;
    for (std::string_view name : header) Field(name);
    EndRow();
}

TableWriter& TableWriter::Field(std::string_view text) {
    if (rowStarted_) text_ += ',';
    rowStarted_ = true;
    // Quotes inside the value are doubled, so 5" pipe is written as "5"" pipe".
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        text_ += text;
        return *this;
    }
    text_ += '"';
    for (char c : text) {
        if (c == '"') text_ += '"';
        text_ += c;
    }
    text_ += '"';
    return *this;
}

void TableWriter::EndRow() {
    text_ += "\r\n";
    rowStarted_ = false;
}

namespace {

char SeparatorOf(std::string_view text) {
    int commas = 0;
    int semicolons = 0;
    bool quoted = false;
    // A doubled quote flips quoted twice and so changes nothing. For tank;date;"a,b" the count is
    // two semicolons and no comma, which gives ';'; a tie gives the comma.
    for (char c : text) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\n' || c == '\r') break;
        if (c == ',') ++commas;
        if (c == ';') ++semicolons;
    }
    return semicolons > commas ? ';' : ',';
}

bool AllEmpty(const std::vector<std::string>& fields) {
    return std::all_of(fields.begin(), fields.end(),
                       [](const std::string& f) { return f.empty(); });
}

}  // namespace

ReadOutcome ReadTable(std::string_view text) {
    ReadOutcome out;
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    out.separator = SeparatorOf(text);
    const char sep = out.separator;

    // Counts physical lines, line breaks inside quoted fields included, so that errors name the
    // line an editor shows.
    int line = 1;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        Record record;
        record.line = line;
        std::string field;
        bool endOfRecord = false;
        // Each turn reads one field and then whatever ended it. Text that stops right after a
        // separator still gets its last, empty field: "a," gives "a" and "".
        while (!endOfRecord) {
            field.clear();
            if (i < n && text[i] == '"') {
                // A quoted field: up to the quote that is not doubled; line breaks are its own.
                const int opened = line;
                ++i;
                bool closed = false;
                while (i < n) {
                    const char c = text[i++];
                    if (c == '"') {
                        if (i < n && text[i] == '"') {
                            field += '"';
                            ++i;
                            continue;
                        }
                        closed = true;
                        break;
                    }
                    if (c == '\n') ++line;
                    field += c;
                }
                // The missing quote has swallowed the text to its end, so the line where the field
                // opened is the useful one to report.
                if (!closed) {
                    out.error = "a quoted field is not closed";
                    out.errorLine = opened;
                    return out;
                }
                if (i < n && text[i] != sep && text[i] != '\r' && text[i] != '\n') {
                    out.error = "text after the closing quote of a field";
                    out.errorLine = line;
                    return out;
                }
            } else {
                // A quote that does not start the field is plain text here.
                while (i < n && text[i] != sep && text[i] != '\r' && text[i] != '\n')
                    field += text[i++];
            }
            record.fields.push_back(field);
            if (i >= n) {
                endOfRecord = true;
            } else if (text[i] == sep) {
                ++i;
            } else {
                // CRLF, LF, or a lone CR as the line end.
                if (text[i] == '\r') ++i;
                if (i < n && text[i] == '\n') ++i;
                ++line;
                endOfRecord = true;
            }
        }
        // A blank record is dropped only after line has moved on, so the records after it keep
        // their right numbers.
        if (!AllEmpty(record.fields)) out.records.push_back(std::move(record));
    }
    return out;
}

}  // namespace csv
