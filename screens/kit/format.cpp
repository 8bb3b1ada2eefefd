/*
 * Turns figures and ticks into the text on screen and reads typed numbers back. Figures with
 * decimals go through FixedDecimals, which rounds on a string of digits instead of by arithmetic.
 * Typed text first goes through AsciiDigits and then to the parsers in core, which give an empty
 * result for text they refuse.
 */
#include "screens/kit/format.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "core/decimal_text.h"
#include "core/tick.h"
#include "shell/config.h"

namespace kit {

namespace {

// value rounded half away from zero to `places` decimals, from the shortest decimal form of
// the float, so that 2.0005f rounds as it reads (to 2.001) and not as its binary value does.
std::string FixedDecimals(float value, int places, bool trimZeros) {
    // NaN and the infinities have no digits to round, so they show as 0.
    if (!std::isfinite(value)) return "0";
    char buffer[64];
    // Without a precision, to_chars writes the shortest digits that read back as the same float.
    // The buffer holds any of them: the smallest, 1e-45, takes 47 characters.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    std::string digits(buffer, end);
    bool negative = false;
    if (!digits.empty() && digits[0] == '-') {
        negative = true;
        digits.erase(0, 1);
    }
    std::string whole = digits;
    std::string fraction;
    if (const auto point = digits.find('.'); point != std::string::npos) {
        whole = digits.substr(0, point);
        fraction = digits.substr(point + 1);
    }
    // Must be read before the resize below drops the deciding digit. For 2.0005 at 3 places the
    // fraction is "0005" and its fourth digit is 5, so "2000" becomes "2001" and the result is
    // 2.001.
    const bool roundUp = static_cast<int>(fraction.size()) > places &&
                         fraction[static_cast<std::size_t>(places)] >= '5';
    // Also pads a short fraction: 7.5 at 2 places gets "50".
    fraction.resize(static_cast<std::size_t>(places), '0');
    std::string number = whole + fraction;  // the value times 10^places, as digits
    if (roundUp) {
        int i = static_cast<int>(number.size()) - 1;
        // Carries over trailing nines. At 2 places 9.999 gives "999", which turns to "000" and
        // gets a 1 in front: "1000", or 10.00.
        while (i >= 0 && number[static_cast<std::size_t>(i)] == '9')
            number[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            number.insert(number.begin(), '1');
        } else {
            ++number[static_cast<std::size_t>(i)];
        }
    }
    // Split by counting from the right, since the carry may have made the number one digit longer.
    std::string integer = number.substr(0, number.size() - static_cast<std::size_t>(places));
    std::string decimals = number.substr(number.size() - static_cast<std::size_t>(places));
    const auto firstDigit = integer.find_first_not_of('0');
    integer = firstDigit == std::string::npos ? "0" : integer.substr(firstDigit);
    if (trimZeros) {
        while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
    }
    std::string out = integer;
    if (!decimals.empty()) out += "." + decimals;
    // A value that rounds to zero shows as 0, not -0.
    if (negative && out.find_first_not_of("0.") != std::string::npos) out.insert(out.begin(), '-');
    return out;
}

}  // namespace

QString Days(std::int64_t days) { return QString::number(days) + QStringLiteral("D"); }

QString Money(std::int64_t amount) { return QStringLiteral("$") + QString::number(amount); }

QString Whole(std::int64_t n) { return QString::number(n); }

QString Measured(float value) { return QString::fromStdString(FixedDecimals(value, 3, true)); }

QString Limit(float value) { return QString::fromStdString(FixedDecimals(value, 2, false)); }

// Narrowing to float drops the noise of double arithmetic before rounding: 0.30000000000000004
// becomes 0.3. A double 1.005, stored slightly below that, reads as "1.005" and gives 1.01.
QString Hundredths(double value) {
    return QString::fromStdString(FixedDecimals(static_cast<float>(value), 2, true));
}

QString Date(std::int64_t ticks) { return QString::fromStdString(FormatDisplayDate(ticks)); }

QString Day(std::int64_t ticks) {
    const CalendarTime t = CalendarFromTicks(ticks);
    return QStringLiteral("%1/%2/%3").arg(t.year, 4, 10, QLatin1Char('0')).arg(t.month).arg(t.day);
}

// An empty word adds no space, so DayWords, with nothing before the figure, starts with the number
// itself.
QString Spaced(const QString& before, const QString& figure, const QString& after) {
    QString out = before;
    if (!out.isEmpty() && !out.back().isSpace()) out += QLatin1Char(' ');
    out += figure;
    if (!after.isEmpty() && !after.front().isSpace()) out += QLatin1Char(' ');
    return out + after;
}

QString DayWords(std::int64_t days) {
    return Spaced({}, QString::number(days), Config::G().Localize(txt::Days_7));
}

QString Kept(std::int64_t days) {
    return Spaced(Config::G().Localize(txt::Kept_134), QString::number(days),
                  Config::G().Localize(txt::Days_7));
}

// Swaps characters one for one in a copy. U+FF13 is 3 past U+FF10, so it becomes "3". Other
// characters stay and are left for the parser to judge. The final trim also removes the wide
// ideographic space.
QString AsciiDigits(const QString& typed) {
    QString out = typed;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u >= 0xFF10 && u <= 0xFF19) {
            c = QChar(u'0' + (u - 0xFF10));
        } else if (u == 0xFF0B) {
            c = QChar(u'+');
        } else if (u == 0xFF0D || u == 0x2212) {  // full-width hyphen-minus, minus sign
            c = QChar(u'-');
        } else if (u == 0xFF0E) {
            c = QChar(u'.');
        } else if (u == 0xFF45 || u == 0xFF25) {  // full-width e and E of an exponent
            c = QChar(u == 0xFF45 ? u'e' : u'E');
        }
    }
    return out.trimmed();
}

std::optional<int> ReadWhole(const QString& typed) {
    return core::ReadWholeText(AsciiDigits(typed).toStdString());
}

std::optional<int> ReadPrice(const QString& typed) {
    // Tested first because ReadWhole gives nothing for empty text, which would make a blank price
    // look like a typing error.
    if (typed.trimmed().isEmpty()) return 0;
    return ReadWhole(typed);
}

std::optional<float> ReadDecimal(const QString& typed) {
    return core::ReadDecimalText(AsciiDigits(typed).toStdString());
}

}  // namespace kit
