#pragma once
// The small record the app keeps on the phone between runs (sound switch, daily advert
// counters and their day, tutorial progress, sets granted but not yet saved on the server,
// actions that a lost connection left unanswered) and the account key in protected storage.
//
// Its keys: isQlySoundNum, adverCountNum, bannerClickCountNum, tutorialInfoArray, isDailyNum;
// while there are any, pendingFullSetItemArray and pendingCharSetItemArray (20 flags each) and
// keptActionArray (one JSON object per kept action, as a text: net/KeptActions.cpp). A record
// without the later keys loads as one with none pending and none kept.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SharedState.hpp"

namespace framelo {

// What the record logic needs of the phone: the opened record as key -> JSON value, and the
// protected storage that holds the account key.
class RecordIO {
public:
    virtual ~RecordIO() = default;

    virtual bool empty() const = 0;  // the record holds no key at all
    virtual std::optional<nlohmann::json> get(const std::string& key) const = 0;
    virtual void set(const std::string& key, const nlohmann::json& value) = 0;
    virtual void erase(const std::string& key) = 0;
    virtual bool flush() = 0;  // writes the record out now

    virtual std::string keyLoad() = 0;                   // "" when none is stored
    virtual bool keyStore(const std::string& key) = 0;  // "" clears it
};

// The record operations of the root, over its shared fields.
class LocalRecord {
public:
    static constexpr const char* recordName = "nvQuilloryGooglePlayData";

    explicit LocalRecord(SharedState& state) : state_(state) {}

    // The opened record; the operations touch only the fields while none is open.
    RecordIO* nvQuilloryData = nullptr;

    // Reads the record and the key into the fields, which start-up has set to their defaults.
    void nvQuilloryDataAllLoad();

    // Each sets its field and its stored value, without writing the record out.
    void saveisQlyGameIdInfo(const std::string& key);
    void saveisQlySoundNum(int n);
    void saveIsAdverCountNum(int n);
    void saveIsBannerClickCountNum(int n);
    void saveIsTutorialInfoArray(int n);  // tutorial n, 1 to 5, marked finished
    void saveIsDailyNum(const std::string& day);
    // Set n (1 to 20) of the full or the character sets marked pending or not, and the record
    // written out at once: a pending set is pay already taken.
    void saveIsPendingSet(bool fullSets, int n, bool pending);
    // The kept actions, oldest first, and the record written out at once.
    void saveKeptActionArray(std::vector<std::string> actions);

    // Actions given up under a lost connection, each a JSON object as a text, oldest first.
    // Read as they are; the server client judges each one (a damaged one counts as none).
    std::vector<std::string> keptActionArray;

    // Everything back to its default, key cleared, and the record written out at once.
    void nvQuilloryInitSaveData();

private:
    SharedState& state_;
};

}  // namespace framelo
