// The one JSON string escaper: its exact forms, and what the peers read back from texts made
// with it (the stored form, the server's reply record, the app's requests as the server reads
// them).
#include "core/json_escape.h"

#include <gtest/gtest.h>
#include <simdjson.h>

#include <string>

#include "records/stored_form.h"
#include "server/wire.h"

namespace {

// Every byte value from 1 to 127 at every position of a text longer than a word, and the
// multi-byte forms the escaper must leave alone.
std::string AwkwardText() {
    std::string text;
    for (int c = 1; c < 128; ++c) text.push_back(static_cast<char>(c));
    return text + "\xc3\xa9 \xe6\xb5\xb7 \xf0\x9f\x90\xa0";
}

std::string Unescaped(const std::string& json) {
    simdjson::dom::parser parser;
    std::string_view read;
    EXPECT_EQ(parser.parse(json).get_string().get(read), simdjson::SUCCESS) << json;
    return std::string(read);
}

TEST(JsonEscape, Forms) {
    struct Case {
        std::string in;
        const char* out;
    };
    const Case cases[] = {
        {"", ""},
        {"plain text, longer than one word", "plain text, longer than one word"},
        {"\"\\", R"(\"\\)"},
        {"\b\f\n\r\t", R"(\b\f\n\r\t)"},
        {std::string("\x00\x01\x1f\x7f", 4), "\\u0000\\u0001\\u001f\x7f"},
        {"/é", "/é"},
        {"ends in a quote\"", R"(ends in a quote\")"},
    };
    for (const Case& c : cases) EXPECT_EQ(core::JsonEscaped(c.in), c.out) << c.in;
}

// Each shift of the awkward text, so that every byte falls at every place of a word.
TEST(JsonEscape, EveryByteReadsBackAtEveryPosition) {
    const std::string awkward = AwkwardText();
    for (std::size_t shift = 0; shift < 9; ++shift) {
        const std::string text = std::string(shift, 'x') + awkward;
        EXPECT_EQ(Unescaped("\"" + core::JsonEscaped(text) + "\""), text) << shift;
    }
    // A long text escaped in pieces reads back whole.
    std::string longText;
    while (longText.size() < 20000) longText += awkward;
    EXPECT_EQ(Unescaped("\"" + core::JsonEscaped(longText) + "\""), longText);
}

// The stored form, the reply record and the requests escape alike.
TEST(JsonEscape, PeersReadTheSameText) {
    const std::string awkward = AwkwardText();
    LocalData record;
    record.strAccount = awkward;
    const std::string stored = ToJson(record);
    EXPECT_NE(stored.find("\"strAccount\":\"" + core::JsonEscaped(awkward) + "\""),
              std::string::npos);

    // The app reads the server's reply record back to the same texts.
    Data_Msg msg;
    ASSERT_TRUE(FromJson(reef::server::ReplyRecord("200", awkward), msg).ok());
    EXPECT_EQ(msg.code, "200");
    EXPECT_EQ(msg.data, awkward);
    EXPECT_EQ(reef::server::ReplyRecord("200", awkward), ToJson(msg));

    // The server reads a request's members back to the same texts.
    const std::string request = "{\"email\":\"" + core::JsonEscaped(awkward) +
                                "\",\"passWord\":\"" + core::JsonEscaped("p\b\fw") + "\"}";
    const auto fields = reef::server::ReadStringFields(request, {"email", "passWord"});
    ASSERT_TRUE(fields.has_value());
    EXPECT_EQ(fields->at("email"), awkward);
    EXPECT_EQ(fields->at("passWord"), "p\b\fw");
}

}  // namespace
