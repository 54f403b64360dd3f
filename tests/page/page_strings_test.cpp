// Page strings: writing, reading back, the speech-text escape, damaged texts and the slot list.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/TextUtil.hpp"
#include "page/PageModel.hpp"
#include "page/PageStrings.hpp"

namespace framelo {
namespace {

using Texts = std::vector<std::string>;
// Held as a std::string so that the expected texts below can be joined with +.
const std::string kPlaceholder(kTextPlaceholder);

// The expected text of n default fields: zeros(3) is "0,0,0". The first zero is written before the
// loop, so n below 1 still gives one field.
std::string zeros(int n) {
    std::string s = "0";
    for (int i = 1; i < n; ++i) s += ",0";
    return s;
}

// Reads into a fresh default page, so whatever the texts do not supply shows as a default.
PageData readBack(const PageStrings& texts) {
    PageData page;
    readPageStrings(texts.view(), page);
    return page;
}

// A page with every kind of object, written through the setters as the editor does.
PageModel& fillPage(PageModel& m, int p, std::string_view text1, std::string_view text2) {
    // The same page gets two background saves with different arguments.
    m.tempFrameloBgDataSave(p, 1000, 1004, 0, 0);
    m.tempFrameloBgDataSave(p, 0, 0, 1, 1);
    for (int c = 1; c <= 2; ++c) {
        // The last argument is nonzero for part 10 alone, so the character frames hold more than
        // one kind of value.
        for (int part = 1; part <= 12; ++part) m.tempFrameloCharFrameDataSave(p, c, part, part + c, part == 10 ? 3 : 0);
        // Fractions here, and the negative scale and angle below, put signs and decimal points
        // into the texts.
        m.tempFrameloCharPosDataSave(p, c, 100.7 * c, 200.2);
        m.tempFrameloCharScaleDataSave(p, c, -1.2, 1.2);
        m.tempFrameloCharRotateDataSave(p, c, -33.3);
        // The stacking list is filled by its own call, apart from the setters. Without it the
        // object's data would be saved but its name would not be asked for in DepthInfo.
        m.depthInfoArrayProc(p, depthChar, c);
    }
    for (int k = 1; k <= 3; ++k) {
        m.tempFrameloPetFrameDataSave(p, k, k, k);
        m.tempFrameloPetPosDataSave(p, k, 10 * k, 20 * k);
        m.tempFrameloPetScaleDataSave(p, k, 0.5, 0.5);
        m.depthInfoArrayProc(p, depthPet, k);
    }
    for (int k = 1; k <= 4; ++k) {
        m.tempFrameloEffectFrameDataSave(p, k, 1000, 1000 + k);
        m.tempFrameloEffectRotateDataSave(p, k, 90);
        m.depthInfoArrayProc(p, depthEffect, k);
    }
    m.tempFrameloTextDataSave(p, 1, text1);
    m.tempFrameloTextDataSave(p, 2, text2);
    for (int k = 1; k <= 2; ++k) {
        m.tempFrameloTextPosDataSave(p, k, 50, 60 * k);
        m.tempFrameloTextColorDataSave(p, k, 2);
        m.tempFrameloTextTypDataSave(p, k, k);
        m.depthInfoArrayProc(p, depthText, k);
    }
    for (int k = 1; k <= 15; ++k) {
        m.tempFrameloImageTextFrameDataSave(p, k, k + 9);
        m.tempFrameloImageTextPosDataSave(p, k, 30, 30 + k);
        m.tempFrameloImageTextRotateDataSave(p, k, 0.1 + 0.2);
        m.depthInfoArrayProc(p, depthImageText, k);
    }
    // Returning the model lets a test fill it and pick a page in one expression; that page belongs
    // to m and lives no longer than it.
    return m;
}

// The field counts follow from the object slots that fillPage uses: 3 pets of 6 fields make 18, 4
// effects of 6 make 24, 2 speech texts of 8 make 16 and 15 image texts of 7 make 105. A default
// page writes all of them, so the position of a field never depends on which objects are present.
TEST(PageStrings, DefaultPageWritesItsPlainTexts) {
    const PageStrings texts = pageStrings(PageData{});
    EXPECT_EQ(texts.DepthInfo, "");
    EXPECT_EQ(texts.BgNum, "0,0,0");
    EXPECT_EQ(texts.CharFrameData, zeros(26));
    EXPECT_EQ(texts.CharPosData, zeros(10));
    EXPECT_EQ(texts.PetData, zeros(18));
    EXPECT_EQ(texts.EffectData, zeros(24));
    EXPECT_EQ(texts.TextData, kPlaceholder + ",0,0,0,0,0,0,0," + kPlaceholder + ",0,0,0,0,0,0,0");
    EXPECT_EQ(texts.ImageTextData, zeros(105));
}

// Each text is set to the key of the same index through the member pointers. If the order of the
// fields and the order of the keys drift apart, the named members checked below hold the wrong
// key.
TEST(PageStrings, WireOrderKeysAndVariables) {
    PageStrings texts;
    for (std::size_t i = 0; i < 8; ++i) texts.*PageStrings::fields[i] = kPageStringKeys[i];
    EXPECT_EQ(texts.DepthInfo, "DepthInfo");
    EXPECT_EQ(texts.BgNum, "BgNum");  // fourth, after the character texts
    EXPECT_EQ(texts.ImageTextData, "ImageTextData");
    EXPECT_EQ(kPageStringVars[3], "bn");
    EXPECT_EQ(texts.view().TextData, "TextData");
}

// Checks the round trip from both ends: the page read back equals the page written, and writing it
// again gives the same texts.
TEST(PageStrings, FullPagesReadBackUnchanged) {
    const struct {
        const char* what;
        std::string text1, text2;
    } cases[] = {
        {"plain Korean texts", "안녕하세요", "반가워요!"},
        {"commas and percent signs", "a,b", "100%, 50%25 ,,%2C%"},
        {"only separators", ",", "%"},
        {"empty and placeholder", "", kPlaceholder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = std::make_unique<PageModel>();
        const PageData& page = fillPage(*m, 2, c.text1, c.text2).tempFramelo[2];
        const PageStrings texts = pageStrings(page);
        // Sixteen fields need exactly 15 separators. In the second case the speech texts hold 1
        // and 3 commas of their own, so without the escape the count would be 19 and later fields
        // would shift.
        EXPECT_EQ(std::count(texts.TextData.begin(), texts.TextData.end(), ','), 15);
        EXPECT_EQ(readBack(texts), page);
        EXPECT_EQ(pageStrings(readBack(texts)), texts);
    }
}

TEST(PageStrings, OnlySpeechTextsAreEscaped) {
    auto m = std::make_unique<PageModel>();
    PageData& page = fillPage(*m, 1, "plain", "words").tempFramelo[1];
    // Without "%" or "," in the speech texts every text is the plain join.
    PageStrings texts = pageStrings(page);
    EXPECT_EQ(texts.TextData, ShellUtil::arrayToStringProc(page.TextData));
    EXPECT_EQ(texts.DepthInfo, ShellUtil::arrayToStringProc(page.DepthInfo));
    EXPECT_EQ(texts.ImageTextData, ShellUtil::arrayToStringProc(page.ImageTextData));

    // Changing only the two speech texts makes the escape the one difference from the plain join
    // checked above.
    m->tempFrameloTextDataSave(1, 1, "a,b");
    m->tempFrameloTextDataSave(1, 2, "5%");
    // The texts still hold the first write, so the check on the start of TextData also shows that
    // old content is replaced and not appended to.
    writePageStrings(page, texts);  // reuses the buffers
    EXPECT_TRUE(texts.TextData.starts_with("a%2Cb,50,60,"));
    // The second speech text is followed by its position, 50 and 60 * 2 = 120, as fillPage set it.
    EXPECT_NE(texts.TextData.find(",5%25,50,120,"), std::string::npos);
}

// The percent sign has to be escaped along with the comma. Otherwise a typed "%2C" and a typed ","
// would both be written as "%2C" and could not be told apart. Reading makes a single pass: "%252C"
// becomes "%2C" and is not decoded again into a comma.
TEST(PageStrings, EscapeAlone) {
    const struct {
        const char *written, *escaped, *read;
    } cases[] = {
        {"", "", ""},
        {"a,b", "a%2Cb", "a,b"},
        {"100%", "100%25", "100%"},
        {"%2C", "%252C", "%2C"},
        {",%,", "%2C%25%2C", ",%,"},
    };
    for (const auto& c : cases) {
        // Starts empty for each row because the escape is appended to what the string already
        // holds.
        std::string out;
        appendEscapedText(c.written, out);
        EXPECT_EQ(out, c.escaped);
        EXPECT_EQ(unescapeText(out), c.read);
    }
    // What other writers may have sent unescaped reads as itself.
    for (const char* legacy : {"100%", "%", "%2", "%2X", "50% off", "%%"}) EXPECT_EQ(unescapeText(legacy), legacy);
    // Lower-case hex digits are read too, although the writer produces upper case.
    EXPECT_EQ(unescapeText("%2c"), ",");
}

// An empty list and a list of one empty name share the text "", so reading cannot tell them apart
// and settles on one empty name. The written text is therefore the stable form, and the last check
// of each row compares that.
TEST(PageStrings, StackingListsReadBackAsTheyWereWritten) {
    const struct {
        Texts list;
        const char* text;
        Texts readBack;
    } cases[] = {
        {{}, "", {""}},  // the empty list comes back as one empty name
        {{""}, "", {""}},
        {{"", "char1", "pet1"}, ",char1,pet1", {"", "char1", "pet1"}},
        {{"char1", "pet1", "text1"}, "char1,pet1,text1", {"char1", "pet1", "text1"}},
    };
    for (const auto& c : cases) {
        PageData page;
        page.DepthInfo = c.list;
        const PageStrings texts = pageStrings(page);
        EXPECT_EQ(texts.DepthInfo, c.text);
        EXPECT_EQ(readBack(texts).DepthInfo, c.readBack);
        EXPECT_EQ(pageStrings(readBack(texts)).DepthInfo, c.text);  // the empty name never multiplies
    }
}

TEST(PageStrings, SplitsAtEveryCommaWhereverItFalls) {
    // A plain reference to compare the reader with. It starts with one piece and opens another at
    // each comma, so n commas give n + 1 pieces and an empty text gives one empty piece.
    auto naiveSplit = [](const std::string& text) {
        Texts pieces(1);
        for (char c : text) {
            if (c == ',') pieces.emplace_back();
            else pieces.back() += c;
        }
        return pieces;
    };
    // Every pattern of commas and letters up to 12 characters, then a few long ones.
    std::vector<std::string> texts;
    // Bit i set puts a comma at place i, otherwise the letter 'a' + i stands there: length 3 with
    // bits 5 gives ",b,". Letters differ by place, so a piece cut at the wrong spot is noticed.
    // Lengths 0 to 12 make 8191 texts.
    for (int length = 0; length <= 12; ++length)
        for (unsigned bits = 0; bits < (1u << length); ++bits) {
            std::string t;
            for (int i = 0; i < length; ++i) t += (bits >> i & 1) ? ',' : static_cast<char>('a' + i);
            texts.push_back(t);
        }
    // 64 commas must give 65 empty names, well past the lengths tried above. The next text ends in
    // bytes above 0x7F and two commas, so neither may be taken for part of the other.
    texts.push_back(std::string(64, ','));
    texts.push_back("imagetext15,char1,,pet2,effect4,text1,\xED\x85\x8D,,");
    for (const std::string& text : texts) {
        PageData page;
        readPageStrings(PageStringsView{text, "", "", "", "", "", "", ""}, page);
        // Asserts rather than expects, so the first wrong text ends the test instead of reporting
        // thousands.
        ASSERT_EQ(page.DepthInfo, naiveSplit(text)) << text;
    }
}

// Damaged texts from the server or another writer: one text replaced, the rest default.
TEST(PageStrings, DamagedTextsFillFromTheDefaults) {
    // The 16 default speech fields, with the placeholder at the start of each group of eight.
    const Texts t = [] {
        Texts d(16, "0");
        d[0] = d[8] = kPlaceholder;
        return d;
    }();
    // Copies the defaults and overwrites only the named indexes, so a row lists just what the
    // damaged text changed. Indexes must stay below 16.
    auto textData = [&](std::initializer_list<std::pair<std::size_t, const char*>> changes) {
        Texts d = t;
        for (auto [i, v] : changes) d[i] = v;
        return d;
    };
    const struct {
        const char* what;
        std::string PageStrings::*field;
        std::string text;
        // Picks the part of the page a row compares. The page arrays differ in size, so each is
        // turned into Texts to fit one table.
        std::function<Texts(const PageData&)> array;
        Texts expected;
    } cases[] = {
        {"short background", &PageStrings::BgNum, "5", [](const PageData& p) { return Texts(p.BgNum.begin(), p.BgNum.end()); },
         {"5", "0", "0"}},
        {"missing background", &PageStrings::BgNum, "", [](const PageData& p) { return Texts(p.BgNum.begin(), p.BgNum.end()); },
         {"0", "0", "0"}},
        {"background of empty fields", &PageStrings::BgNum, ",", [](const PageData& p) { return Texts(p.BgNum.begin(), p.BgNum.end()); },
         {"", "", "0"}},
        {"long background", &PageStrings::BgNum, "1,2,3,4,5",
         [](const PageData& p) { return Texts(p.BgNum.begin(), p.BgNum.end()); }, {"1", "2", "3"}},
        {"junk kept as text", &PageStrings::CharPosData, "x, 5,,-7.5e1",
         [](const PageData& p) { return Texts(p.CharPosData.begin(), p.CharPosData.begin() + 5); },
         {"x", " 5", "", "-7.5e1", "0"}},
        {"unescaped comma of an older writer", &PageStrings::TextData, "a,b,60",
         [](const PageData& p) { return Texts(p.TextData.begin(), p.TextData.end()); },
         textData({{0, "a"}, {1, "b"}, {2, "60"}})},
        {"missing speech texts", &PageStrings::TextData, "",
         [](const PageData& p) { return Texts(p.TextData.begin(), p.TextData.end()); }, t},
        {"empty first speech text", &PageStrings::TextData, ",7",
         [](const PageData& p) { return Texts(p.TextData.begin(), p.TextData.end()); }, textData({{0, ""}, {1, "7"}})},
        {"too many speech fields", &PageStrings::TextData, "x" + std::string(40, ','),
         [](const PageData& p) { return Texts(p.TextData.begin(), p.TextData.end()); }, [] {
             // An x and 40 commas make 41 fields, of which the first 16 are kept. They are present
             // but empty, so they stay "" and do not become defaults; only fields past the end of
             // a text are filled in.
             Texts d(16, "");
             d[0] = "x";
             return d;
         }()},
        {"long image texts", &PageStrings::ImageTextData, std::string(500, ','),
         [](const PageData& p) { return Texts{std::to_string(p.ImageTextData.size()), p.ImageTextData[104]}; },
         {"105", ""}},
        {"commas only stacking list", &PageStrings::DepthInfo, ",,,",
         [](const PageData& p) { return p.DepthInfo; }, {"", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PageStrings texts = pageStrings(PageData{});
        // One text is damaged through the member pointer while the other seven stay at their
        // defaults.
        texts.*c.field = c.text;
        // Read over a full page, so that every element is seen to be replaced.
        auto m = std::make_unique<PageModel>();
        PageData& page = fillPage(*m, 1, "old", "old").tempFramelo[1];
        readPageStrings(texts.view(), page);
        EXPECT_EQ(c.array(page), c.expected);
        // The damaged text differs by intent from what the page now writes, so it is replaced by
        // that written form. The comparison below then rests on the other seven alone.
        texts.*c.field = pageStrings(page).*c.field;
        EXPECT_EQ(pageStrings(page), texts) << "the other seven texts read as defaults";
    }
}

TEST(PageStrings, JunkReadsAsAbsentObjects) {
    PageData page;
    // The speech field "y" stands at index 8, where the second speech text begins. DepthInfo names
    // pet1, yet no object may be counted: a name in the stacking list does not make an object.
    readPageStrings(PageStringsView{"pet1,??", "", "", "", "0,1,2", "", "x,a,junk,1,1,0,0,0,y,b,-200.0", ""}, page);
    EXPECT_EQ(countObjects(page), ObjectCounts{});
    EXPECT_EQ(page.CharFrameData, PageData{}.CharFrameData);
    EXPECT_EQ(page.DepthInfo, (Texts{"pet1", "??"}));
}

// The slots hold the raw texts from index 0, while slotPageCount numbers them from 1 and turns the
// text into a number only when asked. Index 3 in the array is therefore slot 4.
TEST(PageStrings, SlotList) {
    auto m = std::make_unique<PageModel>();
    EXPECT_EQ(m->slotListText(), "0,0,0,0,0");
    m->myFrameloDataSlot[1] = "3";
    m->myFrameloDataSlot[3] = "10";
    EXPECT_EQ(m->slotListText(), "0,3,0,10,0");

    const struct {
        const char* text;
        std::array<std::string, 5> slots;
    } reads[] = {
        {"4,3,0,0,0", {"4", "3", "0", "0", "0"}},
        {"1,2", {"1", "2", "0", "0", "0"}},
        {"1,2,3,4,5,6,7", {"1", "2", "3", "4", "5"}},
        {"", {"0", "0", "0", "0", "0"}},  // a missing list: every slot empty
        {"x,,9", {"x", "", "9", "0", "0"}},
    };
    for (const auto& r : reads) {
        // The same model is read into again and again, so the empty list after "1,2,3,4,5,6,7"
        // also proves that older slots are reset to "0".
        m->readSlotList(r.text);
        EXPECT_EQ(m->myFrameloDataSlot, r.slots) << r.text;
    }

    // One list covers the limits of the count: 99 is cut to 10, while -2 and junk give 0. Slot
    // numbers 0 and 6 lie outside the five slots and also give 0.
    m->readSlotList("3,99,-2,abc, 4 ");
    EXPECT_EQ(m->slotPageCount(1), 3);
    EXPECT_EQ(m->slotPageCount(2), 10);  // never past the ten stored pages
    EXPECT_EQ(m->slotPageCount(3), 0);
    EXPECT_EQ(m->slotPageCount(4), 0);
    EXPECT_EQ(m->slotPageCount(5), 4);
    EXPECT_EQ(m->slotPageCount(0), 0);
    EXPECT_EQ(m->slotPageCount(6), 0);
    // A fraction is dropped, so 2.5 counts as two pages.
    m->readSlotList("2.5");
    EXPECT_EQ(m->slotPageCount(1), 2);
}

}  // namespace
}  // namespace framelo
