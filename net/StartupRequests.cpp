// The start-up road: the account key check and the account load.

#include "app/AppRoot.hpp"
#include "app/messageclip.hpp"
#include "net/Reply.hpp"
#include "net/introclip.hpp"
#include "platform/http/Client.hpp"

namespace framelo {

namespace {

constexpr const char* kKeyCheckPath = "/Framelo/Chk_Key";
constexpr const char* kDataLoadPath = "/Framelo/Load_Data";
constexpr std::size_t kSetFlags = 20;

// Characters 0-3, 5-6 and 8-9 of the server time: YYYYMMDD for "YYYY-MM-DD ...". Anything
// that does not give eight digits gives "", so no bad day reaches the local record.
std::string dayOf(const std::string& time) {
    // The length check comes first because substr throws when its start lies past the end; with
    // ten characters all three pieces are full. "2024-05-07 09:30:00" gives "20240507". The
    // separators themselves are not looked at, only skipped.
    if (time.size() < 10) return {};
    std::string day = time.substr(0, 4) + time.substr(5, 2) + time.substr(8, 2);
    for (char c : day)
        if (c < '0' || c > '9') return {};
    return day;
}

// A set-ownership text; short lists are filled with "0" so that every set has its flag.
void readSetFlags(const std::string& text, std::vector<std::string>& flags) {
    // An empty text leaves the flags already held as they are. A text of 3 flags gets 17 zeros
    // behind it, while one longer than kSetFlags keeps its extra entries.
    if (text.empty()) return;
    flags = reply::split(text);
    if (flags.size() < kSetFlags) flags.resize(kSetFlags, "0");
}

// Wraps a completion so that it runs only for a body that parses; a status, an I/O error or any
// other body ends here and calls nothing.
fl::http::Listener listener(std::function<void(const nlohmann::json&)> complete) {
    fl::http::Listener l;
    l.onStatus = [](int) {};
    l.onComplete = [complete = std::move(complete)](const std::string& body) {
        if (auto r = reply::parse(body)) complete(*r);
    };
    l.onIoError = [](const std::string&) {};
    return l;
}

}  // namespace

void AppRoot::loadDataCheck() {
    if (!qlyGameIdInfoString.empty())
        nvQuilloryMyKeyCheck(qlyGameIdInfoString);
    else
        introMCOpen();
}

void AppRoot::nvQuilloryMyKeyCheck(const std::string& key) {
    // The lambda holds its own copy of the key, since the reply arrives after this call has
    // returned and the caller's string may be gone by then.
    services_.http.post(kKeyCheckPath, {{"mk", key}},
                        listener([this, key](const nlohmann::json& r) { nvQuilloryMyKeyCheckComplete(key, r); }));
}

void AppRoot::nvQuilloryMyKeyCheckComplete(const std::string& key, const nlohmann::json& r) {
    const std::string result = reply::result(r);
    if (result == "Exist") {
        myUid = reply::number(r, "uid");
        // The load only goes out here. The client never calls back inside post(), so the local
        // record and the popup below are dealt with before its reply is read.
        nvQuilloryDataLoad(myUid);
        if (isIntroMcNum == 1) {
            // An existing account reached from the sign-up popup: its key from now on.
            nvQuilloryInitSaveData();
            saveisQlyGameIdInfo(key);
            introMCClose();
        }
    } else if (result == "error" && reply::message(r) == "MemberNotFound") {
        // The popup's number is tested before introMC is used. With the form showing, the player
        // stays on it and sees the message there; otherwise the popup is opened.
        if (isIntroMcNum == 1 && introMC->onForm())
            introMC->memberNotFoundShow();
        else
            introMCOpen();
    }
}

void AppRoot::nvQuilloryDataLoad(int uid) {
    services_.http.post(kDataLoadPath, {{"ud", std::to_string(uid)}},
                        listener([this](const nlohmann::json& r) { nvQuilloryDataLoadComplete(r); }));
}

void AppRoot::nvQuilloryDataLoadComplete(const nlohmann::json& r) {
    if (reply::result(r) != "ok") return;
    const nlohmann::json& infos = reply::list(r, "info");
    // This check must stay ahead of infos[0], because indexing a const JSON array past its end is
    // undefined.
    if (infos.empty() || !infos[0].is_object()) return;  // no account in it: nothing to take
    const nlohmann::json& info = infos[0];

    myUid = reply::number(info, "uid");
    qlyGameIdInfoString = reply::text(info, "qlyGameIdInfoString");  // memory only
    qlyGameUserName = reply::text(info, "qlyGameUserName");
    referralNumber = reply::number(info, "referralNumber");
    qlyGameCashNum = reply::number(info, "qlyGameCashNum");
    qlyGameLevelNum = reply::number(info, "qlyGameLevelNum");
    bestFrameloLikeNum = reply::number(info, "bestFrameloLikeNum");
    qlyGameExpNum = reply::number(info, "qlyGameExpNum");

    readSetFlags(reply::text(info, "fullSetItemInfoArray"), fullSetItemInfoArray);
    readSetFlags(reply::text(info, "charSetItemInfoArray"), charSetItemInfoArray);

    currentDBTime = reply::text(r, "currentTime");
    // Only a record without a day takes the server's; a day already held is left alone.
    if (isDailyNum.empty()) {
        if (std::string day = dayOf(currentDBTime); !day.empty()) saveIsDailyNum(day);
    }
    qlyDBGameVersion = reply::text(r, "gameVersion");
    recommenderUserNum = static_cast<int>(reply::list(r, "recom").size());
    myFrameloLikeUserNum = static_cast<int>(reply::list(r, "like").size());

    readSlotList(reply::text(info, "myFrameloDataSlot"));
    // Stands in when "data" is missing or not an object, so every slot then reads from an empty
    // object. It is a named local because data refers to it throughout the loop.
    const nlohmann::json empty = nlohmann::json::object();
    const auto dataIt = r.find("data");
    const nlohmann::json& data = dataIt != r.end() && dataIt->is_object() ? *dataIt : empty;
    for (int s = 1; s <= kSlots; ++s) {
        const nlohmann::json& pages = reply::list(data, "slot" + std::to_string(s));
        // The smaller count wins: a slot of 5 pages with 3 items sent fills pages 1 to 3. Pages
        // count from 1 and items from 0, hence p - 1.
        const int n = std::min<int>(slotPageCount(s), static_cast<int>(pages.size()));
        for (int p = 1; p <= n; ++p) {
            const nlohmann::json& item = pages[p - 1];
            // A skipped item still uses up its page number, so later items keep their own pages.
            if (!item.is_object()) continue;
            PageStrings texts;
            // The member pointers and kPageStringKeys are paired by index, so both must keep the
            // same order. texts is new for each page, and no string carries over from the one
            // before.
            for (std::size_t k = 0; k < PageStrings::fields.size(); ++k)
                texts.*PageStrings::fields[k] = reply::text(item, kPageStringKeys[k]);
            readPageStrings(texts.view(), myFrameloData[s][p]);
        }
    }

    // Any difference opens the popup, not just an older version; the account data has been taken
    // in by then, but loadingPlay is not called.
    if (qlyGameVersionInfo != qlyDBGameVersion)
        messageMCOpen("versionup");
    else
        loadingPlay();
}

}  // namespace framelo
