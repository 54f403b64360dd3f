// The account load: the profile, the owned sets, the five save slots with every saved page, the
// referrals and likes to report, the server's time and version; then start-up goes on.

#include <algorithm>
#include <string>
#include <vector>

#include "app/AppRoot.hpp"
#include "net/Reply.hpp"
#include "net/ServerClient.hpp"
#include "net/introclip.hpp"

namespace framelo {

namespace {

using nlohmann::json;

constexpr std::size_t kSetFlags = 20;
constexpr int kLowestLevel = 1;

// An owned-set text; an empty one leaves the flags as they are. Every set keeps exactly one
// flag, "1" owned and "0" for anything else, so that the flags go back to the server whole.
void readSetFlags(const std::string& text, std::vector<std::string>& flags) {
    if (text.empty()) return;
    std::vector<std::string> read = reply::split(text);
    read.resize(kSetFlags, "0");
    for (std::string& flag : read)
        if (flag != "1") flag.assign(1, '0');
    flags = std::move(read);
}

// The profile record, when the reply has one to use.
const json* profileOf(const json& reply) {
    const json& infos = reply::list(reply, "info");
    if (infos.empty() || !infos[0].is_object()) return nullptr;
    return &infos[0];
}

}  // namespace

void ServerClient::nvQuilloryDataLoad(int uid) {
    // An answer it cannot read offers the same way on as one it cannot use.
    send(makeRequest(Family::DataLoad, {std::to_string(uid)}), &ServerClient::nvQuilloryDataLoadCompleteHandler,
         [this](const Request&) { app().introMC->retryNoticeOpen(); });
}

void ServerClient::nvQuilloryDataLoadCompleteHandler(const Request&, const json& reply) {
    AppRoot& root = app();
    // The account is loaded once per run: a late answer after start-up changes nothing.
    if (root.startupDone()) return;
    const json* info = reply::result(reply) == "ok" ? profileOf(reply) : nullptr;
    if (!info) {
        // Nothing to start the app with: the writer may ask for the account again.
        root.introMC->retryNoticeOpen();
        return;
    }

    // An id or key that the record leaves out keeps the one the key check established.
    if (const int uid = reply::number(*info, "uid"); uid > 0) root.myUid = uid;
    if (std::string key = reply::text(*info, "qlyGameIdInfoString"); !key.empty())
        root.qlyGameIdInfoString = std::move(key);  // in memory only; the stored key stays
    root.qlyGameUserName = reply::text(*info, "qlyGameUserName");
    root.referralNumber = reply::number(*info, "referralNumber");
    root.qlyGameCashNum = reply::number(*info, "qlyGameCashNum");
    payCounterLoad(*info);
    root.qlyGameLevelNum = std::clamp(reply::number(*info, "qlyGameLevelNum"), kLowestLevel, root.currentLevelMaxNum);
    root.bestFrameloLikeNum = reply::number(*info, "bestFrameloLikeNum");
    root.qlyGameExpNum = reply::number(*info, "qlyGameExpNum");

    root.currentDBTime = reply::text(reply, "currentTime");
    // A time that names no day stores the local date: never a bad day, and never none.
    if (root.isDailyNum.empty()) root.saveIsDailyNum(root.dailyDayOf(root.currentDBTime));
    root.qlyDBGameVersion = reply::text(reply, "gameVersion");

    readSetFlags(reply::text(*info, "fullSetItemInfoArray"), root.fullSetItemInfoArray);
    readSetFlags(reply::text(*info, "charSetItemInfoArray"), root.charSetItemInfoArray);
    root.pendingSetsResend();
    keptActionsResend();

    root.recommenderUserNum = static_cast<int>(reply::list(reply, "recom").size());
    root.myFrameloLikeUserNum = static_cast<int>(reply::list(reply, "like").size());

    // Page counts are held to 0..10 (anything but a number is an empty slot), so that neither
    // the pages read here nor a later slot list goes past the ten pages a slot holds.
    root.readSlotList(reply::text(*info, "myFrameloDataSlot"));
    for (int s = 1; s <= PageModel::kSlots; ++s)
        root.myFrameloDataSlot[static_cast<std::size_t>(s - 1)] = std::to_string(root.slotPageCount(s));

    const json none = json::object();
    const auto dataIt = reply.find("data");
    const json& data = dataIt != reply.end() && dataIt->is_object() ? *dataIt : none;
    for (int s = 1; s <= PageModel::kSlots; ++s) {
        const json& pages = reply::list(data, "slot" + std::to_string(s));
        const int count = root.slotPageCount(s);
        for (int p = 1; p <= count; ++p) {
            PageData& page = root.myFrameloData[s][p];
            const auto index = static_cast<std::size_t>(p - 1);
            if (index >= pages.size() || !pages[index].is_object()) {
                // A page the count promises but the reply does not hold is a blank page.
                page = PageData();
                continue;
            }
            PageStrings texts;
            for (std::size_t k = 0; k < PageStrings::fields.size(); ++k)
                texts.*PageStrings::fields[k] = reply::text(pages[index], kPageStringKeys[k]);
            readPageStrings(texts.view(), page);
        }
    }

    if (root.qlyGameVersionInfo != root.qlyDBGameVersion)
        root.messageMCOpen("versionup");
    else
        root.loadingPlay();
}

}  // namespace framelo
