#include "records/stored_form_fast_read.h"

#include <simdjson.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/tick.h"
#include "records/field_lists.h"
#include "records/stored_form_writer.h"

namespace stored_form {
namespace {

static_assert(std::endian::native == std::endian::little, "the lowest byte is the first");

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') <= 9; }

// True when all eight bytes of w are decimal digits.
bool EightDigits(std::uint64_t w) {
    return (w & 0xF0F0F0F0F0F0F0F0ULL) == 0x3030303030303030ULL &&
           ((w + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL) == 0x3030303030303030ULL;
}

// The value of eight decimal digits, the first byte the most significant.
std::uint32_t EightDigitsValue(std::uint64_t w) {
    w = (w & 0x0F0F0F0F0F0F0F0FULL) * 2561 >> 8;
    w = (w & 0x00FF00FF00FF00FFULL) * 6553601 >> 16;
    return static_cast<std::uint32_t>((w & 0x0000FFFF0000FFFFULL) * 42949672960001ULL >> 32);
}

// The high bit of each byte of w that is below 0x20, a quote or a backslash. Only the lowest one
// is exact: a borrow may flag a byte above it.
std::uint64_t SpecialBytes(std::uint64_t w) {
    const auto zero = [](std::uint64_t x) { return (x - kOnes) & ~x & kHighs; };
    return ((w - kOnes * 0x20) & ~w & kHighs) | zero(w ^ (kOnes * '"')) | zero(w ^ (kOnes * '\\'));
}

bool IsSpecial(char c) { return static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\'; }

int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// One pass over a text in the written form. Each reading returns false at the first byte that
// is not where the writer would put it; the caller then gives the text to the lenient reader.
class Reader {
public:
    Reader(std::string_view text, ListTexts* lists)
        : p_(text.data()), end_(text.data() + text.size()), lists_(lists) {}

    bool AtEnd() const { return p_ == end_; }

    bool Value(int& out) { return Integer(out); }
    bool Value(std::int64_t& out) { return Integer(out); }
    bool Value(enum_Language& out) {
        int x = 0;
        if (!Integer(x)) return false;
        out = static_cast<enum_Language>(x);
        return true;
    }

    bool Value(bool& out) {
        if (end_ - p_ >= 4 && std::memcmp(p_, "true", 4) == 0) {
            out = true;
            p_ += 4;
            return true;
        }
        if (end_ - p_ >= 5 && std::memcmp(p_, "false", 5) == 0) {
            out = false;
            p_ += 5;
            return true;
        }
        return false;
    }

    // A number token with a fraction or an exponent, as the writer writes every float; an
    // integer token is left to the lenient reader. The value is the double nearest to the
    // decimal, narrowed, as the lenient reader makes it: both roundings are exact.
    bool Value(float& out) {
        const char* p = p_;
        const bool negative = p != end_ && *p == '-';
        p += negative;
        const char* const digits = p;
        if (p == end_ || !IsDigit(*p)) return false;
        std::uint64_t mantissa = 0;
        if (*p == '0') {
            ++p;
        } else {
            for (; p != end_ && IsDigit(*p); ++p) mantissa = mantissa * 10 + (*p - '0');
        }
        std::ptrdiff_t wholeDigits = p - digits, decimals = 0;
        bool exponent = false;
        if (p != end_ && *p == '.') {
            const char* const first = ++p;
            for (; p != end_ && IsDigit(*p); ++p) mantissa = mantissa * 10 + (*p - '0');
            decimals = p - first;
            if (decimals == 0) return false;
        }
        if (p != end_ && (*p == 'e' || *p == 'E')) {
            ++p;
            if (p != end_ && (*p == '+' || *p == '-')) ++p;
            const char* const first = p;
            while (p != end_ && IsDigit(*p)) ++p;
            if (p == first) return false;
            exponent = true;
        }
        if (decimals == 0 && !exponent) return false;
        double d;
        if (!exponent && wholeDigits + decimals <= 15) {
            // Fewer than 2^53 and a power of ten that is exact: one division rounds correctly.
            d = static_cast<double>(mantissa) / kPow10[decimals];
            if (negative) d = -d;
        } else {
            const auto [end, error] = std::from_chars(p_, p, d);
            if (error != std::errc() || end != p) return false;
        }
        out = static_cast<float>(d);
        p_ = p;
        return true;
    }

    bool Value(std::string& out) {
        if (p_ == end_ || *p_ != '"') return false;
        const char* p = p_ + 1;
        const char* run = p;
        p = NextSpecial(p);
        if (p == end_) return false;
        if (*p == '"') {  // the common case: no escapes
            out.assign(run, p);
            p_ = p + 1;
            return true;
        }
        out.clear();
        for (;;) {
            out.append(run, p);
            if (p == end_ || static_cast<unsigned char>(*p) < 0x20) return false;
            if (*p == '"') break;
            if (end_ - p < 2) return false;
            const char e = p[1];
            p += 2;
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    out.push_back(e);
                    break;
                case 'b':
                    out.push_back('\b');
                    break;
                case 'f':
                    out.push_back('\f');
                    break;
                case 'n':
                    out.push_back('\n');
                    break;
                case 'r':
                    out.push_back('\r');
                    break;
                case 't':
                    out.push_back('\t');
                    break;
                case 'u': {
                    // Code points of one escape (the writer's \u00XX); a surrogate is left to the
                    // lenient reader.
                    if (end_ - p < 4) return false;
                    int cp = 0;
                    for (int k = 0; k < 4; ++k) {
                        const int h = HexValue(p[k]);
                        if (h < 0) return false;
                        cp = cp * 16 + h;
                    }
                    if (cp >= 0xD800 && cp <= 0xDFFF) return false;
                    p += 4;
                    if (cp < 0x80) {
                        out.push_back(static_cast<char>(cp));
                    } else if (cp < 0x800) {
                        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
                        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
                    } else {
                        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
                        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
                        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
                    }
                    break;
                }
                default:
                    return false;
            }
            run = p;
            p = NextSpecial(p);
        }
        p_ = p + 1;
        return true;
    }

    template <StoredRecord T>
    bool Value(T& record) {
        const auto& keys = KeyTexts<T>();
        std::size_t i = 0;
        int place = 0;
        const bool read = std::apply(
            [&](const auto&... field) {
                return ((Key(keys[i++]) && Member(record, record.*(field.member), place)) && ...);
            },
            Fields<T>::list);
        return read && Expect('}');
    }

    // The list read replaces the list whole; its storage is kept for the entries read.
    template <class E>
    bool Value(std::vector<E>& list, std::vector<std::string_view>* entries = nullptr) {
        if (!Expect('[')) return false;
        list.clear();
        if (Expect(']')) return true;
        for (;;) {
            const char* const start = p_;
            if constexpr (IsSharedPtr<E>::value) {
                using R = typename E::element_type;
                // Made as the lenient reader makes it, in the same order of clock readings.
                if constexpr (std::is_same_v<R, Data_Aquarium_Node>) {
                    if (!Value(*list.emplace_back(std::make_shared<R>(NewForReading<R>()))))
                        return false;
                } else {
                    if (!Value(*list.emplace_back(std::make_shared<R>()))) return false;
                }
            } else if constexpr (StoredRecord<E>) {
                if (!Value(list.emplace_back(NewForReading<E>()))) return false;
            } else {
                E entry{};
                if (!Value(entry)) return false;
                list.push_back(entry);
            }
            if (entries) entries->emplace_back(start, static_cast<std::size_t>(p_ - start));
            if (Expect(']')) return true;
            if (!Expect(',')) return false;
        }
    }

private:
    bool Expect(char c) {
        if (p_ == end_ || *p_ != c) return false;
        ++p_;
        return true;
    }

    // The key text as the writer writes it, with the brace or comma before it.
    bool Key(const KeyText& key) {
        const std::size_t n = key.length;
        if (static_cast<std::size_t>(end_ - p_) < Writer::kKeyRoom) {
            if (static_cast<std::size_t>(end_ - p_) < n || std::memcmp(p_, key.text, n) != 0)
                return false;
            p_ += n;
            return true;
        }
        // Eight bytes at a time; the key text is padded with zeros, so the last word is masked.
        for (std::size_t at = 0; at < n; at += 8) {
            std::uint64_t a, b;
            std::memcpy(&a, p_ + at, 8);
            std::memcpy(&b, key.text + at, 8);
            const std::size_t left = n - at;
            if (left < 8) a &= (std::uint64_t{1} << (8 * left)) - 1;
            if (a != b) return false;
        }
        p_ += n;
        return true;
    }

    // A field of a record; the top-level record's lists of records also note where their
    // entries lie.
    template <class T, class M>
    bool Member(T&, M& member, int& place) {
        if constexpr (std::is_same_v<T, LocalData> && IsRecordList<M>::value) {
            std::vector<std::string_view>* entries =
                lists_ ? &lists_->lists[static_cast<std::size_t>(place)] : nullptr;
            ++place;
            return Value(member, entries);
        } else {
            return Value(member);
        }
    }

    // An integer token: an optional minus, then 0 or digits without a leading zero, within the
    // range of I. Anything else (a fraction, an exponent, out of range) is left to the lenient
    // reader, which has its own rules for those.
    template <class I>
    bool Integer(I& out) {
        const char* p = p_;
        const bool negative = p != end_ && *p == '-';
        p += negative;
        const char* const digits = p;
        std::uint64_t u = 0;
        // Identities and tick stamps have eighteen digits: eight at a time, then one at a time,
        // at most nineteen in all, which cannot overflow.
        for (int round = 0; round < 2 && end_ - p >= 8; ++round) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            if (!EightDigits(w)) break;
            u = u * 100'000'000 + EightDigitsValue(w);
            p += 8;
        }
        for (; p != end_ && IsDigit(*p); ++p) {
            if (p - digits >= 19) return false;
            u = u * 10 + static_cast<unsigned>(*p - '0');
        }
        const std::ptrdiff_t count = p - digits;
        if (count == 0 || (*digits == '0' && count > 1)) return false;
        const std::uint64_t limit =
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + negative;
        if (u > limit) return false;
        const auto value = static_cast<std::int64_t>(negative ? 0 - u : u);
        if (value < std::numeric_limits<I>::min() || value > std::numeric_limits<I>::max())
            return false;
        out = static_cast<I>(value);
        p_ = p;
        return true;
    }

    // The first byte from p on that ends a run of plain text: a quote, a backslash or a control
    // byte; end_ when none does.
    const char* NextSpecial(const char* p) const {
        while (end_ - p >= 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            if (const std::uint64_t mask = SpecialBytes(w)) return p + std::countr_zero(mask) / 8;
            p += 8;
        }
        while (p != end_ && !IsSpecial(*p)) ++p;
        return p;
    }

    const char* p_;
    const char* const end_;
    ListTexts* const lists_;
};

}  // namespace

bool ReadWrittenForm(std::string_view text, LocalData& out, bool& holdsPassword, ListTexts* lists) {
    // The lenient reader repairs text that is not UTF-8; the written form is valid UTF-8.
    if (!simdjson::validate_utf8(text.data(), text.size())) return false;
    if (lists) lists->lists.assign(static_cast<std::size_t>(RecordListCount()), {});
    const ClockReadingBatch clockReadings;
    LocalData record = NewForReading<LocalData>();
    Reader reader(text, lists);
    if (!reader.Value(record) || !reader.AtEnd()) {
        if (lists) lists->lists.clear();
        return false;
    }
    holdsPassword = !record.strPassword.empty();
    out = std::move(record);
    return true;
}

}  // namespace stored_form
