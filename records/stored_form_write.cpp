// The stored form's whole-record write.
#include <simdjson.h>

#include "records/stored_form.h"
#include "records/stored_form_sizes.h"
#include "records/stored_form_writer.h"

namespace {

using namespace stored_form;

template <class T>
std::string WriteRecord(const T& record) {
    // Sized from the last text written or read, so the buffer rarely grows.
    std::size_t& expected = stored_form::ExpectedSize();
    Writer writer(false, expected);
    WriteValue(writer, record);
    // Texts are almost always valid UTF-8: check the whole output once, and write again with
    // repaired texts only when needed, since invalid bytes would make every reader refuse the
    // whole record.
    const std::string_view text = writer.View();
    expected = text.size();
    if (simdjson::validate_utf8(text.data(), text.size())) return writer.Take();
    Writer repaired(true, expected);
    WriteValue(repaired, record);
    return repaired.Take();
}

}  // namespace

std::string ToJson(const LocalData& record) { return WriteRecord(record); }
std::string ToJson(const Data_Msg& record) { return WriteRecord(record); }
