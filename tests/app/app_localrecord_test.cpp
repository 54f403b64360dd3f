/*
 * Checks how LocalRecord moves values between the SharedState fields, the stored record and
 * protected storage, with a fake in place of the real store. Most tests follow one path: fill the
 * fake, load or save through the record, then compare the fields, the stored map, the protected
 * key and the number of write-outs. The load depends on key order, because one unreadable value
 * ends it, so the expected results are built by walking the keys in that same order. Expected
 * defaults come from a fresh SharedState, and only a few are also spelled out as literals.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/LocalRecord.hpp"

namespace framelo {
namespace {

using nlohmann::json;

// The record as an in-memory map, protected storage as one string, and counts of write-outs.
class FakeRecord : public RecordIO {
public:
    std::map<std::string, json> values;
    std::string protectedKey;
    bool keyStoreWorks = true;
    int flushes = 0;

    // Looks at the record's keys alone. An account key held in protected storage does not make the
    // record non-empty.
    bool empty() const override { return values.empty(); }
    std::optional<json> get(const std::string& key) const override {
        auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    void set(const std::string& key, const json& value) override { values[key] = value; }
    void erase(const std::string& key) override { values.erase(key); }
    bool flush() override {
        // Counts attempts, not successes, so a test can tell that a write-out was asked for
        // although it reports failure.
        ++flushes;
        return false;  // a failing disk: nothing may depend on the write-out
    }
    std::string keyLoad() override { return protectedKey; }
    bool keyStore(const std::string& key) override {
        // A refusal leaves the earlier protected key as it was, which the "storage refuses" case
        // relies on.
        if (!keyStoreWorks) return false;
        protectedKey = key;
        return true;
    }
};

const json kTutorialDefault = json::array({"0", "0", "0", "0", "0"});

// A record from an earlier run, every value away from its default.
std::map<std::string, json> storedRecord() {
    // Each value must differ from its default (sound 0 against 1, for instance), or a field that
    // was never read would pass as loaded.
    return {{"isQlySoundNum", 0},
            {"adverCountNum", 4},
            {"bannerClickCountNum", 25},
            {"tutorialInfoArray", json::array({"1", "0", "1", "0", "1"})},
            {"isDailyNum", "20240131"}};
}

const char* const kLoadOrder[] = {"isQlySoundNum", "adverCountNum", "bannerClickCountNum", "tutorialInfoArray",
                                  "isDailyNum"};

// The five record fields in their stored form.
std::map<std::string, json> fieldsOf(const SharedState& s) {
    // Lists only these five fields. The account key and the kept actions live elsewhere and are
    // checked on their own.
    return {{"isQlySoundNum", s.isQlySoundNum},
            {"adverCountNum", s.adverCountNum},
            {"bannerClickCountNum", s.bannerClickCountNum},
            {"tutorialInfoArray", s.tutorialInfoArray},
            {"isDailyNum", s.isDailyNum}};
}

// Taken from a fresh state, so a changed default in SharedState carries over to the comparisons
// made with this map.
const std::map<std::string, json> kDefaults = fieldsOf(SharedState{});

// Member order matters: the record is constructed on `state`, which must exist first. The record
// also holds a pointer to this fixture's own `io`, so a fixture is made in place and not copied.
struct Fixture {
    SharedState state;
    FakeRecord io;
    LocalRecord record{state};
    Fixture() { record.nvQuilloryData = &io; }
};

// An entirely empty record is left empty, unlike a partly filled one, whose missing keys are
// filled in.
TEST(LocalRecord, FirstRunKeepsDefaultsAndWritesNothing) {
    Fixture f;
    f.record.nvQuilloryDataAllLoad();
    EXPECT_EQ(f.state.qlyGameIdInfoString, "");
    EXPECT_EQ(f.state.isQlySoundNum, 1);
    EXPECT_EQ(f.state.adverCountNum, 0);
    EXPECT_EQ(f.state.isDailyNum, "");
    EXPECT_TRUE(f.io.values.empty());
    EXPECT_EQ(f.io.flushes, 0);
}

TEST(LocalRecord, FullRecordLoadsEveryField) {
    Fixture f;
    f.io.values = storedRecord();
    f.io.protectedKey = "acct-key";
    // Copied before the load, since loading may itself write to the record.
    const auto before = f.io.values;
    f.record.nvQuilloryDataAllLoad();
    EXPECT_EQ(f.state.qlyGameIdInfoString, "acct-key");
    EXPECT_EQ(fieldsOf(f.state), before);
    EXPECT_EQ(f.io.values, before);
    EXPECT_EQ(f.io.flushes, 0);
}

// Two of the five keys are stored. The load adds the other three to the record but leaves the
// write-out to a later moment, so the flush count stays 0.
TEST(LocalRecord, MissingKeysGetTheirDefaultsWrittenWithoutWriteOut) {
    Fixture f;
    f.io.values = {{"adverCountNum", 3}, {"isDailyNum", "20240201"}};
    f.record.nvQuilloryDataAllLoad();
    EXPECT_EQ(f.state.adverCountNum, 3);
    EXPECT_EQ(f.state.isDailyNum, "20240201");
    EXPECT_EQ(f.io.values.at("isQlySoundNum"), 1);
    EXPECT_EQ(f.io.values.at("bannerClickCountNum"), 0);
    EXPECT_EQ(f.io.values.at("tutorialInfoArray"), kTutorialDefault);
    EXPECT_EQ(f.io.values.at("adverCountNum"), 3);
    EXPECT_EQ(f.io.flushes, 0);
}

struct UnreadableCase {
    const char* name;
    const char* key;
    json value;
};

// Covers wrong types as well as right types with bad contents: 1 << 40 does not fit a 32-bit int,
// and two tutorial flags are too few where five are expected.
TEST(LocalRecord, UnreadableValueStopsTheLoadWithDefaultsKept) {
    const UnreadableCase cases[] = {
        {"sound as text", "isQlySoundNum", "0"},
        {"sound out of range", "isQlySoundNum", 7},
        {"negative counter", "adverCountNum", -1},
        {"huge counter", "adverCountNum", json(std::uint64_t{1} << 40)},
        {"counter as fraction", "bannerClickCountNum", 1.5},
        {"tutorials too short", "tutorialInfoArray", json::array({"1", "1"})},
        {"tutorial flag as number", "tutorialInfoArray", json::array({1, 0, 0, 0, 0})},
        {"tutorials as object", "tutorialInfoArray", json::object()},
        {"day not digits", "isDailyNum", "2024-01-31"},
        {"day as number", "isDailyNum", 20240131},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.io.values = storedRecord();
        f.io.values[c.key] = c.value;
        const auto before = f.io.values;
        f.record.nvQuilloryDataAllLoad();

        // Keys before the bad one are read; it and every key after it keep their defaults.
        auto want = storedRecord();
        // Stays true once the bad key is met. With a bad bannerClickCountNum, sound 0 and
        // adverCountNum 4 are still expected from the record, while the banner count, tutorials
        // and day fall back to 0, five "0" flags and "".
        bool reached = false;
        for (const char* key : kLoadOrder) {
            reached = reached || std::string(key) == c.key;
            if (reached) want[key] = kDefaults.at(key);
        }
        EXPECT_EQ(fieldsOf(f.state), want) << c.name;
        EXPECT_EQ(f.io.values, before) << c.name << ": nothing stored is overwritten";
    }
}

// The other four keys are missing, yet the size stays 1: the load ends at "on" before it reaches
// the point of filling them in.
TEST(LocalRecord, StopsBeforeWritingDefaultsOfLaterMissingKeys) {
    Fixture f;
    f.io.values = {{"isQlySoundNum", "on"}};
    f.record.nvQuilloryDataAllLoad();
    EXPECT_EQ(f.io.values.size(), 1u);
    EXPECT_EQ(f.state.isQlySoundNum, 1);
}

struct KeyMoveCase {
    const char* name;
    json inRecord;
    std::string inProtected;
    bool storeWorks;
    std::string wantField;
    std::string wantProtected;
    // Also decides the expected write-outs: one when the key left the record, none when it stayed.
    bool wantGoneFromRecord;
};

TEST(LocalRecord, AccountKeyInTheRecordMovesToProtectedStorage) {
    const KeyMoveCase cases[] = {
        {"moved", "old-key", "", true, "old-key", "old-key", true},
        {"protected wins", "old-key", "new-key", true, "new-key", "new-key", true},
        {"empty value dropped", "", "", true, "", "", true},
        {"junk value dropped", 42, "", true, "", "", true},
        {"storage refuses: kept in record and for the run", "old-key", "", false, "old-key", "", false},
    };
    for (const auto& c : cases) {
        Fixture f;
        // The sound value 0 differs from its default, so finding it afterwards shows that the load
        // went on past the key's move, even when storage refused it.
        f.io.values = {{"qlyGameIdInfoString", c.inRecord}, {"isQlySoundNum", 0}};
        f.io.protectedKey = c.inProtected;
        f.io.keyStoreWorks = c.storeWorks;
        f.record.nvQuilloryDataAllLoad();
        EXPECT_EQ(f.state.qlyGameIdInfoString, c.wantField) << c.name;
        EXPECT_EQ(f.io.protectedKey, c.wantProtected) << c.name;
        EXPECT_EQ(!f.io.values.count("qlyGameIdInfoString"), c.wantGoneFromRecord) << c.name;
        // The clear copy is written away at once.
        EXPECT_EQ(f.io.flushes, c.wantGoneFromRecord ? 1 : 0) << c.name;
        EXPECT_EQ(f.state.isQlySoundNum, 0) << c.name;
    }
}

// Once the key has moved out, the record counts as empty, so no defaults are written into it.
TEST(LocalRecord, RecordHoldingOnlyTheKeyIsAFirstRun) {
    Fixture f;
    f.io.values = {{"qlyGameIdInfoString", "old-key"}};
    f.record.nvQuilloryDataAllLoad();
    EXPECT_EQ(f.io.protectedKey, "old-key");
    EXPECT_TRUE(f.io.values.empty());
}

TEST(LocalRecord, SettersWriteTheirKeyWithoutWriteOut) {
    Fixture f;
    f.record.saveisQlySoundNum(0);
    f.record.saveIsAdverCountNum(6);
    f.record.saveIsBannerClickCountNum(2);
    f.record.saveIsDailyNum("20240301");
    // Tutorials are numbered from 1, so 3 sets index 2. The single "1" in the array expected below
    // also shows that 0 and 6 changed no flag.
    f.record.saveIsTutorialInfoArray(3);
    f.record.saveIsTutorialInfoArray(0);  // out of range: nothing
    f.record.saveIsTutorialInfoArray(6);
    f.record.saveisQlyGameIdInfo("fresh-key");
    EXPECT_EQ(f.io.values.at("isQlySoundNum"), 0);
    EXPECT_EQ(f.io.values.at("adverCountNum"), 6);
    EXPECT_EQ(f.io.values.at("bannerClickCountNum"), 2);
    EXPECT_EQ(f.io.values.at("isDailyNum"), "20240301");
    EXPECT_EQ(f.io.values.at("tutorialInfoArray"), json::array({"0", "0", "1", "0", "0"}));
    EXPECT_EQ(f.state.tutorialInfoArray[2], "1");
    EXPECT_EQ(f.state.qlyGameIdInfoString, "fresh-key");
    EXPECT_EQ(f.io.protectedKey, "fresh-key");
    EXPECT_FALSE(f.io.values.count("qlyGameIdInfoString"));
    EXPECT_EQ(f.io.flushes, 0);
}

TEST(LocalRecord, ResetWritesEveryDefaultOutAtOnce) {
    Fixture f;
    f.io.values = storedRecord();
    f.io.protectedKey = "acct-key";
    f.record.nvQuilloryDataAllLoad();
    f.record.nvQuilloryInitSaveData();
    EXPECT_EQ(f.state.qlyGameIdInfoString, "");
    EXPECT_EQ(fieldsOf(f.state), kDefaults);
    // Compares the whole map, so the reset must leave exactly these five keys and no others.
    EXPECT_EQ(f.io.values, kDefaults);
    EXPECT_EQ(f.io.values.at("tutorialInfoArray"), kTutorialDefault);
    EXPECT_EQ(f.io.protectedKey, "");
    EXPECT_EQ(f.io.flushes, 1);

    // A sign-up then stores its key, and the next start reads it back.
    f.record.saveisQlyGameIdInfo("signed-up");
    // A second state and record over the same store stand in for a restart: only what was stored
    // can reach them.
    SharedState next;
    LocalRecord again{next};
    again.nvQuilloryData = &f.io;
    again.nvQuilloryDataAllLoad();
    EXPECT_EQ(next.qlyGameIdInfoString, "signed-up");
    EXPECT_EQ(next.isQlySoundNum, 1);
}

// Each kept action is a text that the server client judges; anything else in the list, or a
// value that is no list, counts as none. The list goes out at once and leaves with the reset.
TEST(LocalRecord, KeptActionsAreTextsWrittenOutAtOnceAndClearedByTheReset) {
    Fixture f;
    f.io.values = storedRecord();
    f.io.values["keptActionArray"] = json::array({"first", 5, json::object(), "second"});
    f.record.nvQuilloryDataAllLoad();
    EXPECT_EQ(f.record.keptActionArray, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(fieldsOf(f.state), storedRecord());  // the other keys read as ever

    // Loading again over a filled list shows that an unreadable value empties it instead of
    // leaving "first" and "second" behind.
    f.io.values["keptActionArray"] = "not a list";
    f.record.nvQuilloryDataAllLoad();
    EXPECT_TRUE(f.record.keptActionArray.empty());

    f.record.saveKeptActionArray({"third"});
    EXPECT_EQ(f.io.values.at("keptActionArray"), json::array({"third"}));
    EXPECT_EQ(f.io.flushes, 1);
    // An empty list removes the key rather than storing an empty array, and that removal is
    // written out too.
    f.record.saveKeptActionArray({});
    EXPECT_FALSE(f.io.values.contains("keptActionArray"));
    EXPECT_EQ(f.io.flushes, 2);

    f.record.saveKeptActionArray({"fourth"});
    f.record.nvQuilloryInitSaveData();
    EXPECT_TRUE(f.record.keptActionArray.empty());
    EXPECT_FALSE(f.io.values.contains("keptActionArray"));
}

// No store is attached here, so loading, saving and resetting must all work without one. The reset
// still brings sound back from 0 to 1.
TEST(LocalRecord, WithoutAnOpenRecordOnlyFieldsChange) {
    SharedState s;
    LocalRecord record{s};
    record.nvQuilloryDataAllLoad();
    record.saveisQlySoundNum(0);
    record.saveIsTutorialInfoArray(1);
    EXPECT_EQ(s.isQlySoundNum, 0);
    EXPECT_EQ(s.tutorialInfoArray[0], "1");
    record.nvQuilloryInitSaveData();
    EXPECT_EQ(s.isQlySoundNum, 1);
}

}  // namespace
}  // namespace framelo
