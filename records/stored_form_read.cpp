// The stored form's reader: lenient about the records (see stored_form.h), strict about JSON.
// simdjson's on-demand parser reads the records straight from the text where it lies: only the
// text's structure is indexed, no tree of it is built, so a reading costs little more memory
// than the records it makes. Every value is read through to its end, those that no field reads
// included, so a text that is not JSON is refused wherever its fault lies.
#include <simdjson.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "core/log.h"
#include "core/tick.h"
#include "records/field_lists.h"
#include "records/stored_form.h"
#include "records/stored_form_cache.h"
#include "records/stored_form_fast_read.h"
#include "records/stored_form_sizes.h"

namespace {

namespace od = simdjson::ondemand;
using od::json_type;
using simdjson::error_code;

constexpr std::string_view kPasswordKey = "strPassword";

// What one reading notes on its way: the first fault of the text (reading stops there), and
// whether a key that reads as the password field holds anything but the empty text, anywhere
// in the text (the record's own field, a key given twice or spelled with escapes, a key inside
// a value that no record reads).
struct ReadNotes {
    error_code error = simdjson::SUCCESS;
    bool password = false;
    // Where the entries of the record's lists of records start, list by list, each list ended by
    // where its reading stopped (past its closing bracket); null when nobody asked. collect is
    // the list being read at the record's top level, taken by that list alone.
    std::vector<std::vector<const char*>>* starts = nullptr;
    std::vector<const char*>* collect = nullptr;
    bool droppedEntry = false;
    // How deep the value being read through lies in values that no field reads.
    std::size_t depth = 0;
    // Whether the text is not as ToJson writes the record read from it: a key missing, unknown,
    // out of order, or a value of another kind or null. Such a text reads back to the same record
    // still, but its entries are not taken as the record's stored form.
    bool loose = false;
};
thread_local ReadNotes* notes = nullptr;

// Notes a fault of the text; false, for the caller to return at once.
bool Fault(error_code e) {
    if (notes->error == simdjson::SUCCESS) notes->error = e;
    return false;
}
bool Broken() { return notes->error != simdjson::SUCCESS; }

// The outcome of reading a field: its value read, of another kind (the field keeps its value;
// the value was read through), or a fault of the text.
enum class Read { Done, OtherKind, Fault };

Read Faulted(error_code e) {
    Fault(e);
    return Read::Fault;
}

// Reads a value whose type is null: an absent text or list.
Read ReadNull(od::value& v) {
    bool isNull = false;
    if (auto e = v.is_null().get(isNull)) return Faulted(e);
    notes->loose = true;
    return isNull ? Read::Done : Faulted(simdjson::N_ATOM_ERROR);
}

bool ReadThrough(od::value v, bool passwordValue);

// Values that no field reads are read through by recursion: nested deeper than a general parser
// allows, a text is refused, rather than reading it through overflowing the stack.
class Nesting {
public:
    Nesting() { ++notes->depth; }
    ~Nesting() { --notes->depth; }
    bool TooDeep() const { return notes->depth > simdjson::DEFAULT_MAX_DEPTH; }
};

bool ReadThroughObject(od::object object) {
    const Nesting nesting;
    if (nesting.TooDeep()) return Fault(simdjson::DEPTH_ERROR);
    for (auto item : object) {
        od::field field;
        if (auto e = std::move(item).get(field)) return Fault(e);
        std::string_view key;
        if (auto e = field.unescaped_key().get(key)) return Fault(e);
        if (!ReadThrough(field.value(), key == kPasswordKey)) return false;
    }
    return true;
}

bool ReadThroughArray(od::array array) {
    const Nesting nesting;
    if (nesting.TooDeep()) return Fault(simdjson::DEPTH_ERROR);
    for (auto item : array) {
        od::value v;
        if (auto e = std::move(item).get(v)) return Fault(e);
        if (!ReadThrough(v, false)) return false;
    }
    return true;
}

// Reads through a value that no field reads: checks it as JSON and notes password values.
bool ReadThrough(od::value v, bool passwordValue) {
    json_type type;
    if (auto e = v.type().get(type)) return Fault(e);
    bool text = false;
    switch (type) {
        case json_type::object: {
            od::object object;
            if (auto e = v.get_object().get(object)) return Fault(e);
            if (!ReadThroughObject(object)) return false;
            break;
        }
        case json_type::array: {
            od::array array;
            if (auto e = v.get_array().get(array)) return Fault(e);
            if (!ReadThroughArray(array)) return false;
            break;
        }
        case json_type::string: {
            std::string_view s;
            if (auto e = v.get_string().get(s)) return Fault(e);
            text = true;
            if (passwordValue && !s.empty()) notes->password = true;
            break;
        }
        case json_type::number: {
            od::number n;
            if (auto e = v.get_number().get(n)) return Fault(e);
            break;
        }
        case json_type::boolean: {
            bool b;
            if (auto e = v.get_bool().get(b)) return Fault(e);
            break;
        }
        case json_type::null:
            if (ReadNull(v) == Read::Fault) return false;
            text = true;  // an absent text
            break;
    }
    if (passwordValue && !text) notes->password = true;
    return true;
}

Read OtherKind(od::value v) {
    notes->loose = true;
    return ReadThrough(v, false) ? Read::OtherKind : Read::Fault;
}

json_type TypeOf(od::value& v, bool& ok) {
    json_type type = json_type::null;
    if (auto e = v.type().get(type)) ok = Fault(e);
    return type;
}

// An integer value of the text: exact for integer tokens, and accepted from a number token
// with a fraction only when it is a whole number within range.
template <class I>
Read ReadInteger(od::value v, I& out) {
    // Most values are integer tokens: read as one first. A value that is not one is left
    // unread by that attempt and is read below as whatever it is.
    std::int64_t whole = 0;
    if (v.get_int64().get(whole) == simdjson::SUCCESS) {
        if (whole < std::numeric_limits<I>::min() || whole > std::numeric_limits<I>::max())
            return Read::OtherKind;
        out = static_cast<I>(whole);
        return Read::Done;
    }
    bool ok = true;
    if (TypeOf(v, ok) != json_type::number) return ok ? OtherKind(v) : Read::Fault;
    od::number n;
    if (auto e = v.get_number().get(n)) return Faulted(e);
    switch (n.get_number_type()) {
        case od::number_type::signed_integer: {
            const std::int64_t x = n.get_int64();
            if (x < std::numeric_limits<I>::min() || x > std::numeric_limits<I>::max())
                return Read::OtherKind;
            out = static_cast<I>(x);
            return Read::Done;
        }
        case od::number_type::floating_point_number: {
            const double d = n.get_double();
            // The bounds are powers of two, exact as doubles.
            constexpr double lo = static_cast<double>(std::numeric_limits<I>::min());
            constexpr double hi = -lo;
            if (!(d >= lo && d < hi) || std::trunc(d) != d) return Read::OtherKind;
            out = static_cast<I>(d);
            return Read::Done;
        }
        default:
            return Read::OtherKind;  // an unsigned integer above every signed range
    }
}

Read ReadValue(od::value v, int& out) { return ReadInteger(v, out); }
Read ReadValue(od::value v, std::int64_t& out) { return ReadInteger(v, out); }

Read ReadValue(od::value v, enum_Language& out) {
    int x = 0;
    const Read read = ReadInteger(v, x);
    if (read == Read::Done) out = static_cast<enum_Language>(x);
    return read;
}

Read ReadValue(od::value v, bool& out) {
    // A failed attempt would set out to false; a value of another kind keeps the field's value.
    bool b = false;
    if (v.get_bool().get(b) == simdjson::SUCCESS) {
        out = b;
        return Read::Done;
    }
    bool ok = true;
    if (TypeOf(v, ok) != json_type::boolean) return ok ? OtherKind(v) : Read::Fault;
    if (auto e = v.get_bool().get(out)) return Faulted(e);
    return Read::Done;
}

Read ReadValue(od::value v, float& out) {
    bool ok = true;
    if (TypeOf(v, ok) != json_type::number) return ok ? OtherKind(v) : Read::Fault;
    od::number n;
    if (auto e = v.get_number().get(n)) return Faulted(e);
    switch (n.get_number_type()) {
        case od::number_type::signed_integer:
            out = static_cast<float>(n.get_int64());
            break;
        case od::number_type::unsigned_integer:
            out = static_cast<float>(n.get_uint64());
            break;
        default:
            out = static_cast<float>(n.get_double());
    }
    return Read::Done;
}

Read ReadValue(od::value v, std::string& out) {
    std::string_view s;
    if (v.get_string().get(s) == simdjson::SUCCESS) {
        out.assign(s);
        return Read::Done;
    }
    bool ok = true;
    const json_type type = TypeOf(v, ok);
    if (!ok) return Read::Fault;
    if (type == json_type::null) {  // an absent text is the empty text
        out.clear();
        return ReadNull(v);
    }
    if (type != json_type::string) return OtherKind(v);
    if (auto e = v.get_string().get(s)) return Faulted(e);
    out.assign(s);
    return Read::Done;
}

template <StoredRecord T>
Read ReadValue(od::value v, T& record);

template <class E>
Read ReadValue(od::value v, std::vector<E>& list) {
    bool ok = true;
    const json_type type = TypeOf(v, ok);
    if (!ok) return Read::Fault;
    if (type == json_type::null) {  // an absent list is the empty list
        list.clear();
        return ReadNull(v);
    }
    if (type != json_type::array) return OtherKind(v);
    std::vector<const char*>* starts = std::exchange(notes->collect, nullptr);
    od::array array;
    if (auto e = v.get_array().get(array)) return Faulted(e);
    // The list read replaces the list whole; its storage is kept for the entries read.
    list.clear();
    for (auto element : array) {
        od::value item;
        if (auto e = std::move(element).get(item)) return Faulted(e);
        if (starts) starts->push_back(item.raw_json_token().data());
        if constexpr (StoredRecord<E> || IsSharedPtr<E>::value) {
            // An entry that is not a record is dropped; the others still read.
            if (TypeOf(item, ok) != json_type::object) {
                if (!ok || OtherKind(item) == Read::Fault) return Read::Fault;
                notes->droppedEntry = true;
                continue;
            }
            Read read;
            if constexpr (IsSharedPtr<E>::value) {
                using R = typename E::element_type;
                // Made in place where reading starts it as its constructor does: no record
                // is built only to be moved into the shared one.
                if constexpr (std::is_same_v<R, Data_Aquarium_Node>)
                    read = ReadValue(item, *list.emplace_back(std::make_shared<R>(NewForReading<R>())));
                else
                    read = ReadValue(item, *list.emplace_back(std::make_shared<R>()));
            } else {
                read = ReadValue(item, list.emplace_back(NewForReading<E>()));
            }
            if (read == Read::Fault) return Read::Fault;
        } else {
            // A number list keeps its positions: a value of the wrong kind reads as zero.
            E entry{};
            if (ReadValue(item, entry) == Read::Fault) return Read::Fault;
            list.push_back(entry);
        }
    }
    if (starts) {
        const char* end = nullptr;
        if (auto e = v.current_location().get(end)) return Faulted(e);
        starts->push_back(end);
    }
    return Read::Done;
}

template <class T>
using Setter = Read (*)(T&, od::value);

template <class T>
struct FieldReader {
    std::string_view name;
    Setter<T> set;
};

template <class T, std::size_t... I>
constexpr auto MakeReaders(std::index_sequence<I...>) {
    return std::array<FieldReader<T>, sizeof...(I)>{
        FieldReader<T>{std::get<I>(Fields<T>::list).name, [](T& record, od::value v) {
                           return ReadValue(v, record.*(std::get<I>(Fields<T>::list).member));
                       }}...};
}

template <class T>
constexpr auto kReaders =
    MakeReaders<T>(std::make_index_sequence<std::tuple_size_v<decltype(Fields<T>::list)>>{});

// For each field of T: its place among T's lists of records, or -1 when it is no such list.
template <class T, std::size_t... I>
constexpr auto MakeListPlaces(std::index_sequence<I...>) {
    std::array<int, sizeof...(I)> places{};
    int next = 0;
    ((places[I] = IsRecordList<std::remove_cvref_t<decltype(std::declval<T&>().*(
                      std::get<I>(Fields<T>::list).member))>>::value
                      ? next++
                      : -1),
     ...);
    return places;
}
template <class T>
constexpr auto kListPlaces =
    MakeListPlaces<T>(std::make_index_sequence<std::tuple_size_v<decltype(Fields<T>::list)>>{});

template <class T>
constexpr std::size_t kPasswordField = [] {
    for (std::size_t i = 0; i < kReaders<T>.size(); ++i)
        if (kReaders<T>[i].name == kPasswordKey) return i;
    return kReaders<T>.size();
}();

// The reader of a key among the fields, the expected one (keys usually come in declared order)
// first; readers.size() when no field has that name.
template <class T>
std::size_t FieldOf(std::string_view key, std::size_t expected) {
    const auto& readers = kReaders<T>;
    if (expected < readers.size() && readers[expected].name == key) return expected;
    for (std::size_t i = 0; i < readers.size(); ++i)
        if (readers[i].name == key) return i;
    return readers.size();
}

template <StoredRecord T>
Read ReadValue(od::value v, T& record) {
    bool ok = true;
    if (TypeOf(v, ok) != json_type::object) return ok ? OtherKind(v) : Read::Fault;
    od::object object;
    if (auto e = v.get_object().get(object)) return Faulted(e);
    const auto& readers = kReaders<T>;
    std::size_t next = 0;
    for (auto item : object) {
        od::field field;
        if (auto e = std::move(item).get(field)) return Faulted(e);
        // A key as written is compared first; one spelled with escapes is unescaped and looked
        // up again, so that it reads as the field it names.
        const od::raw_json_string raw = field.key();
        std::size_t i = next < readers.size() && raw.unsafe_is_equal(readers[next].name)
                            ? next
                            : readers.size();
        bool password = raw.unsafe_is_equal(kPasswordKey);
        if (i == readers.size()) {
            std::string_view key;
            if (auto e = field.unescaped_key().get(key)) return Faulted(e);
            i = FieldOf<T>(key, next);
            password = key == kPasswordKey;
        }
        if (i != next) notes->loose = true;
        if (i == readers.size()) {  // a key that names no field
            if (!ReadThrough(field.value(), password)) return Read::Fault;
            continue;
        }
        if constexpr (std::is_same_v<T, LocalData>) {
            if (notes->starts && kListPlaces<T>[i] >= 0) {
                auto& starts = (*notes->starts)[static_cast<std::size_t>(kListPlaces<T>[i])];
                starts.clear();
                notes->collect = &starts;
            }
        }
        const Read read = readers[i].set(record, field.value());
        notes->collect = nullptr;
        if (read == Read::Fault) return Read::Fault;
        if (i == kPasswordField<T>) {
            if constexpr (kPasswordField<T> < kReaders<T>.size()) {
                if (read == Read::OtherKind || !record.strPassword.empty()) notes->password = true;
            }
        }
        next = i + 1;
    }
    if (next != readers.size()) notes->loose = true;
    return Read::Done;
}

bool IsBlank(std::string_view text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    return true;
}

// Reads through a whole text whose root is not a record, to tell a text that is not JSON from
// JSON that is no record.
bool ReadThroughRoot(od::document& doc, json_type type) {
    switch (type) {
        case json_type::array: {
            od::array array;
            if (auto e = doc.get_array().get(array)) return Fault(e);
            return ReadThroughArray(array);
        }
        case json_type::string: {
            std::string_view s;
            if (auto e = doc.get_string().get(s)) return Fault(e);
            return true;
        }
        case json_type::number: {
            od::number n;
            if (auto e = doc.get_number().get(n)) return Fault(e);
            return true;
        }
        case json_type::boolean: {
            bool b;
            if (auto e = doc.get_bool().get(b)) return Fault(e);
            return true;
        }
        default: {
            bool isNull = false;
            if (auto e = doc.is_null().get(isNull)) return Fault(e);
            return isNull || Fault(simdjson::N_ATOM_ERROR);
        }
    }
}

// True when the document was read to its end: nothing but blanks follows the root value.
bool AtEnd(od::document& doc) {
    const char* at = nullptr;
    const error_code e = doc.current_location().get(at);
    return e == simdjson::OUT_OF_BOUNDS ||
           (e == simdjson::SUCCESS ? Fault(simdjson::TAPE_ERROR) : Fault(e));
}

// The entries' texts from where they start: each ends where the next starts, less the comma
// between them, and the last before the list's closing bracket. False when the text is not in
// the compact form (a blank between the values) or an entry was dropped.
bool EntryTexts(const std::vector<std::vector<const char*>>& starts, const char* data,
                std::string_view text, ListTexts& lists) {
    lists.lists.assign(starts.size(), {});
    for (std::size_t j = 0; j < starts.size(); ++j) {
        const auto& s = starts[j];
        if (s.empty()) continue;  // absent, null or not a list: no entries
        auto& views = lists.lists[j];
        views.reserve(s.size() - 1);
        for (std::size_t k = 0; k + 1 < s.size(); ++k) {
            const char* end = s[k + 1] - 1;
            if (end < s[k] || *end != (k + 2 < s.size() ? ',' : ']')) return false;
            views.push_back(text.substr(static_cast<std::size_t>(s[k] - data),
                                        static_cast<std::size_t>(end - s[k])));
        }
    }
    return true;
}

template <class T>
ReadResult ReadText(od::parser& parser, const char* data, std::size_t size, std::size_t room,
                    T& out, std::string_view original = {}, ListTexts* lists = nullptr) {
    ReadNotes seen;
    std::vector<std::vector<const char*>> starts;
    if (lists) {
        starts.resize(static_cast<std::size_t>(
            std::count_if(kListPlaces<T>.begin(), kListPlaces<T>.end(), [](int p) { return p >= 0; })));
        seen.starts = &starts;
        lists->lists.clear();
    }
    notes = &seen;
    struct Clear {
        ~Clear() { notes = nullptr; }
    } clear;
    od::document doc;
    if (auto e = parser.iterate(data, size, room).get(doc))
        return {ReadStatus::NotJson, simdjson::error_message(e)};
    json_type type;
    if (auto e = doc.type().get(type)) return {ReadStatus::NotJson, simdjson::error_message(e)};
    if (type != json_type::object) {
        if (!ReadThroughRoot(doc, type) || !AtEnd(doc))
            return {ReadStatus::NotJson, simdjson::error_message(seen.error)};
        return {ReadStatus::NotSaveRecord, "the text is JSON but not a record"};
    }
    od::value root;
    if (auto e = doc.get_value().get(root))
        return {ReadStatus::NotJson, simdjson::error_message(e)};
    const ClockReadingBatch clockReadings;
    T record = NewForReading<T>();
    if (ReadValue(root, record) == Read::Fault || !AtEnd(doc))
        return {ReadStatus::NotJson, simdjson::error_message(seen.error)};
    out = std::move(record);
    ReadResult result;
    result.holdsPassword = seen.password;
    if (lists && (seen.droppedEntry || seen.loose || !EntryTexts(starts, data, original, *lists)))
        lists->lists.clear();
    return result;
}

// Above this size a text's parser is let go after the reading, so that its buffers do not stay
// in memory for the rest of the run.
constexpr std::size_t kKeptParserBytes = 1024 * 1024;

template <class T>
ReadResult ReadRecord(std::string_view text, std::size_t readableAfterEnd, T& out,
                      ListTexts* lists = nullptr) {
    if (IsBlank(text)) return {ReadStatus::Empty, {}};
    std::size_t& expected = stored_form::ExpectedSize();
    expected = std::max(expected, text.size());
    thread_local auto parser = std::make_unique<od::parser>();
    struct Release {
        std::size_t size;
        ~Release() {
            if (size > kKeptParserBytes) parser = std::make_unique<od::parser>();
        }
    } release{text.size()};
    // A text with room to read past its end is read where it lies; any other is copied first.
    std::string padded;
    const char* data = text.data();
    std::size_t room = text.size() + readableAfterEnd;
    if (readableAfterEnd < simdjson::SIMDJSON_PADDING) {
        padded.reserve(text.size() + simdjson::SIMDJSON_PADDING);
        padded.assign(text);
        data = padded.data();
        room = padded.capacity();
    }
    ReadResult result = ReadText(*parser, data, text.size(), room, out, text, lists);
    if (result.status == ReadStatus::NotJson && !simdjson::validate_utf8(data, text.size())) {
        if (lists) lists->lists.clear();  // the entries are not in the text as stored
        // Bytes that are not UTF-8 become U+FFFD rather than costing the whole record.
        std::string repaired = ValidUtf8(text);
        repaired.reserve(repaired.size() + simdjson::SIMDJSON_PADDING);
        result = ReadText(*parser, repaired.data(), repaired.size(), repaired.capacity(), out);
    }
    return result;
}

bool SameLists(const ListTexts& a, const ListTexts& b) {
    if (a.lists.size() != b.lists.size()) return false;
    for (std::size_t j = 0; j < a.lists.size(); ++j) {
        if (a.lists[j].size() != b.lists[j].size()) return false;
        for (std::size_t k = 0; k < a.lists[j].size(); ++k) {
            const std::string_view x = a.lists[j][k], y = b.lists[j][k];
            if (x.data() != y.data() || x.size() != y.size()) return false;
        }
    }
    return true;
}

// Under checking, a fast reading is compared with the lenient one: a difference is logged and
// the lenient reading kept, and under REEF_CHECK_SAVES=1 it ends the process, so that it fails
// the test that made it.
void CheckFastReading(std::string_view text, std::size_t readableAfterEnd, LocalData& out,
                      ReadResult& result, ListTexts* lists) {
    LocalData lenient;
    ListTexts lenientLists;
    const ReadResult again =
        ReadRecord(text, readableAfterEnd, lenient, lists ? &lenientLists : nullptr);
    if (again.ok() && again.holdsPassword == result.holdsPassword &&
        ToJson(lenient) == ToJson(out) && (!lists || SameLists(lenientLists, *lists)))
        return;
    core::Log("The fast reading of the save record differs from the lenient one");
    if (StoredFormCache::StaleFatal()) {
        std::fprintf(stderr, "The fast reading of the save record differs from the lenient one\n");
        std::abort();
    }
    out = std::move(lenient);
    result = again;
    if (lists) *lists = std::move(lenientLists);
}

}  // namespace

ReadResult stored_form::ReadLenient(std::string_view text, LocalData& out,
                                    std::size_t readableAfterEnd, ListTexts* lists) {
    return ReadRecord(text, readableAfterEnd, out, lists);
}

ReadResult FromJson(std::string_view text, LocalData& out, std::size_t readableAfterEnd,
                    ListTexts* lists) {
    ReadResult result;
    if (!stored_form::ReadWrittenForm(text, out, result.holdsPassword, lists))
        return ReadRecord(text, readableAfterEnd, out, lists);
    stored_form::ExpectedSize() = std::max(stored_form::ExpectedSize(), text.size());
    if (StoredFormCache::Checking()) CheckFastReading(text, readableAfterEnd, out, result, lists);
    return result;
}
ReadResult FromJson(std::string_view text, Data_Msg& out) { return ReadRecord(text, 0, out); }
