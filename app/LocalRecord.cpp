#include "app/LocalRecord.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace framelo {

using nlohmann::json;

namespace {

constexpr const char* kKey = "qlyGameIdInfoString";
constexpr const char* kSound = "isQlySoundNum";
constexpr const char* kAdverCount = "adverCountNum";
constexpr const char* kBannerCount = "bannerClickCountNum";
constexpr const char* kTutorial = "tutorialInfoArray";
constexpr const char* kDaily = "isDailyNum";
constexpr const char* kPendingFull = "pendingFullSetItemArray";
constexpr const char* kPendingChar = "pendingCharSetItemArray";
constexpr const char* kKept = "keptActionArray";

const SharedState& fresh() {
    static const SharedState defaults;
    return defaults;
}

// A whole number within lo..hi into the field; false for anything else.
bool readInt(const json& v, std::int64_t lo, std::int64_t hi, int& field) {
    if (!v.is_number_integer()) return false;
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(hi)) return false;
    const auto i = v.get<std::int64_t>();
    if (i < lo || i > hi) return false;
    field = static_cast<int>(i);
    return true;
}

bool isFlag(const json& v) {
    return v.is_string() && (v.get_ref<const std::string&>() == "0" || v.get_ref<const std::string&>() == "1");
}

bool isDay(const json& v) {
    if (!v.is_string()) return false;
    const auto& s = v.get_ref<const std::string&>();
    return s.empty() || (s.size() == 8 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

bool readFlags(const json& v, std::vector<std::string>& field) {
    if (!v.is_array() || v.size() != field.size() || !std::all_of(v.begin(), v.end(), isFlag)) return false;
    field = v.get<std::vector<std::string>>();
    return true;
}

// The pending sets' keys, present only while a set of their kind is pending.
struct PendingEntry {
    const char* key;
    std::vector<std::string> SharedState::*flags;
};
const PendingEntry kPending[] = {
    {kPendingFull, &SharedState::pendingFullSetItemArray},
    {kPendingChar, &SharedState::pendingCharSetItemArray},
};

// One key of the record: how its value reads into the field (false: it cannot be read), how
// the field is stored, and how it returns to its default.
struct Entry {
    const char* key;
    bool (*read)(const json&, SharedState&);
    json (*stored)(const SharedState&);
    void (*reset)(SharedState&);
};

// In the order the load reads them.
const Entry kEntries[] = {
    {kSound,
     [](const json& v, SharedState& s) { return readInt(v, 0, 1, s.isQlySoundNum); },
     [](const SharedState& s) { return json(s.isQlySoundNum); },
     [](SharedState& s) { s.isQlySoundNum = fresh().isQlySoundNum; }},
    {kAdverCount,
     [](const json& v, SharedState& s) { return readInt(v, 0, INT_MAX, s.adverCountNum); },
     [](const SharedState& s) { return json(s.adverCountNum); },
     [](SharedState& s) { s.adverCountNum = fresh().adverCountNum; }},
    {kBannerCount,
     [](const json& v, SharedState& s) { return readInt(v, 0, INT_MAX, s.bannerClickCountNum); },
     [](const SharedState& s) { return json(s.bannerClickCountNum); },
     [](SharedState& s) { s.bannerClickCountNum = fresh().bannerClickCountNum; }},
    {kTutorial,
     [](const json& v, SharedState& s) {
         if (!v.is_array() || v.size() != s.tutorialInfoArray.size() || !std::all_of(v.begin(), v.end(), isFlag))
             return false;
         for (std::size_t i = 0; i < v.size(); ++i) s.tutorialInfoArray[i] = v[i].get<std::string>();
         return true;
     },
     [](const SharedState& s) { return json(s.tutorialInfoArray); },
     [](SharedState& s) { s.tutorialInfoArray = fresh().tutorialInfoArray; }},
    {kDaily,
     [](const json& v, SharedState& s) {
         if (!isDay(v)) return false;
         s.isDailyNum = v.get<std::string>();
         return true;
     },
     [](const SharedState& s) { return json(s.isDailyNum); },
     [](SharedState& s) { s.isDailyNum = fresh().isDailyNum; }},
};

}  // namespace

void LocalRecord::nvQuilloryDataAllLoad() {
    RecordIO* io = nvQuilloryData;
    if (!io) return;

    // A key left in the record by an older build moves into protected storage. The clear copy
    // is dropped only once protected storage holds a key, and the record is written out at
    // once so that the copy does not stay on disk.
    std::string key = io->keyLoad();
    if (auto old = io->get(kKey)) {
        const std::string found = old->is_string() ? old->get<std::string>() : std::string();
        bool held = true;
        if (key.empty() && !found.empty()) {
            held = io->keyStore(found);
            key = found;  // kept for this run even when protected storage refused it
        }
        if (held) {
            io->erase(kKey);
            io->flush();
        }
    }
    state_.qlyGameIdInfoString = key;

    if (io->empty()) {
        for (const Entry& e : kEntries) e.reset(state_);
        return;
    }
    // Unreadable pending flags leave the field as none pending; of the kept actions only texts
    // are read.
    for (const PendingEntry& p : kPending)
        if (auto v = io->get(p.key)) readFlags(*v, state_.*p.flags);
    keptActionArray.clear();
    if (auto v = io->get(kKept); v && v->is_array())
        for (const json& a : *v)
            if (a.is_string()) keptActionArray.push_back(a.get<std::string>());
    for (const Entry& e : kEntries) {
        if (auto v = io->get(e.key)) {
            if (!e.read(*v, state_)) return;  // unreadable: the fields after it keep their defaults
        } else {
            e.reset(state_);
            io->set(e.key, e.stored(state_));
        }
    }
}

void LocalRecord::saveisQlyGameIdInfo(const std::string& key) {
    state_.qlyGameIdInfoString = key;
    if (nvQuilloryData) nvQuilloryData->keyStore(key);
}

void LocalRecord::saveisQlySoundNum(int n) {
    state_.isQlySoundNum = n;
    if (nvQuilloryData) nvQuilloryData->set(kSound, n);
}

void LocalRecord::saveIsAdverCountNum(int n) {
    state_.adverCountNum = n;
    if (nvQuilloryData) nvQuilloryData->set(kAdverCount, n);
}

void LocalRecord::saveIsBannerClickCountNum(int n) {
    state_.bannerClickCountNum = n;
    if (nvQuilloryData) nvQuilloryData->set(kBannerCount, n);
}

void LocalRecord::saveIsTutorialInfoArray(int n) {
    if (n < 1 || n > static_cast<int>(state_.tutorialInfoArray.size())) return;
    state_.tutorialInfoArray[n - 1] = std::string("1");
    if (nvQuilloryData) nvQuilloryData->set(kTutorial, json(state_.tutorialInfoArray));
}

void LocalRecord::saveIsDailyNum(const std::string& day) {
    state_.isDailyNum = day;
    if (nvQuilloryData) nvQuilloryData->set(kDaily, day);
}

void LocalRecord::saveIsPendingSet(bool fullSets, int n, bool pending) {
    auto& flags = fullSets ? state_.pendingFullSetItemArray : state_.pendingCharSetItemArray;
    if (n < 1 || static_cast<std::size_t>(n) > flags.size()) return;
    flags[static_cast<std::size_t>(n - 1)] = pending ? "1" : "0";
    if (!nvQuilloryData) return;
    const char* key = fullSets ? kPendingFull : kPendingChar;
    if (std::find(flags.begin(), flags.end(), "1") != flags.end())
        nvQuilloryData->set(key, json(flags));
    else
        nvQuilloryData->erase(key);
    nvQuilloryData->flush();
}

void LocalRecord::saveKeptActionArray(std::vector<std::string> actions) {
    keptActionArray = std::move(actions);
    if (!nvQuilloryData) return;
    if (keptActionArray.empty())
        nvQuilloryData->erase(kKept);
    else
        nvQuilloryData->set(kKept, json(keptActionArray));
    nvQuilloryData->flush();
}

void LocalRecord::nvQuilloryInitSaveData() {
    state_.qlyGameIdInfoString.clear();
    for (const Entry& e : kEntries) e.reset(state_);
    for (const PendingEntry& p : kPending) state_.*p.flags = fresh().*p.flags;
    keptActionArray.clear();
    RecordIO* io = nvQuilloryData;
    if (!io) return;
    for (const Entry& e : kEntries) io->set(e.key, e.stored(state_));
    for (const PendingEntry& p : kPending) io->erase(p.key);
    io->erase(kKept);
    io->keyStore("");
    io->flush();  // a failed write-out leaves the reset values in force for the run
}

}  // namespace framelo
