// The local record and the protected storage: what survives a crash, a cut-off file and a
// bad file, and that the account key is never readable by others.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "platform/store/AtomicFile.hpp"
#include "platform/store/ProtectedStorage.hpp"
#include "platform/store/Record.hpp"
#include "services_tempdir.hpp"

using fl::store::ProtectedStorage;
using fl::store::Record;
using State = Record::Loaded::State;

namespace {

// The temporary stream is flushed and closed at the semicolon, so callers can load the file on the
// next line. Binary mode and the string's own length keep NUL bytes intact.
void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string readText(const std::string& path) {
    std::string out;
    fl::store::readWholeFile(path, out);
    return out;
}

// Covers numbers, a list and a text, all in memory only; the caller must flush before anything can
// be loaded back.
Record filled(const std::string& dir) {
    Record r(dir, "nvQuilloryGooglePlayData");
    r.setNumber("isQlySoundNum", 0);
    r.setNumber("adverCountNum", 15);
    r.setTexts("tutorialInfoArray", {"1", "0", "0", "0", "0"});
    r.setText("isDailyNum", "20240131");
    return r;
}

}  // namespace

TEST(StoreRecord, FlushesAndLoadsBack) {
    TempDir dir;
    Record first = filled(dir.str());
    EXPECT_FALSE(std::filesystem::exists(first.path()));  // setters touch memory only
    ASSERT_TRUE(first.flush());

    Record again(dir.str(), "nvQuilloryGooglePlayData");
    Record::Loaded loaded = again.load();
    EXPECT_EQ(loaded.state, State::Whole);
    // Sorted so that the comparison does not depend on the order in which load reports the keys.
    std::sort(loaded.keys.begin(), loaded.keys.end());
    EXPECT_EQ(loaded.keys,
              (std::vector<std::string>{"adverCountNum", "isDailyNum", "isQlySoundNum", "tutorialInfoArray"}));
    EXPECT_EQ(again.number("adverCountNum"), 15.0);
    EXPECT_EQ(again.texts("tutorialInfoArray"), (std::vector<std::string>{"1", "0", "0", "0", "0"}));
    EXPECT_EQ(again.text("isDailyNum"), "20240131");
    // A key of another type reads as absent, never as a wrong value.
    EXPECT_EQ(again.text("adverCountNum"), std::nullopt);
    EXPECT_EQ(again.number("isDailyNum"), std::nullopt);
    EXPECT_EQ(again.number("bannerClickCountNum"), std::nullopt);
    // This is a prefix search: it pins the key, the colon, the space and the leading digits, not
    // what follows them.
    EXPECT_NE(readText(again.path()).find("\"adverCountNum\": 15"), std::string::npos);
}

TEST(StoreRecord, LoadsWhatABadFileStillHolds) {
    using namespace std::string_literals;
    struct Case {
        const char* what;
        // A std::string rather than a C string, because some cases hold a NUL; the s suffix on
        // those literals keeps the bytes after it.
        std::string text;
        State state;
        std::vector<std::string> keys;
    };
    // A key survives only if its value is certainly complete and nothing before it is damaged. In
    // "b": 15 cut at the end, the number might have been 150, so b is dropped; a cut list is
    // dropped whole; and with [1, x] in the middle, the sound "c": 2 after it is lost too. Input
    // that does not start as an object is Unreadable, while an empty file is Partial.
    const std::vector<Case> cases = {
        {"cut inside a list", R"({"a": 1, "b": "x", "c": ["0", "1")", State::Partial, {"a", "b"}},
        {"cut after a number", R"({"a": 1, "b": 15)", State::Partial, {"a"}},
        {"cut inside a key", R"({"a": "t", "adv)", State::Partial, {"a"}},
        {"cut to nothing", "", State::Partial, {}},
        {"not JSON", "\x01\x02garbage", State::Unreadable, {}},
        {"not an object", R"(["a", "b"])", State::Unreadable, {}},
        {"junk after the object", R"({"a": 1, "b": [] } trailing)", State::Partial, {"a", "b"}},
        {"a key twice", R"({"a": 1, "a": 2})", State::Whole, {"a"}},
        {"last value damaged", R"({"a": 1, "b": tru})", State::Partial, {"a"}},
        {"inner value damaged", R"({"a": 1, "b": [1, x], "c": 2})", State::Partial, {"a"}},
        // The JSON reader takes a NUL byte for the end of its input, so "1<NUL>x" must not read as 1.
        {"a NUL inside a number", "{\"a\":1\0x}"s, State::Partial, {}},
        {"a NUL after the last value", "{\"a\":1,\"b\":true\0}"s, State::Partial, {"a"}},
        {"a NUL inside a text", "{\"a\":1,\"b\":\"x\0y\"}"s, State::Partial, {"a"}},
        {"a NUL inside a list", "{\"a\":1,\"b\":[2\0]}"s, State::Partial, {"a"}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        // Every case reuses one path, each write replacing the last file. The stale key shows that
        // load discards what was in memory even when the file yields nothing.
        Record r(dir.str(), "rec");
        r.setText("stale", "from memory");
        writeText(r.path(), c.text);
        Record::Loaded loaded = r.load();
        EXPECT_EQ(loaded.state, c.state) << c.what;
        EXPECT_EQ(loaded.keys, c.keys) << c.what;
        EXPECT_FALSE(r.has("stale")) << c.what;
    }
    // The table compares only key names, so the value is checked here: of 1 and then 2 for the
    // same key, the later one wins.
    Record twice(dir.str(), "rec");
    writeText(twice.path(), R"({"a": 1, "a": 2})");
    twice.load();
    EXPECT_EQ(twice.number("a"), 2.0);
}

TEST(StoreRecord, MissingAndUnopenableFiles) {
    TempDir dir;
    Record missing(dir.str(), "none");
    EXPECT_EQ(missing.load().state, State::Missing);
    EXPECT_TRUE(missing.empty());

    Record folder(dir.str(), "folder");
    // A folder at the record's own path makes both the read and the final replacement fail,
    // whatever rights the test runs with.
    std::filesystem::create_directory(folder.path());
    EXPECT_EQ(folder.load().state, State::Unreadable);
    folder.setNumber("a", 1);
    EXPECT_FALSE(folder.flush());  // cannot replace a folder; memory keeps the value
    EXPECT_EQ(folder.number("a"), 1.0);
}

TEST(StoreRecord, CrashBeforeTheRenameKeepsTheOldFileWhole) {
    TempDir dir;
    Record r = filled(dir.str());
    ASSERT_TRUE(r.flush());
    const std::string before = readText(r.path());

    r.setNumber("adverCountNum", 3);
    // Much longer than the old text, so a write that touched the real file early would show in the
    // comparison below.
    r.setText("isDailyNum", std::string(100000, 'x'));
    // The block runs in a child process, so the hook and the exit do not affect this one. Exit
    // code 3 proves that flush got as far as the commit hook.
    EXPECT_EXIT(
        {
            fl::store::testing::setBeforeCommit([] { _exit(3); });
            r.flush();
        },
        ::testing::ExitedWithCode(3), "");

    EXPECT_EQ(readText(r.path()), before);
    Record after(dir.str(), "nvQuilloryGooglePlayData");
    EXPECT_EQ(after.load().state, State::Whole);
    EXPECT_EQ(after.number("adverCountNum"), 15.0);
}

// The temporaries of the folder: files whose name starts with "." and holds ".tmp-".
std::vector<std::string> temporaries(const TempDir& dir, const std::string& sub = "") {
    std::vector<std::string> out;
    // Looks at one level only and in no fixed order, so callers compare a count or a list of one
    // name.
    for (const auto& e : std::filesystem::directory_iterator(dir.path / sub)) {
        const std::string name = e.path().filename().string();
        if (name[0] == '.' && name.find(".tmp-") != std::string::npos) out.push_back(name);
    }
    return out;
}

TEST(StoreRecord, AWriteKilledBeforeItsRenameLeavesNoTemporaryForLong) {
    // The record's flush and the key's write, each killed once; then each way of touching the
    // file again removes what the killed write left.
    enum class Then { Write, Load, Clear };
    for (const bool isKey : {false, true}) {
        for (const Then then : {Then::Write, Then::Load, Then::Clear}) {
            // The test has no clear step for the record, which leaves five passes: two for the
            // record and three for the key.
            if (!isKey && then == Then::Clear) continue;
            SCOPED_TRACE(std::string(isKey ? "key" : "record") + " then " + std::to_string(static_cast<int>(then)));
            // Built anew in each pass, so leftovers of one pass cannot count in the next.
            TempDir dir;
            Record r = filled(dir.str());
            ProtectedStorage key(dir.str(), "account.key");
            // The killed write carries the same content as the first, so this test is about
            // leftover files; the crash test above covers which content survives.
            auto write = [&] { return isKey ? key.write("OLDER-KEY-1") : r.flush(); };
            ASSERT_TRUE(write());
            EXPECT_EXIT(
                {
                    fl::store::testing::setBeforeCommit([] { _exit(3); });
                    write();
                },
                ::testing::ExitedWithCode(3), "");
            // Without this check the later ones would prove nothing if the killed write had left
            // no file.
            ASSERT_EQ(temporaries(dir).size(), 1u);
            // An unrelated file that only looks alike stays.
            writeText(dir / ".account.key.tmp-notours", "x");

            if (then == Then::Write) { EXPECT_TRUE(write()); }
            if (then == Then::Load && isKey) { EXPECT_EQ(key.read(), "OLDER-KEY-1"); }
            // A new Record does the loading, so the cleanup cannot rely on anything remembered by
            // the object whose write was killed.
            if (then == Then::Load && !isKey) { EXPECT_EQ(Record(dir.str(), "nvQuilloryGooglePlayData").load().state, State::Whole); }
            if (then == Then::Clear) { EXPECT_TRUE(key.clear()); }
            // The lookalike shares the key's temporary prefix, so in the key passes matching on
            // that prefix alone would delete it and fail here.
            EXPECT_EQ(temporaries(dir), std::vector<std::string>{".account.key.tmp-notours"});
        }
    }
}

TEST(StoreRecord, TextsThatAreNotUtf8AreKeptReadable) {
    TempDir dir;
    Record r(dir.str(), "rec");
    r.setText("name", "작가\xff");
    r.setNumber("half", 0.5);
    ASSERT_TRUE(r.flush());
    Record back(dir.str(), "rec");
    EXPECT_EQ(back.load().state, State::Whole);
    // The stray byte FF comes back as U+FFFD, the bytes EF BF BD, while the valid characters
    // before it are unchanged and the file still loads as Whole.
    EXPECT_EQ(back.text("name"), "작가\xEF\xBF\xBD");
    EXPECT_EQ(back.number("half"), 0.5);
}

TEST(StoreProtected, KeyFileIsOwnerOnlyFromTheStart) {
    TempDir dir;
    // The data folder does not exist yet: reading gives no key, and the first write has to create
    // the folder.
    ProtectedStorage key(dir / "data", "account.key");
    EXPECT_EQ(key.read(), std::nullopt);

    // Even with a permissive umask, and even the temporary before its rename.
    mode_t old = ::umask(0);
    std::vector<mode_t> tempModes;
    // The hook runs while the temporary exists under its own name. It refers to locals of this
    // test, so it must be cleared before they go away.
    fl::store::testing::setBeforeCommit([&] {
        for (const auto& e : std::filesystem::directory_iterator(dir / "data")) {
            struct stat st {};
            ::stat(e.path().c_str(), &st);
            // The mask drops the file type bits and keeps the permission, set-id and sticky bits.
            tempModes.push_back(st.st_mode & 07777);
        }
    });
    // The result is held and asserted only after the hook and umask are restored, because a
    // failing ASSERT returns at once and would leave both changed for later tests.
    bool written = key.write("secret-1");
    fl::store::testing::setBeforeCommit({});
    ::umask(old);
    ASSERT_TRUE(written);
    // Exactly one entry: the hook ran once, and the key file itself was not there yet. With umask
    // 0 nothing is masked off, so 0600 must come from the write itself.
    EXPECT_EQ(tempModes, std::vector<mode_t>{0600});

    struct stat st {};
    ASSERT_EQ(::stat(key.path().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(key.read(), "secret-1");

    EXPECT_TRUE(key.write("secret-2"));
    // Read through a second object, so the value has to come from the file.
    EXPECT_EQ(ProtectedStorage(dir / "data", "account.key").read(), "secret-2");
    EXPECT_TRUE(key.clear());
    EXPECT_EQ(key.read(), std::nullopt);
    // Clearing a key that is already gone still counts as success.
    EXPECT_TRUE(key.clear());
}
