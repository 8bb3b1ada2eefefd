#pragma once
// The stored form's fast reading. A text just as the writer makes it (compact, every key of every
// record present once and in declared order, each value of its field's kind, valid UTF-8) is
// read in one pass over its bytes, with no general JSON parser and no index of its structure.
// Any other text is declined and read by the lenient reader, which reads a text in the written
// form to the same record: which reader reads a text changes how fast it is read, never what is
// read. Under checking (see StoredFormCache::Checking) every fast reading is compared with the
// lenient one.
#include <cstddef>
#include <string_view>

#include "records/local_data.h"
#include "records/stored_form.h"

namespace stored_form {

// True when text is in the written form: out then holds the record read, holdsPassword whether
// its password field holds anything, and lists (when given) where the entries of its lists of
// records lie in text, as FromJson gives them. False for any other text, with out as it was.
bool ReadWrittenForm(std::string_view text, LocalData& out, bool& holdsPassword,
                     ListTexts* lists = nullptr);

// The lenient reading alone, which FromJson uses for a text that is not in the written form.
ReadResult ReadLenient(std::string_view text, LocalData& out, std::size_t readableAfterEnd = 0,
                       ListTexts* lists = nullptr);

}  // namespace stored_form
