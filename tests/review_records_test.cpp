// Text fields of the stored form: every byte that needs an escape, at every position of short
// and word-sized texts, writes the standard escape and reads back to the same text.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "records/stored_form.h"

namespace {

// The expected JSON string of a valid UTF-8 text, one byte at a time.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

// Writes the text as the account address, checks the written form and reads it back.
void ExpectRoundTrip(const std::string& text) {
    LocalData record;
    record.strAccount = text;
    const std::string json = ToJson(record);
    const std::string key = "\"strAccount\":";
    const auto at = json.find(key);
    ASSERT_NE(at, std::string::npos);
    const std::string quoted = Quoted(text);
    EXPECT_EQ(json.substr(at + key.size(), quoted.size()), quoted);
    EXPECT_EQ(json.substr(at + key.size() + quoted.size(), 15), ",\"strPassword\":");
    LocalData back;
    ASSERT_TRUE(FromJson(json, back).ok()) << json;
    EXPECT_EQ(back.strAccount, text);
}

const std::string kSpecial[] = {
    "\"",   "\\",   "\n",   "\r", "\t", "\b",           "\f",      std::string(1, '\0'),
    "\x01", "\x1f", "\x7f", " ",  "/",  "\xe4\xb8\xad", "\xc3\xa9"};

}  // namespace

TEST(ReviewStoredText, EverySpecialByteAtEveryPosition) {
    for (std::size_t length = 1; length <= 24; ++length) {
        for (std::size_t pos = 0; pos < length; ++pos) {
            for (const auto& special : kSpecial) {
                SCOPED_TRACE("length " + std::to_string(length) + " at " + std::to_string(pos));
                std::string one(length, 'a');
                one.replace(pos, 1, special);
                ExpectRoundTrip(one);
                // Two in a row: the second must not be hidden by the first.
                std::string two = one;
                two.insert(pos + special.size(), special);
                ExpectRoundTrip(two);
            }
        }
    }
}

TEST(ReviewStoredText, MixedTextsRoundTrip) {
    std::mt19937 rng(20260131);
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        const int pieces = static_cast<int>(rng() % 40);
        for (int k = 0; k < pieces; ++k) {
            if (rng() % 3 == 0)
                text += kSpecial[rng() % std::size(kSpecial)];
            else
                text += static_cast<char>('a' + rng() % 26);
        }
        ExpectRoundTrip(text);
        if (HasFailure()) return;
    }
}
