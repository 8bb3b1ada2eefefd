#pragma once
// The stored JSON form of the records: compact, keys in declared order, every field written,
// 64-bit integers exact, floats in the shortest form that reads back to the same 32-bit value,
// texts as UTF-8 with the standard escapes. Reading is lenient: each record starts from its
// constructor's values (a placement from zeros), every known key present overwrites its field,
// a list present replaces the list whole, unknown keys are ignored, and a value of the wrong
// kind leaves its field as constructed (in a list of numbers it reads as 0, so positions keep
// their meaning; in a list of records an entry that is not an object is dropped). Bytes that
// are not UTF-8 read and write as U+FFFD rather than making the whole record unreadable.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "records/data_msg.h"
#include "records/local_data.h"

enum class ReadStatus {
    Ok,             // a record was read
    Empty,          // the text was empty or only blanks: no record
    NotJson,        // the text is not JSON; error holds the parser's message
    NotSaveRecord,  // JSON, but not an object
};

struct ReadResult {
    ReadStatus status = ReadStatus::Ok;
    std::string error;
    // On Ok: some key of the text that reads as "strPassword" (spelled with escapes, given
    // twice, or where no record field reads it) holds anything but the empty text, so the text
    // itself holds a password even when the record read does not.
    bool holdsPassword = false;
    bool ok() const { return status == ReadStatus::Ok; }
};

std::string ToJson(const LocalData& record);
std::string ToJson(const Data_Msg& record);

// Where the entries of a record's lists of records lie in the text it was read from: list by list
// in the order the record declares its lists, one view into the text for each entry.
struct ListTexts {
    std::vector<std::vector<std::string_view>> lists;
};

// On Ok, out holds the record read; otherwise out is left as it was. readableAfterEnd: how many
// bytes after the text's end may be read (a string's spare capacity); with enough of them the
// text is parsed where it lies instead of being copied first. lists, when given, is filled on Ok
// when the text is in the compact form that ToJson writes, and left empty otherwise.
ReadResult FromJson(std::string_view text, LocalData& out, std::size_t readableAfterEnd = 0,
                    ListTexts* lists = nullptr);
ReadResult FromJson(std::string_view text, Data_Msg& out);

// The text with every invalid UTF-8 sequence replaced by U+FFFD; the text itself when valid.
std::string ValidUtf8(std::string_view text);
