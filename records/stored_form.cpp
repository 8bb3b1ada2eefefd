#include "records/stored_form.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/json_escape.h"
#include "core/tick.h"
#include "records/field_lists.h"
#include "records/json_number.h"

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// ---------------------------------------------------------------------------------------------
// Writer

// Appends to one growing buffer through a raw cursor: each write makes room first, which is one
// compare unless the buffer must grow, and then stores without further checks.
class Writer {
public:
    Writer(bool repairUtf8, std::size_t expected) : repairUtf8_(repairUtf8) {
        buf_.resize(expected + 4096);
        cur_ = buf_.data();
        end_ = cur_ + buf_.size();
    }

    std::string_view View() const { return {buf_.data(), Size()}; }
    std::string Take() {
        buf_.resize(Size());
        return std::move(buf_);
    }

    void Put(char c) {
        *Room(1) = c;
        ++cur_;
    }
    // A key text padded to kKeyRoom bytes: copied whole, which is one fixed-size move.
    static constexpr std::size_t kKeyRoom = 32;
    void PutPadded(const char* padded, std::size_t length) {
        std::memcpy(Room(kKeyRoom), padded, kKeyRoom);
        cur_ += length;
    }
    // Five bytes either way; what follows "true" overwrites the fifth.
    void Bool(bool v) {
        std::memcpy(Room(5), v ? "true" : "false", 5);
        cur_ += v ? 4 : 5;
    }
    template <class I>
    void Integer(I v) {
        char* p = Room(24);
        cur_ = std::to_chars(p, p + 24, v).ptr;
    }
    void Float(float v) { cur_ = AppendFloat(Room(40), v); }
    void Text(const std::string& v) {
        if (repairUtf8_)
            Escaped(ValidUtf8(v));
        else
            Escaped(v);
    }

private:
    std::size_t Size() const { return static_cast<std::size_t>(cur_ - buf_.data()); }

    // The cursor, with at least `more` bytes of room after it.
    char* Room(std::size_t more) {
        if (static_cast<std::size_t>(end_ - cur_) < more) Grow(more);
        return cur_;
    }
    [[gnu::noinline]] void Grow(std::size_t more) {
        const std::size_t size = Size();
        buf_.resize(std::max(buf_.size() * 2, size + more));
        cur_ = buf_.data() + size;
        end_ = buf_.data() + buf_.size();
    }

    void Escaped(std::string_view s) {
        char* p = Room(core::JsonEscapedBound(s.size()) + 2);
        *p++ = '"';
        p = core::WriteJsonEscaped(p, s);
        *p++ = '"';
        cur_ = p;
    }

    std::string buf_;
    char* cur_;
    char* end_;
    bool repairUtf8_;
};

void WriteValue(Writer& out, int v);
void WriteValue(Writer& out, std::int64_t v);
void WriteValue(Writer& out, bool v);
void WriteValue(Writer& out, float v);
void WriteValue(Writer& out, const std::string& v);
void WriteValue(Writer& out, enum_Language v);
template <class T>
void WriteValue(Writer& out, const std::shared_ptr<T>& v);
template <class E>
void WriteValue(Writer& out, const std::vector<E>& list);
template <StoredRecord T>
void WriteValue(Writer& out, const T& record);

void WriteValue(Writer& out, int v) { out.Integer(v); }
void WriteValue(Writer& out, std::int64_t v) { out.Integer(v); }
void WriteValue(Writer& out, enum_Language v) { out.Integer(static_cast<int>(v)); }
void WriteValue(Writer& out, bool v) { out.Bool(v); }
void WriteValue(Writer& out, float v) { out.Float(v); }
void WriteValue(Writer& out, const std::string& v) { out.Text(v); }

template <class T>
void WriteValue(Writer& out, const std::shared_ptr<T>& v) {
    WriteValue(out, *v);
}

template <class E>
void WriteValue(Writer& out, const std::vector<E>& list) {
    out.Put('[');
    bool first = true;
    for (const auto& entry : list) {
        if constexpr (IsSharedPtr<E>::value) {
            if (!entry) continue;  // an empty slot is no record
        }
        if (!first) out.Put(',');
        first = false;
        if constexpr (std::is_same_v<E, bool>)
            WriteValue(out, static_cast<bool>(entry));
        else
            WriteValue(out, entry);
    }
    out.Put(']');
}

// The key texts of a record type, `{"name":` for the first field and `,"name":` for the rest,
// each padded for Writer::PutPadded.
struct KeyText {
    char text[Writer::kKeyRoom] = {};
    std::size_t length = 0;
};

template <class T>
const auto& KeyTexts() {
    static const auto keys = std::apply(
        [](const auto&... field) {
            bool first = true;
            auto key = [&first](std::string_view name) {
                std::string k = first ? "{\"" : ",\"";
                first = false;
                k.append(name).append("\":");
                KeyText padded;
                std::memcpy(padded.text, k.data(), std::min(k.size(), Writer::kKeyRoom));
                padded.length = k.size();
                return padded;
            };
            return std::array<KeyText, sizeof...(field)>{key(field.name)...};
        },
        Fields<T>::list);
    return keys;
}

template <StoredRecord T>
void WriteValue(Writer& out, const T& record) {
    const auto& keys = KeyTexts<T>();
    std::size_t i = 0;
    std::apply(
        [&](const auto&... field) {
            ((out.PutPadded(keys[i].text, keys[i].length), ++i,
              WriteValue(out, record.*(field.member))),
             ...);
        },
        Fields<T>::list);
    out.Put('}');
}

template <class T>
std::string WriteRecord(const T& record) {
    // Sized from the last text written, so the buffer rarely grows.
    thread_local std::size_t expected = 0;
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

// ---------------------------------------------------------------------------------------------
// Lenient reader: a value of the wrong kind leaves the field as it was (ReadValue gives false).

// What one reading noticed on its way: whether a key that reads as the password field holds
// anything but the empty text, anywhere in the text (the record's own field, a key given twice
// or spelled with escapes, one inside a value the records do not read).
struct ReadNotes {
    bool password = false;
};
thread_local ReadNotes* notes = nullptr;

constexpr std::string_view kPasswordKey = "strPassword";

bool IsEmptyText(element e) {
    return e.type() == element_type::STRING && e.get_string().value_unsafe().empty();
}

void NoteKey(std::string_view key, element value) {
    if (key == kPasswordKey && !IsEmptyText(value)) notes->password = true;
}

// Looks through a value that the records do not read for password keys.
void NoteUnread(element e) {
    if (e.type() == element_type::OBJECT) {
        const simdjson::dom::object object = e.get_object().value_unsafe();
        for (auto [key, value] : object) {
            NoteKey(key, value);
            NoteUnread(value);
        }
    } else if (e.type() == element_type::ARRAY) {
        const simdjson::dom::array array = e.get_array().value_unsafe();
        for (element item : array) NoteUnread(item);
    }
}

bool ReadValue(element e, int& v);
bool ReadValue(element e, std::int64_t& v);
bool ReadValue(element e, bool& v);
bool ReadValue(element e, float& v);
bool ReadValue(element e, std::string& v);
bool ReadValue(element e, enum_Language& v);
template <class E>
bool ReadValue(element e, std::vector<E>& list);
template <StoredRecord T>
bool ReadValue(element e, T& record);

// An integer value of the text: exact for integer tokens, and accepted from a number token
// with a fraction only when it is a whole number within range.
template <class I>
bool ReadInteger(element e, I& v) {
    switch (e.type()) {
        case element_type::INT64: {
            const std::int64_t x = e.get_int64().value_unsafe();
            if (x < std::numeric_limits<I>::min() || x > std::numeric_limits<I>::max())
                return false;
            v = static_cast<I>(x);
            return true;
        }
        case element_type::DOUBLE: {
            const double d = e.get_double().value_unsafe();
            // The bounds are powers of two, exact as doubles.
            constexpr double lo = static_cast<double>(std::numeric_limits<I>::min());
            constexpr double hi = -lo;
            if (!(d >= lo && d < hi) || std::trunc(d) != d) return false;
            v = static_cast<I>(d);
            return true;
        }
        default:
            return false;  // UINT64 is above every signed range
    }
}

bool ReadValue(element e, int& v) { return ReadInteger(e, v); }
bool ReadValue(element e, std::int64_t& v) { return ReadInteger(e, v); }

bool ReadValue(element e, enum_Language& v) {
    int x;
    if (!ReadInteger(e, x)) return false;
    v = static_cast<enum_Language>(x);
    return true;
}

bool ReadValue(element e, bool& v) {
    if (e.type() != element_type::BOOL) return false;
    v = e.get_bool().value_unsafe();
    return true;
}

bool ReadValue(element e, float& v) {
    switch (e.type()) {
        case element_type::DOUBLE:
            v = static_cast<float>(e.get_double().value_unsafe());
            break;
        case element_type::INT64:
            v = static_cast<float>(e.get_int64().value_unsafe());
            break;
        case element_type::UINT64:
            v = static_cast<float>(e.get_uint64().value_unsafe());
            break;
        default:
            return false;
    }
    return true;
}

bool ReadValue(element e, std::string& v) {
    if (e.type() == element_type::NULL_VALUE) {  // an absent text is the empty text
        v.clear();
        return true;
    }
    if (e.type() != element_type::STRING) return false;
    v = e.get_string().value_unsafe();
    return true;
}

template <class E>
bool ReadValue(element e, std::vector<E>& list) {
    if (e.type() == element_type::NULL_VALUE) {  // an absent list is the empty list
        list.clear();
        return true;
    }
    if (e.type() != element_type::ARRAY) return false;
    const simdjson::dom::array array = e.get_array().value_unsafe();
    // The list read replaces the list whole; its storage is kept for the entries read.
    list.clear();
    list.reserve(array.size());
    for (element item : array) {
        if constexpr (StoredRecord<E>) {
            // An entry that is not a record is dropped; the others still read.
            if (item.type() != element_type::OBJECT) {
                NoteUnread(item);
                continue;
            }
            ReadValue(item, list.emplace_back(NewForReading<E>()));
        } else if constexpr (IsSharedPtr<E>::value) {
            using R = typename E::element_type;
            if (item.type() != element_type::OBJECT) {
                NoteUnread(item);
                continue;
            }
            ReadValue(item, *list.emplace_back(std::make_shared<R>(NewForReading<R>())));
        } else {
            // A number list keeps its positions: a value of the wrong kind reads as zero.
            E entry{};
            if (!ReadValue(item, entry)) NoteUnread(item);
            list.push_back(entry);
        }
    }
    return true;
}

template <class T>
using Setter = bool (*)(T&, element);

template <class T>
struct FieldReader {
    std::string_view name;
    Setter<T> set;
};

template <class T, std::size_t... I>
constexpr auto MakeReaders(std::index_sequence<I...>) {
    return std::array<FieldReader<T>, sizeof...(I)>{
        FieldReader<T>{std::get<I>(Fields<T>::list).name, [](T& record, element e) {
                           return ReadValue(e, record.*(std::get<I>(Fields<T>::list).member));
                       }}...};
}

template <class T>
constexpr auto kReaders =
    MakeReaders<T>(std::make_index_sequence<std::tuple_size_v<decltype(Fields<T>::list)>>{});

template <StoredRecord T>
bool ReadValue(element e, T& record) {
    if (e.type() != element_type::OBJECT) return false;
    const auto& readers = kReaders<T>;
    std::size_t next = 0;  // keys usually come in declared order
    const simdjson::dom::object object = e.get_object().value_unsafe();
    for (auto [key, value] : object) {
        NoteKey(key, value);
        std::size_t i = next < readers.size() && readers[next].name == key ? next : readers.size();
        if (i == readers.size())
            for (i = 0; i < readers.size() && readers[i].name != key; ++i) {
            }
        if (i == readers.size()) {  // a key that names no field
            NoteUnread(value);
            continue;
        }
        if (!readers[i].set(record, value)) NoteUnread(value);
        next = i + 1;
    }
    return true;
}

bool IsBlank(std::string_view text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    return true;
}

template <class T>
ReadResult ReadRecord(std::string_view text, std::size_t readableAfterEnd, T& out) {
    if (IsBlank(text)) return {ReadStatus::Empty, {}};
    thread_local simdjson::dom::parser parser;
    element root;
    // A text with room to read past its end is parsed where it is; any other is copied first.
    const bool copy = readableAfterEnd < simdjson::SIMDJSON_PADDING;
    auto error = parser.parse(text.data(), text.size(), copy).get(root);
    if (error == simdjson::UTF8_ERROR) {
        // Bytes that are not UTF-8 become U+FFFD rather than costing the whole record.
        const std::string repaired = ValidUtf8(text);
        error = parser.parse(repaired.data(), repaired.size()).get(root);
    }
    if (error) return {ReadStatus::NotJson, simdjson::error_message(error)};
    if (root.type() != element_type::OBJECT)
        return {ReadStatus::NotSaveRecord, "the text is JSON but not a record"};
    const ClockReadingBatch clockReadings;
    ReadNotes seen;
    notes = &seen;
    T record = NewForReading<T>();
    ReadValue(root, record);
    notes = nullptr;
    out = std::move(record);
    ReadResult result;
    result.holdsPassword = seen.password;
    return result;
}

}  // namespace

std::string ToJson(const LocalData& record) { return WriteRecord(record); }
std::string ToJson(const Data_Msg& record) { return WriteRecord(record); }

ReadResult FromJson(std::string_view text, LocalData& out, std::size_t readableAfterEnd) {
    return ReadRecord(text, readableAfterEnd, out);
}
ReadResult FromJson(std::string_view text, Data_Msg& out) { return ReadRecord(text, 0, out); }

std::string ValidUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        std::size_t len = 0;
        unsigned lo = 0x80, hi = 0xBF;  // allowed range of the second byte
        if (c < 0x80)
            len = 1;
        else if (c >= 0xC2 && c <= 0xDF)
            len = 2;
        else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0) lo = 0xA0;  // no overlong forms
            if (c == 0xED) hi = 0x9F;  // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
        }
        bool ok = len != 0 && i + len <= n;
        for (std::size_t k = 1; ok && k < len; ++k) {
            const unsigned b = s[i + k];
            ok = k == 1 ? (b >= lo && b <= hi) : (b >= 0x80 && b <= 0xBF);
        }
        if (ok) {
            out.append(text.data() + i, len);
            i += len;
        } else {
            out.append("\xEF\xBF\xBD");  // U+FFFD for one bad byte
            ++i;
        }
    }
    return out;
}
