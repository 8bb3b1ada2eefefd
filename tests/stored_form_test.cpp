// The stored JSON form: exact texts, round trips, lenient reading, and every file of a public
// JSON conformance suite.
#include "records/stored_form.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>

#include "bench/save_record_generator.h"
#include "core/clock.h"
#include "records/field_lists.h"
#include "records/json_number.h"
#include "records/stored_form_fast_read.h"

namespace {

// The odd spellings and the order of the keys are part of the stored form, so tidying a name,
// moving a field or changing a constructor's default makes this text differ. There are no spaces,
// and empty lists are written out and not left off.
constexpr char kEmptyRecord[] =
    R"({"NowLanguae":2,"IsLogin":false,"strAccount":"","strPassword":"","LastSaveTime":0,)"
    R"("bValidData":false,"FirstLoginTime":0,"DefaultList":[],"EquipMentList":[],)"
    R"("CreatureShow":[],"CreatureList":[],"AquariumList":[],"ConsumablesList":[]})";

// Passed through a double it would come back as 9,007,199,254,740,992, so one lost unit gives away
// a reader or writer that takes that way.
constexpr std::int64_t kBig = 9'007'199'254'740'993;  // 2^53 + 1: not a double

// Record constructors take ids and times from the clock. A fixed one makes those values
// predictable, and a test can move it when it needs them to differ.
class StoredFormTest : public ::testing::Test {
protected:
    void SetUp() override { core::SetClock(clock_); }
    // The clock is set for the whole process, so it is taken out again before another test can
    // inherit it.
    void TearDown() override { core::SetClock(nullptr); }
    std::shared_ptr<core::FixedClock> clock_ =
        std::make_shared<core::FixedClock>(638'000'000'000'000'000, 0);
};

// A record with something in each list and values picked to break a careless writer. Later tests
// search its written text for exact pieces such as the account, the type 12 and the first id, so
// changing those values here means changing the searches too.
LocalData RichRecord() {
    LocalData d;
    d.NowLanguae = enum_Language::CN;
    d.IsLogin = true;
    d.strAccount = "keeper@example.org";
    d.LastSaveTime = kBig + 2;
    d.bValidData = true;
    d.FirstLoginTime = 637'000'000'000'000'001;
    d.DefaultList = {{true, "NH3", 0.02f, 0.0f}, {false, "Mg", 1450.25f, 1350.0f}};
    d.CreatureShow = {1, 5, 8};

    auto item = std::make_shared<Data_Equipment>();
    item->nID = kBig;
    item->strName = "Tab\there \"quoted\" back\\slash\nnew line \x01 /";
    item->nType = 12;
    item->nPrice = -5;
    item->bSell = true;
    item->SellTime = INT64_MAX;
    auto note = std::make_shared<Data_Note>();
    // The lowest 64-bit value has no positive counterpart, so a writer that simply negates and
    // prints digits would fail on it.
    note->nID = INT64_MIN;
    note->CreateTime = 5;
    note->strNote = "换水 20% 🐠";
    item->NotesList = {note};
    d.EquipMentList = {item};

    auto fish = std::make_shared<Data_Creature>();
    fish->nID = kBig + 1;
    fish->strName = "小丑鱼";
    fish->bDead = true;
    fish->nSellPrice = INT32_MIN;
    d.CreatureList = {fish};

    auto tank = std::make_shared<Data_Aquarium>();
    tank->strCapacity = "120 L";
    tank->NodeList = {Data_Aquarium_Node(kBig, kBig - 7, 1, 3, 60),
                      Data_Aquarium_Node(0, 77, 0, 1, 2)};
    auto test = std::make_shared<Data_CustomNode>();
    // Holds the largest finite float, a very small one and negative zero. Negative zero equals
    // zero under ==, so only a comparison of bits shows whether its sign was kept.
    test->DataList = {0.02f, 1450.25f, 8.3f, 1e-7f, 3.4028235e38f, -0.0f};
    test->VaidList = {true, false, true, true, false, true};
    tank->ValueList = {test};
    tank->SetDataList = d.DefaultList;
    auto entry = std::make_shared<Data_Aquarium_Maintenance>();
    entry->strNote = "ok";
    tank->MaintenancesList = {entry};
    d.AquariumList = {tank};

    auto pack = std::make_shared<Data_Consumables>();
    pack->strName = "Salt";
    pack->nWakeDay = 30;
    d.ConsumablesList = {pack};
    return d;
}

// Declared ahead because the comparisons call each other: a record compares its fields, a field
// may be a list, and a list's elements may be records again.
template <class T>
void ExpectSameFields(const T& a, const T& b);
template <class M>
void ExpectSame(const M& a, const M& b);
template <class E>
void ExpectSame(const std::vector<E>& a, const std::vector<E>& b);
template <class R>
void ExpectSame(const std::shared_ptr<R>& a, const std::shared_ptr<R>& b);

// The end of the recursion for plain values, and the way into a record held by value. The list and
// pointer overloads are more specialised, so they win for their own types.
template <class M>
void ExpectSame(const M& a, const M& b) {
    if constexpr (StoredRecord<M>) {
        ExpectSameFields(a, b);
    } else if constexpr (std::is_same_v<M, float>) {
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << a << " vs " << b;  // the same bits
    } else {
        EXPECT_EQ(a, b);
    }
}

template <class E>
void ExpectSame(const std::vector<E>& a, const std::vector<E>& b) {
    // A fatal check here leaves only this function, which keeps the loop from indexing past the
    // shorter list; the remaining fields are still compared by the caller.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        // A vector of bool packs its elements and may hand out a proxy in place of a bool, so
        // these are converted and compared directly instead of going through the templates.
        if constexpr (std::is_same_v<E, bool>)
            EXPECT_EQ(bool(a[i]), bool(b[i]));
        else
            ExpectSame(a[i], b[i]);
    }
}

// Compares the records pointed to, since reading always makes new objects. Both pointers must be
// set; the writer leaves empty slots out, so lists that were read back hold none.
template <class R>
void ExpectSame(const std::shared_ptr<R>& a, const std::shared_ptr<R>& b) {
    ExpectSameFields(*a, *b);
}

// The traces stack up as the comparison goes deeper, so a failure names its path, for example
// AquariumList, then ValueList, then DataList.
template <class M>
void ExpectField(std::string_view name, const M& a, const M& b) {
    SCOPED_TRACE(name);
    ExpectSame(a, b);
}

// Compares every field of the field list, so a field added later is compared too.
template <class T>
void ExpectSameFields(const T& a, const T& b) {
    // Unpacks the tuple of field descriptions and compares them one after another, reaching each
    // value in both records through the same member pointer.
    std::apply(
        [&](const auto&... field) {
            (ExpectField(field.name, a.*(field.member), b.*(field.member)), ...);
        },
        Fields<T>::list);
}

// Opened as binary so that line ends and odd bytes reach the parser as they are on disk.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST_F(StoredFormTest, EmptyRecordWritesTheExactText) {
    EXPECT_EQ(ToJson(LocalData()), kEmptyRecord);
}

// Shows both float rules at once: 0.02f is written in its shortest form and not as the longer
// decimal it really holds, and a whole value keeps a fraction part, as 0.0.
TEST_F(StoredFormTest, DefaultParameterIsWrittenCompactInDeclaredOrder) {
    LocalData d;
    d.DefaultList = {{true, "NH3", 0.02f, 0.0f}};
    const std::string json = ToJson(d);
    EXPECT_NE(json.find(R"("DefaultList":[{"bActive":true,"strName":"NH3","MaxLimt":0.02,)"
                        R"("MinLimt":0.0}])"),
              std::string::npos)
        << json;
}

TEST_F(StoredFormTest, RichRecordRoundTripsFieldForField) {
    const LocalData original = RichRecord();
    const std::string json = ToJson(original);
    EXPECT_EQ(json.find_first_of("\n\r"), std::string::npos);  // compact, escapes used
    EXPECT_NE(json.find("\"nID\":9007199254740993,"), std::string::npos);
    EXPECT_NE(json.find("小丑鱼"), std::string::npos);  // UTF-8 as it is
    EXPECT_NE(json.find(R"(\u0001)"), std::string::npos);
    EXPECT_NE(json.find("1450.25"), std::string::npos);

    clock_->Advance(kTicksPerDay);  // constructor values differ from the stored ones
    LocalData read;
    ASSERT_TRUE(FromJson(json, read).ok());
    ExpectSameFields(original, read);
    // Fields can agree while the text does not, for instance after a change in number style, so
    // the second writing is compared as well.
    EXPECT_EQ(ToJson(read), json);
}

// The number writers' fast paths write what std::to_chars writes: integers at every width and
// both ends of the range, floats typed with a few decimals and those just beside them.
TEST_F(StoredFormTest, NumbersAreWrittenAsToCharsWritesThem) {
    // The pairs sit on either side of eight and of sixteen digits, where a writer working in
    // blocks of digits would change its path.
    std::vector<std::int64_t> integers = {0,
                                          1,
                                          -1,
                                          9,
                                          10,
                                          99'999'999,
                                          100'000'000,
                                          9'999'999'999'999'999,
                                          10'000'000'000'000'000,
                                          INT64_MAX,
                                          INT64_MIN,
                                          INT64_MIN + 1,
                                          kBig};
    // The last p is 10^17; multiplying it once more gives 10^18, which still fits, so the loop
    // ends without overflow. Around each power the digit count changes, as in 999, 1000 and 1001,
    // and the long constant divided by p gives every width from 18 digits down to one.
    for (std::int64_t p = 1; p < INT64_MAX / 10; p *= 10) {
        integers.insert(integers.end(), {p - 1, p, p + 1, -p, 638'412'345'678'901'234 / p});
    }
    // Ample room: the longest integer is 20 characters with its sign. The writers return a pointer
    // just past what they wrote and the length is the difference, so nothing depends on a closing
    // zero.
    char ours[64], theirs[64];
    for (std::int64_t v : integers) {
        const std::string_view a(ours, static_cast<std::size_t>(AppendInteger(ours, v) - ours));
        const std::string_view b(
            theirs, static_cast<std::size_t>(std::to_chars(theirs, theirs + 64, v).ptr - theirs));
        EXPECT_EQ(a, b) << v;
    }
    std::vector<float> floats = {0.0f,      -0.0f,      0.001f, 0.0001f,     10000.0f,
                                 100000.0f, 1500000.0f, 1e6f,   16777215.0f, 16777216.0f,
                                 2.0f,      1024.0f,    0.125f};
    // A value such as 0.02 has a short decimal form, but the floats right above and below it need
    // many more digits. A shortcut for few decimals must take the first and turn down its
    // neighbours.
    for (int n = -30000; n <= 30000; n += 7) {
        const float typed = static_cast<float>(n) / 100.0f;
        floats.insert(floats.end(),
                      {typed, std::nextafter(typed, 1e9f), std::nextafter(typed, -1e9f)});
    }
    for (float v : floats) {
        const std::string_view a(ours, static_cast<std::size_t>(AppendFloat(ours, v) - ours));
        std::string b(theirs,
                      static_cast<std::size_t>(std::to_chars(theirs, theirs + 64, v).ptr - theirs));
        // std::to_chars writes 2.0f as "2", while the stored form wants "2.0". A text that already
        // has a point or an exponent is left as it is.
        if (b.find_first_of(".e") == std::string::npos) b += ".0";
        EXPECT_EQ(a, b) << v;
    }
}

TEST_F(StoredFormTest, EveryFloatReadsBackToTheSameBits) {
    // Floats that are hard for shortest forms, plus a sweep across the exponent range.
    std::vector<float> values = {
        0.02f,       0.03f,           7.5f,          8.4f,          1450.25f,
        1e-45f,      1.17549435e-38f, 3.4028235e38f, 0.1f,          1.0f / 3,
        16777216.0f, 16777217.0f,     7.038531e-26f, -7.038531e-26f};  // narrowing from double
                                                                       // misleads
    for (std::uint32_t bits = 0x00000001; bits < 0x7f800000; bits += 0x00012345) {
        float f;
        // Copying the bits is the defined way to make a float of a given pattern. The sweep starts
        // at the smallest subnormal and stops below 0x7f800000, the pattern of infinity, so every
        // value is finite.
        std::memcpy(&f, &bits, sizeof f);
        values.push_back(f);
        values.push_back(-f);
    }
    Data_CustomNode test;
    test.DataList = values;
    test.VaidList.assign(values.size(), true);
    auto tank = std::make_shared<Data_Aquarium>();
    tank->ValueList = {std::make_shared<Data_CustomNode>(test)};
    LocalData d;
    d.AquariumList = {tank};
    LocalData read;
    ASSERT_TRUE(FromJson(ToJson(d), read).ok());
    const auto& back = read.AquariumList.at(0)->ValueList.at(0)->DataList;
    // Also guards the loop below, which indexes both lists. That loop stops at the first wrong
    // value, as tens of thousands of failures would help nobody.
    ASSERT_EQ(back.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        ASSERT_EQ(std::memcmp(&back[i], &values[i], sizeof(float)), 0) << values[i];
}

TEST_F(StoredFormTest, NonFiniteFloatsAndBrokenUtf8StillWriteReadableJson) {
    LocalData d;
    d.strAccount = std::string("bad \xff\xfe byte, cut \xe6\x8d");
    d.DefaultList = {{true, "x", std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}};
    const std::string json = ToJson(d);
    LocalData read;
    ASSERT_TRUE(FromJson(json, read).ok()) << json;
    // Each byte that cannot be read becomes its own replacement character: two for the stray bytes
    // and two for the two bytes of the cut character, not one for the whole piece.
    EXPECT_EQ(read.strAccount, "bad \uFFFD\uFFFD byte, cut \uFFFD\uFFFD");
    // JSON has no way to write infinity or NaN. Infinity becomes the largest finite float and NaN
    // becomes zero, so the rest of the record stays readable.
    EXPECT_EQ(read.DefaultList.at(0).MaxLimt, std::numeric_limits<float>::max());
    EXPECT_EQ(read.DefaultList.at(0).MinLimt, 0.0f);
}

// Three slots come back as one record, so positions in a record list do not survive empty slots.
TEST_F(StoredFormTest, EmptyListSlotsAreNotWrittenAsRecords) {
    LocalData d;
    d.CreatureList = {nullptr, std::make_shared<Data_Creature>(), nullptr};
    LocalData read;
    ASSERT_TRUE(FromJson(ToJson(d), read).ok());
    EXPECT_EQ(read.CreatureList.size(), 1u);
}

// Reading starts from a fresh record and does not merge into the one passed in: the old account
// disappears although the text never mentions it.
TEST_F(StoredFormTest, OnlyIsLoginReadsAsANewRecordWithIsLoginSet) {
    LocalData read;
    read.strAccount = "will be replaced";
    ASSERT_TRUE(FromJson(R"({"IsLogin":true})", read).ok());
    LocalData expected;
    expected.IsLogin = true;
    EXPECT_EQ(ToJson(read), ToJson(expected));
}

TEST_F(StoredFormTest, ReadingIsLenient) {
    const std::int64_t now = TickNow();
    LocalData d;
    // One text with many small faults. The rule behind the expectations is that a value of the
    // wrong kind costs only itself: the field keeps what the constructor gave it and reading goes
    // on with the next key.
    const auto result = FromJson(
        R"({"Unknown":{"deep":[1,2,{"x":null}]},"strAccount":null,"LastSaveTime":"12",)"
        R"("IsLogin":1,"FirstLoginTime":5.0,"bValidData":true,"CreatureShow":[1,"x",3],)"
        R"("EquipMentList":[{"strName":"Pump","nPrice":3000000000,"NotesList":null},7,)"
        R"({"nType":2,"nID":-1,"nPrice":5.5,"SellTime":-0.5}],)"
        R"("AquariumList":[{"NodeList":[{"ItemID":42,"nType":1}],)"
        R"("ValueList":[{"DataList":[1.5],"VaidList":[false]}],"SetDataList":[{"strName":"K"}]}]})",
        d);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(d.strAccount, "");
    EXPECT_EQ(d.LastSaveTime, 0);    // a text is not a number
    EXPECT_FALSE(d.IsLogin);         // a number is not a boolean
    EXPECT_EQ(d.FirstLoginTime, 5);  // a whole number with a fraction part
    EXPECT_TRUE(d.bValidData);
    EXPECT_EQ(d.CreatureShow, (std::vector<int>{1, 0, 3}));  // positions kept
    ASSERT_EQ(d.EquipMentList.size(), 2u);  // the entry that is not a record is dropped
    const auto& pump = *d.EquipMentList[0];
    EXPECT_EQ(pump.strName, "Pump");
    EXPECT_EQ(pump.nPrice, 60);  // out of the 32-bit range: the constructor's value stays
    EXPECT_EQ(pump.nID, now);    // no nID key: the time of reading
    EXPECT_EQ(pump.strBrand, "OCEAN");
    EXPECT_TRUE(pump.NotesList.empty());
    EXPECT_EQ(d.EquipMentList[1]->nID, -1);
    EXPECT_EQ(d.EquipMentList[1]->nType, 2);
    EXPECT_EQ(d.EquipMentList[1]->nPrice, 60);   // 5.5 is no whole number: the constructor's value
    EXPECT_EQ(d.EquipMentList[1]->SellTime, 0);  // nor is -0.5, for a 64-bit field

    const auto& tank = *d.AquariumList.at(0);
    // The aquarium's text names no price, so this is the constructor's value, unlike the
    // placements inside it, which begin at zero.
    EXPECT_EQ(tank.nPrice, 23);
    ASSERT_EQ(tank.NodeList.size(), 1u);
    EXPECT_EQ(tank.NodeList[0].nID, 0);  // a placement starts from zeros
    EXPECT_EQ(tank.NodeList[0].ItemID, 42);
    EXPECT_EQ(tank.NodeList[0].nPrice, 0);
    ASSERT_EQ(tank.ValueList.size(), 1u);
    EXPECT_EQ(tank.ValueList[0]->DataList, std::vector<float>{1.5f});  // replaced whole
    EXPECT_EQ(tank.ValueList[0]->VaidList, std::vector<bool>{false});
    ASSERT_EQ(tank.SetDataList.size(), 1u);
    EXPECT_TRUE(tank.SetDataList[0].bActive);
    EXPECT_EQ(tank.SetDataList[0].strName, "K");
}

TEST_F(StoredFormTest, RecordsWithoutIdentityGetDistinctTimesOfReading) {
    LocalData d;
    ASSERT_TRUE(FromJson(R"({"CreatureList":[{},{},{}],"ConsumablesList":[{}]})", d).ok());
    std::set<std::int64_t> ids;
    for (const auto& c : d.CreatureList) {
        ids.insert(c->nID);
        // The clock stands still, so the reader itself has to move the time on from record to
        // record. The upper bound keeps the made-up ids within a second of the true time.
        EXPECT_GE(c->nID, TickNow());
        EXPECT_LT(c->nID, TickNow() + kTicksPerSecond);
        EXPECT_GT(c->CreateTime, c->nID);  // a later reading
    }
    ids.insert(d.ConsumablesList.at(0)->nID);
    // Three creatures and one pack, all different: the ids are distinct across lists and not just
    // within one.
    EXPECT_EQ(ids.size(), 4u);
    EXPECT_EQ(TickNow(), clock_->LocalNow());  // the clock is read normally again afterwards
}

TEST_F(StoredFormTest, KeysInAnyOrderAndRepeatedKeys) {
    LocalData d;
    ASSERT_TRUE(
        FromJson(R"({"ConsumablesList":[],"strAccount":"a","NowLanguae":1,"strAccount":"b"})", d)
            .ok());
    EXPECT_EQ(d.NowLanguae, enum_Language::CN);
    EXPECT_EQ(d.strAccount, "b");  // the last wins
    // A key spelled with escapes names the field it reads as.
    LocalData e;
    ASSERT_TRUE(FromJson(R"({"str\u0041ccount":"c","IsLog\u0069n":true})", e).ok());
    EXPECT_EQ(e.strAccount, "c");
    EXPECT_TRUE(e.IsLogin);
}

TEST_F(StoredFormTest, TextThatIsNoRecordIsReportedAndLeavesTheRecord) {
    struct Case {
        const char* text;
        ReadStatus status;
    };
    // Text of nothing but white space is Empty, broken syntax is NotJson, and sound JSON whose top
    // value is not an object is NotSaveRecord. The row with a trailing x shows that the text is
    // checked to its end, even after a complete record.
    const Case cases[] = {
        {"", ReadStatus::Empty},
        {" \n\t", ReadStatus::Empty},
        {"{", ReadStatus::NotJson},
        {R"({"IsLogin":true} x)", ReadStatus::NotJson},
        {R"({"IsLogin":tru})", ReadStatus::NotJson},
        {"not json at all", ReadStatus::NotJson},
        {"[]", ReadStatus::NotSaveRecord},
        {"null", ReadStatus::NotSaveRecord},
        {"42", ReadStatus::NotSaveRecord},
    };
    for (const auto& c : cases) {
        LocalData d;
        d.strAccount = "kept";
        const ReadResult r = FromJson(c.text, d);
        EXPECT_EQ(r.status, c.status) << c.text;
        // A failed read must not leave a half-filled or blank record behind, so the account set
        // beforehand has to be there still.
        EXPECT_EQ(d.strAccount, "kept") << c.text;
        if (c.status == ReadStatus::NotJson) EXPECT_FALSE(r.error.empty()) << c.text;
    }
}

// Nesting in values that no field reads: as deep as a general parser allows is read through;
// deeper is refused, where reading it through would overflow the stack.
TEST_F(StoredFormTest, DeeplyNestedUnknownValuesAreRefusedNotOverflowed) {
    // The brackets are balanced, so the text is proper JSON at any depth and only the depth can be
    // the reason for a refusal.
    auto nested = [](std::size_t depth) {
        return R"({"IsLogin":true,"Unknown":)" + std::string(depth, '[') + std::string(depth, ']') +
               "}";
    };
    LocalData d;
    EXPECT_TRUE(FromJson(nested(1000), d).ok());
    EXPECT_TRUE(d.IsLogin);
    LocalData e;
    e.strAccount = "kept";
    EXPECT_EQ(FromJson(nested(1'000'000), e).status, ReadStatus::NotJson);
    // Here the top value is a list, which would be refused as no record anyway. Getting NotJson
    // shows that the depth limit also holds on the way that only checks the syntax.
    EXPECT_EQ(FromJson("[" + nested(1'000'000) + "]", e).status, ReadStatus::NotJson);
    EXPECT_EQ(e.strAccount, "kept");
}

TEST_F(StoredFormTest, ReplyRecord) {
    Data_Msg msg;
    ASSERT_TRUE(FromJson(R"({"code":"0","data":"6370","extra":1})", msg).ok());
    EXPECT_EQ(msg.code, "0");
    EXPECT_EQ(msg.data, "6370");
    // The unknown key was skipped in reading and is not carried along into the new text.
    EXPECT_EQ(ToJson(msg), R"({"code":"0","data":"6370"})");
}

// The heavy records of the benchmarks, written now, hash to what the writer wrote for them when
// they were made: any change of the stored form's bytes shows here.
TEST_F(StoredFormTest, HeavyRecordsKeepTheirBytes) {
    struct Case {
        int shape;
        std::size_t size;
        std::uint64_t fnv1a;
    };
    // These figures belong to both the generator and the writer: a deliberate change to either one
    // needs new sizes and hashes here.
    const Case cases[] = {
        {0, 2153616, 0x879be04fddb6c23eULL},
        {1, 2916170, 0x9a4852a48ea250caULL},
        {10, 20993488, 0x11e362a775c9235eULL},
    };
    for (const Case& c : cases) {
        const std::string json = MakeHeavySaveRecordJson(BenchShape(c.shape));
        std::uint64_t hash = 1469598103934665603ULL;
        // The byte is unsigned so that values from 0x80 up are not sign-extended before the
        // exclusive or. The product wraps modulo 2^64, which is well defined for this type.
        for (unsigned char byte : json) hash = (hash ^ byte) * 1099511628211ULL;
        EXPECT_EQ(json.size(), c.size) << "shape " << c.shape;
        EXPECT_EQ(hash, c.fnv1a) << "shape " << c.shape;
        // Read back and written again, the text is the same.
        LocalData again;
        ASSERT_TRUE(FromJson(json, again).ok());
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts on failure, and
        // these run to megabytes.
        EXPECT_TRUE(ToJson(again) == json) << "shape " << c.shape;
    }
}

// What the fast reading of the written form gives, against the lenient reading of the same text:
// the same record, the same password note and the same entry texts.
void ExpectReadAlike(const std::string& json) {
    LocalData fast, lenient;
    ListTexts fastLists, lenientLists;
    bool password = false;
    // A true result means the text was accepted as the writer's own form. Were it turned down, the
    // two readers could not be compared, so the check ends here.
    ASSERT_TRUE(stored_form::ReadWrittenForm(json, fast, password, &fastLists));
    const ReadResult r = stored_form::ReadLenient(json, lenient, 0, &lenientLists);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(password, r.holdsPassword);
    ExpectSameFields(fast, lenient);
    EXPECT_TRUE(ToJson(fast) == ToJson(lenient));
    ASSERT_EQ(fastLists.lists.size(), lenientLists.lists.size());
    for (std::size_t j = 0; j < fastLists.lists.size(); ++j) {
        ASSERT_EQ(fastLists.lists[j].size(), lenientLists.lists[j].size()) << "list " << j;
        for (std::size_t k = 0; k < fastLists.lists[j].size(); ++k) {
            // Compares addresses and not just contents: both readers must point to the same
            // stretch of the given text. These pieces are therefore usable only while that text
            // lives.
            EXPECT_EQ(fastLists.lists[j][k].data(), lenientLists.lists[j][k].data());
            EXPECT_EQ(fastLists.lists[j][k].size(), lenientLists.lists[j][k].size());
        }
    }
}

TEST_F(StoredFormTest, TheWrittenFormReadsFastToWhatTheLenientReaderReads) {
    LocalData withPassword = RichRecord();
    withPassword.strPassword = "secret";
    LocalData hardFloats;
    // Floats whose shortest text is easily read one bit off, along with the ends of the range,
    // since the fast reader has to round just as the lenient one does.
    hardFloats.DefaultList = {{true, "a", 7.038531e-26f, -7.038531e-26f},
                              {false, "b", 1e-45f, 3.4028235e38f},
                              {true, "c", 123456.79f, 0.1f},
                              {true, "d", 1e10f, -1.17549435e-38f}};
    for (const LocalData& record :
         {LocalData(), RichRecord(), withPassword, hardFloats, MakeHeavySaveRecord(BenchShape(0))})
        ExpectReadAlike(ToJson(record));
    // Escapes the writer never makes are read too, when they are plain JSON.
    std::string json = ToJson(RichRecord());
    const std::string account = "\"strAccount\":\"";
    json.insert(json.find(account) + account.size(), R"(\/\u00e9\u4e2d\u0000\u001F)");
    ExpectReadAlike(json);
}

TEST_F(StoredFormTest, TextsNotInTheWrittenFormAreLeftToTheLenientReader) {
    const std::string json = ToJson(RichRecord());
    // Works on a copy and changes only the first match. The check on the position makes a search
    // text that has gone stale fail, where otherwise a case would no longer test what it says.
    auto replaced = [&json](std::string_view from, std::string_view to) {
        std::string text = json;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    // Each text departs from the written form in one respect: spacing, order, missing or extra
    // keys, escapes, number shapes, or a cut end. Some are still proper JSON, like "nType":12.0,
    // and some are not, like 012. The fast reader turns down both kinds and leaves the verdict to
    // the lenient one. 9223372036854775808 is one more than a 64-bit id can hold.
    const std::string texts[] = {
        " " + json,
        json + "\n",
        replaced(R"("IsLogin":true,)", R"("IsLogin": true,)"),
        replaced(R"("NowLanguae":1,"IsLogin":true,)", R"("IsLogin":true,"NowLanguae":1,)"),
        replaced(R"("IsLogin":true,)", ""),
        replaced(R"("IsLogin":true,)", R"("IsLogin":true,"Unknown":1,)"),
        replaced(R"("IsLogin":true,)", R"("IsLogin":true,"IsLogin":false,)"),
        replaced(R"("strAccount")", R"("str\u0041ccount")"),
        replaced(R"("strAccount":"keeper@example.org")", R"("strAccount":null)"),
        replaced(R"("strAccount":"keeper@example.org")", R"("strAccount":"\ud83d\udc20")"),
        replaced(R"("strAccount":"keeper@example.org")", "\"strAccount\":\"tab\there\""),
        replaced(R"("strAccount":"keeper@example.org")", "\"strAccount\":\"bad \xff\""),
        replaced(R"("strAccount":"keeper@example.org")", R"("strAccount":"\x")"),
        replaced(R"("nType":12)", R"("nType":3000000000)"),
        replaced(R"("nType":12)", R"("nType":12.0)"),
        replaced(R"("nType":12)", R"("nType":012)"),
        replaced(R"("nType":12)", R"("nType":"12")"),
        replaced(R"("nID":9007199254740993)", R"("nID":9223372036854775808)"),
        replaced(R"("nID":9007199254740993)", R"("nID":12345678901234567890123)"),
        replaced(R"("MaxLimt":0.02)", R"("MaxLimt":5)"),
        replaced(R"("MaxLimt":0.02)", R"("MaxLimt":1e400)"),
        replaced(R"("MaxLimt":0.02)", R"("MaxLimt":.5)"),
        replaced(R"("MaxLimt":0.02)", R"("MaxLimt":1.)"),
        replaced(R"("CreatureShow":[1,5,8])", R"("CreatureShow":[1,5,8,])"),
        replaced(R"("CreatureShow":[1,5,8])", R"("CreatureShow":[1,true,8])"),
        replaced(R"("VaidList":[true,false)", R"("VaidList":[true,0)"),
        replaced(R"("ConsumablesList":[)", R"("ConsumablesList":[7,)"),
        json.substr(0, json.size() - 1),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        LocalData fast, lenient;
        fast.strAccount = lenient.strAccount = "kept";
        bool password = false;
        EXPECT_FALSE(stored_form::ReadWrittenForm(text, fast, password));
        // Giving up partway must not show in the record, because the lenient reader may be given
        // the same one next.
        EXPECT_EQ(fast.strAccount, "kept");
        // FromJson reads it as the lenient reader does.
        const ReadResult a = FromJson(text, fast), b = stored_form::ReadLenient(text, lenient);
        EXPECT_EQ(a.status, b.status);
        // The error text has to match too, so a caller cannot tell from it that a fast attempt
        // came first.
        EXPECT_EQ(a.error, b.error);
        if (a.ok() && b.ok()) EXPECT_TRUE(ToJson(fast) == ToJson(lenient));
    }
}

// n_ files must be refused as not JSON; y_ files are read, or refused only for not being a
// record; i_ files may go either way but must not crash or hang.
TEST_F(StoredFormTest, ConformanceSuite) {
    const std::filesystem::path dir =
        std::filesystem::path(REEF_TESTDATA_DIR) / "json-test-suite" / "test_parsing";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".json") continue;
        ++files;
        const std::string text = ReadFile(entry.path());
        LocalData d;
        const ReadResult r = FromJson(text, d);
        // The first letter of the file name gives the verdict to expect. Empty counts as a refusal
        // here, since a blank file is not JSON either. Files starting with i match neither branch:
        // for them, getting past the read is the whole test.
        if (name[0] == 'n') {
            EXPECT_TRUE(r.status == ReadStatus::NotJson || r.status == ReadStatus::Empty) << name;
        } else if (name[0] == 'y') {
            EXPECT_TRUE(r.status == ReadStatus::Ok || r.status == ReadStatus::NotSaveRecord)
                << name << ": " << r.error;
            // Whatever was accepted must also be writable in a form that reads again, even when it
            // came from unusual input.
            if (r.ok()) {
                LocalData again;
                EXPECT_TRUE(FromJson(ToJson(d), again).ok()) << name;
            }
        }
    }
    // A folder with few or no files would let the loop pass without testing anything, so the
    // number read is checked at the end.
    EXPECT_GT(files, 300);
}
