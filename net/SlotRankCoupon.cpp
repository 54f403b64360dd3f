// Slot deletion, the rankings and coupons.

#include "app/AppRoot.hpp"
#include "net/Reply.hpp"
#include "net/ServerClient.hpp"
#include "net/WorkRequests.hpp"
#include "screens/menuclip5.hpp"

namespace framelo {

using nlohmann::json;

// `sending`: the slot delete's, which counts this reply and the slot list's.
void ServerClient::nvQuilloryMyFrameloSlotDelete(int uid, int slot, int sending) {
    requestSend(
        makeRequest(Family::MyFrameloSlotDelete, {std::to_string(uid), std::to_string(slot)}, sending),
        [this](const Request& r, const json& reply) { nvQuilloryMyFrameloSlotDeleteCompleteHandler(r, reply); }, {},
        work::unanswered(app(), work::kSlotDelete));
}

void ServerClient::nvQuilloryMyFrameloSlotDeleteCompleteHandler(const Request& request, const json& reply) {
    work::answered(app(), work::kSlotDelete, request.kind, reply::result(reply) == "ok", 0);
}

// The type travels with the request and names the lists its own answer fills.
void ServerClient::nvQuilloryRankDataLoad(int type) {
    send(makeRequest(Family::RankDataLoad, {std::to_string(type)}), &ServerClient::nvQuilloryRankDataLoadCompleteHandler);
}

void ServerClient::nvQuilloryCouponCheck(int uid, const std::string& code, const std::string& use) {
    send(makeRequest(Family::CouponCheck, {std::to_string(uid), code, use}),
         &ServerClient::nvQuilloryCouponCheckCompleteHandler);
}

// The type that the request sent names the lists; a reply without rows keeps them, so that
// the next visit to that tab asks again.
void ServerClient::nvQuilloryRankDataLoadCompleteHandler(const Request& request, const json& reply) {
    AppRoot& root = app();
    root.rankingTypNum = 0;
    const int type = work::sentNumber(request, "ty");
    if (reply::result(reply) != "ok" || type < 1 || type > 2) return;
    const json& rows = reply::list(reply, "data");
    const auto t = static_cast<std::size_t>(type);
    if (!rows.empty()) {
        root.rankingUserNickNameArray[t].clear();
        root.rankingUserPointArray[t].clear();
        for (const json& row : rows) {
            if (!row.is_object()) continue;
            root.rankingUserNickNameArray[t].push_back(reply::text(row, "wname"));
            root.rankingUserPointArray[t].push_back(reply::text(row, "value"));
        }
    }
    root.menuMC5->rankingInfoViewSet(type);
}

// Their answers take no effect here yet.
void ServerClient::nvQuilloryCouponCheckCompleteHandler(const Request&, const json&) {}

}  // namespace framelo
