#pragma once
// The stored form's writer, shared by the whole-record write and the write in pieces: one pass
// over the records through their field lists, into one growing buffer.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/json_escape.h"
#include "records/field_lists.h"
#include "records/json_number.h"
#include "records/stored_form.h"

namespace stored_form {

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
    void Integer(std::int64_t v) { cur_ = AppendInteger(Room(24), v); }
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
        buf_.resize(std::max(buf_.size() + buf_.size() / 2, size + more));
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

inline void WriteValue(Writer& out, int v);
inline void WriteValue(Writer& out, std::int64_t v);
inline void WriteValue(Writer& out, bool v);
inline void WriteValue(Writer& out, float v);
inline void WriteValue(Writer& out, const std::string& v);
inline void WriteValue(Writer& out, enum_Language v);
template <class T>
inline void WriteValue(Writer& out, const std::shared_ptr<T>& v);
template <class E>
inline void WriteValue(Writer& out, const std::vector<E>& list);
template <StoredRecord T>
inline void WriteValue(Writer& out, const T& record);

inline void WriteValue(Writer& out, int v) { out.Integer(v); }
inline void WriteValue(Writer& out, std::int64_t v) { out.Integer(v); }
inline void WriteValue(Writer& out, enum_Language v) { out.Integer(static_cast<int>(v)); }
inline void WriteValue(Writer& out, bool v) { out.Bool(v); }
inline void WriteValue(Writer& out, float v) { out.Float(v); }
inline void WriteValue(Writer& out, const std::string& v) { out.Text(v); }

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

}  // namespace stored_form
