#include "records/stored_form.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "records/field_lists.h"

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

// ---------------------------------------------------------------------------------------------
// Writer

void WriteValue(std::string& out, int v);
void WriteValue(std::string& out, std::int64_t v);
void WriteValue(std::string& out, bool v);
void WriteValue(std::string& out, float v);
void WriteValue(std::string& out, const std::string& v);
void WriteValue(std::string& out, enum_Language v);
template <class T>
void WriteValue(std::string& out, const std::shared_ptr<T>& v);
template <class E>
void WriteValue(std::string& out, const std::vector<E>& list);
template <StoredRecord T>
void WriteValue(std::string& out, const T& record);

template <class I>
void WriteInteger(std::string& out, I v) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, end);
}

void WriteValue(std::string& out, int v) { WriteInteger(out, v); }
void WriteValue(std::string& out, std::int64_t v) { WriteInteger(out, v); }
void WriteValue(std::string& out, enum_Language v) { WriteInteger(out, static_cast<int>(v)); }
void WriteValue(std::string& out, bool v) { out.append(v ? "true" : "false"); }

void WriteValue(std::string& out, float v) {
    // JSON has no infinities or NaN; a text that no reader accepts would lose the whole save
    // record, so they are written as the nearest finite value (NaN as 0).
    if (std::isnan(v)) v = 0.0f;
    if (std::isinf(v)) v = std::copysign(std::numeric_limits<float>::max(), v);
    char buf[40];
    char* end = std::to_chars(buf, buf + sizeof buf, v).ptr;  // shortest round trip
    // Readers parse numbers as doubles and narrow them to float. For a very few values
    // (7.038531e-26 is one) that double rounding lands on the neighbouring float; those are
    // written in the double's shortest form, which is exact.
    double back = 0;
    std::from_chars(buf, end, back);
    if (static_cast<float>(back) != v) end = std::to_chars(buf, buf + sizeof buf, double{v}).ptr;
    out.append(buf, end);
    if (std::find_if(buf, end, [](char c) { return c == '.' || c == 'e'; }) == end)
        out.append(".0");
}

void WriteEscaped(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(s.data() + start, i - start);
        start = i + 1;
        switch (c) {
            case '"':
                out.append("\\\"");
                break;
            case '\\':
                out.append("\\\\");
                break;
            case '\n':
                out.append("\\n");
                break;
            case '\r':
                out.append("\\r");
                break;
            case '\t':
                out.append("\\t");
                break;
            case '\b':
                out.append("\\b");
                break;
            case '\f':
                out.append("\\f");
                break;
            default:
                out.append("\\u00");
                out.push_back(kHex[c >> 4]);
                out.push_back(kHex[c & 15]);
        }
    }
    out.append(s.data() + start, s.size() - start);
    out.push_back('"');
}

void WriteValue(std::string& out, const std::string& v) {
    // A text that is not valid UTF-8 would make the whole record unreadable.
    if (simdjson::validate_utf8(v.data(), v.size()))
        WriteEscaped(out, v);
    else
        WriteEscaped(out, ValidUtf8(v));
}

template <class T>
void WriteValue(std::string& out, const std::shared_ptr<T>& v) {
    if (v)
        WriteValue(out, *v);
    else
        WriteValue(out, T{});
}

template <class E>
void WriteValue(std::string& out, const std::vector<E>& list) {
    out.push_back('[');
    bool first = true;
    for (const auto& entry : list) {
        if (!first) out.push_back(',');
        first = false;
        if constexpr (std::is_same_v<E, bool>)
            WriteValue(out, static_cast<bool>(entry));
        else
            WriteValue(out, entry);
    }
    out.push_back(']');
}

template <StoredRecord T>
void WriteValue(std::string& out, const T& record) {
    out.push_back('{');
    bool first = true;
    std::apply(
        [&](const auto&... field) {
            ((out.append(first ? "\"" : ",\""), first = false, out.append(field.name),
              out.append("\":"), WriteValue(out, record.*(field.member))),
             ...);
        },
        Fields<T>::list);
    out.push_back('}');
}

// ---------------------------------------------------------------------------------------------
// Lenient reader: a value of the wrong kind leaves the field as it was (ReadValue gives false).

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

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class E>
bool ReadValue(element e, std::vector<E>& list) {
    if (e.type() == element_type::NULL_VALUE) {  // an absent list is the empty list
        list.clear();
        return true;
    }
    if (e.type() != element_type::ARRAY) return false;
    const simdjson::dom::array array = e.get_array().value_unsafe();
    std::vector<E> read;
    read.reserve(array.size());
    for (element item : array) {
        if constexpr (StoredRecord<E>) {
            // An entry that is not a record is dropped; the others still read.
            if (item.type() != element_type::OBJECT) continue;
            E entry = NewForReading<E>();
            ReadValue(item, entry);
            read.push_back(std::move(entry));
        } else if constexpr (IsSharedPtr<E>::value) {
            using R = typename E::element_type;
            if (item.type() != element_type::OBJECT) continue;
            auto entry = std::make_shared<R>(NewForReading<R>());
            ReadValue(item, *entry);
            read.push_back(std::move(entry));
        } else {
            // A number list keeps its positions: a value of the wrong kind reads as zero.
            E entry{};
            ReadValue(item, entry);
            read.push_back(entry);
        }
    }
    list = std::move(read);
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
        std::size_t i = next < readers.size() && readers[next].name == key ? next : readers.size();
        if (i == readers.size())
            for (i = 0; i < readers.size() && readers[i].name != key; ++i) {
            }
        if (i == readers.size()) continue;  // a key that names no field
        readers[i].set(record, value);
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
ReadResult ReadRecord(std::string_view text, T& out) {
    if (IsBlank(text)) return {ReadStatus::Empty, {}};
    std::string repaired;
    if (!simdjson::validate_utf8(text.data(), text.size())) {
        repaired = ValidUtf8(text);
        text = repaired;
    }
    thread_local simdjson::dom::parser parser;
    element root;
    if (auto error = parser.parse(text.data(), text.size()).get(root))
        return {ReadStatus::NotJson, simdjson::error_message(error)};
    if (root.type() != element_type::OBJECT)
        return {ReadStatus::NotSaveRecord, "the text is JSON but not a record"};
    T record = NewForReading<T>();
    ReadValue(root, record);
    out = std::move(record);
    return {};
}

}  // namespace

void AppendJson(std::string& out, const LocalData& record) { WriteValue(out, record); }

std::string ToJson(const LocalData& record) {
    std::string out;
    AppendJson(out, record);
    return out;
}

std::string ToJson(const Data_Msg& record) {
    std::string out;
    WriteValue(out, record);
    return out;
}

ReadResult FromJson(std::string_view text, LocalData& out) { return ReadRecord(text, out); }
ReadResult FromJson(std::string_view text, Data_Msg& out) { return ReadRecord(text, out); }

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
