// The local record logic over the real record file and protected storage.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/LocalRecord.hpp"
#include "app/RecordStore.hpp"
#include "platform/store/ProtectedStorage.hpp"
#include "platform/store/Record.hpp"

namespace framelo {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Gives each test an empty directory of its own, so the record file and the key start out absent
// unless the test writes them.
class RecordStoreTest : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side apart. Clearing first removes what
    // an aborted run with the same id may have left.
    RecordStoreTest() : dir(fs::path(FRAMELO_TEST_OUT_DIR) / ("record-store-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~RecordStoreTest() override { fs::remove_all(dir); }

    // One start: open the record and the key, and load them into fresh fields.
    struct Run {
        // The record must be loaded, and nvQuilloryData set, before nvQuilloryDataAllLoad copies
        // the values into the fields.
        explicit Run(const fs::path& dir)
            : record(dir.string(), LocalRecord::recordName), keys(dir.string(), "account.key"), io(record, keys),
              local(state) {
            record.load();
            local.nvQuilloryData = &io;
            local.nvQuilloryDataAllLoad();
        }
        // Members are built in this order whatever the initialiser list says. io refers to record
        // and keys, and local to state, so each must come after what it uses.
        fl::store::Record record;
        fl::store::ProtectedStorage keys;
        StoreRecordIO io;
        SharedState state;
        LocalRecord local;
    };

    // Reads the file itself and not the loaded record, so tests can tell set values from written
    // ones. A missing file gives null, and text that does not parse gives a discarded value
    // without an exception.
    json onDisk() const {
        std::ifstream in(dir / (std::string(LocalRecord::recordName) + ".json"));
        if (!in) return nullptr;
        std::stringstream text;
        text << in.rdbuf();
        return json::parse(text.str(), nullptr, false);
    }
    void write(const json& j) const {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a Run opens it.
        std::ofstream(dir / (std::string(LocalRecord::recordName) + ".json")) << j.dump();
    }

    fs::path dir;
};

TEST_F(RecordStoreTest, FirstRunKeepsTheDefaultsAndWritesNothing) {
    Run run(dir);
    EXPECT_EQ(run.state.isQlySoundNum, 1);
    EXPECT_EQ(run.state.qlyGameIdInfoString, "");
    EXPECT_TRUE(run.record.empty());
    EXPECT_TRUE(onDisk().is_null());
}

TEST_F(RecordStoreTest, ValuesSetInOneRunAreReadInTheNext) {
    {
        Run run(dir);
        run.local.saveisQlySoundNum(0);
        run.local.saveIsAdverCountNum(4);
        // The argument counts from 1: 3 sets the third flag, at index 2, as the check below shows.
        run.local.saveIsTutorialInfoArray(3);
        run.local.saveIsDailyNum("20260314");
        run.local.saveisQlyGameIdInfo("KEY-9");
        EXPECT_TRUE(onDisk().is_null());  // the setters write nothing out
        ASSERT_TRUE(run.record.flush());  // as the app does when it ends
    }
    Run next(dir);
    EXPECT_EQ(next.state.isQlySoundNum, 0);
    EXPECT_EQ(next.state.adverCountNum, 4);
    EXPECT_EQ(next.state.tutorialInfoArray, (std::array<std::string, 5>{"0", "0", "1", "0", "0"}));
    EXPECT_EQ(next.state.isDailyNum, "20260314");
    EXPECT_EQ(next.state.qlyGameIdInfoString, "KEY-9");
    EXPECT_FALSE(onDisk().contains("qlyGameIdInfoString"));  // the key never goes into the record
}

TEST_F(RecordStoreTest, MissingKeysTakeTheirDefaultsAndAreWrittenIntoTheRecord) {
    write({{"isQlySoundNum", 0}, {"adverCountNum", 2}});
    Run run(dir);
    EXPECT_EQ(run.state.isQlySoundNum, 0);
    EXPECT_EQ(run.state.adverCountNum, 2);
    EXPECT_EQ(run.state.bannerClickCountNum, 0);
    EXPECT_TRUE(run.record.has("bannerClickCountNum"));
    EXPECT_TRUE(run.record.has("tutorialInfoArray"));
    EXPECT_TRUE(run.record.has("isDailyNum"));
    // The defaults were added to the record in memory only; the file still has the two keys
    // written above.
    EXPECT_EQ(onDisk().size(), 2u);  // not yet written out
}

// The sound value is loaded before the bad one and kept. The banner count stays 0 although the
// file holds a valid 5, so loading stops at the first bad value.
TEST_F(RecordStoreTest, AnUnreadableValueEndsTheLoadQuietly) {
    write({{"isQlySoundNum", 0}, {"adverCountNum", "many"}, {"bannerClickCountNum", 5}});
    Run run(dir);
    EXPECT_EQ(run.state.isQlySoundNum, 0);
    EXPECT_EQ(run.state.adverCountNum, 0);
    EXPECT_EQ(run.state.bannerClickCountNum, 0);
}

TEST_F(RecordStoreTest, ResetWritesTheDefaultsOutAtOnceAndClearsTheKey) {
    write({{"isQlySoundNum", 0}, {"adverCountNum", 6}, {"bannerClickCountNum", 20},
           {"tutorialInfoArray", {"1", "1", "1", "1", "1"}}, {"isDailyNum", "20260101"}});
    Run run(dir);
    run.local.saveisQlyGameIdInfo("OLD");
    run.local.nvQuilloryInitSaveData();
    // Compares the whole object, so a missing or extra key fails too.
    EXPECT_EQ(onDisk(), (json{{"isQlySoundNum", 1}, {"adverCountNum", 0}, {"bannerClickCountNum", 0},
                              {"tutorialInfoArray", {"0", "0", "0", "0", "0"}}, {"isDailyNum", ""}}));
    EXPECT_FALSE(run.keys.read().has_value());
    run.local.saveisQlyGameIdInfo("NEW");
    // The key can be read back without a flush, and saving works again after a reset.
    EXPECT_EQ(run.keys.read().value_or(""), "NEW");
}

}  // namespace
}  // namespace framelo
