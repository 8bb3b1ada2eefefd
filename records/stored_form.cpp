/*
 * Provides a per-thread size slot and rebuilds text as valid UTF-8.
 */
#include "records/stored_form.h"

#include "records/stored_form_sizes.h"

// Returns a reference, so callers can also set it; each thread starts at 0.
std::size_t& stored_form::ExpectedSize() {
    thread_local std::size_t expected = 0;
    return expected;
}

std::string ValidUtf8(std::string_view text) {
    std::string out;
    // A bad byte grows to three, so out may still reallocate.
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
        // Catches bytes that cannot start a sequence and sequences cut off by the end, before the
        // loop would read past it.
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
            // Only one byte is skipped, so the next is examined afresh: E4 41 becomes U+FFFD, then
            // "A".
            ++i;
        }
    }
    return out;
}
