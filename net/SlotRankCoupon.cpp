// Slot deletion, the rankings and coupons.

#include <optional>

#include "app/AppRoot.hpp"
#include "app/messageclip.hpp"
#include "net/Reply.hpp"
#include "net/ServerClient.hpp"
#include "net/WorkRequests.hpp"
#include "platform/display/TextField.hpp"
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
    app().rankingTypNum = type;
    send(makeRequest(Family::RankDataLoad, {std::to_string(type)}), &ServerClient::nvQuilloryRankDataLoadCompleteHandler);
}

namespace {
// The coupon popup waits for this request's reply (a kept one sent again after a start: not).
constexpr int kPopupWaits = 1;
}  // namespace

// A code whose check is unfinished is not used again: the check in flight answers the popup,
// and a kept one goes again with its key.
void ServerClient::nvQuilloryCouponCheck(int uid, const std::string& code, const std::string& use) {
    Request request = makeRequest(Family::CouponCheck, {std::to_string(uid), code, use}, kPopupWaits);
    const Same same = [&](const Request& r) { return r.var("ud") == request.var("ud") && r.var("cp") == code; };
    if (Request* running = actionInFlight(Family::CouponCheck, same)) {
        running->kind = kPopupWaits;
        return;
    }
    if (std::optional<Request> kept = actionKept(Family::CouponCheck, same)) {
        request = std::move(*kept);
        request.kind = kPopupWaits;
    }
    couponCheckSend(std::move(request));
}

void ServerClient::couponCheckSend(Request request) {
    requestSend(std::move(request),
                [this](const Request& r, const json& reply) { nvQuilloryCouponCheckCompleteHandler(r, reply); });
}

// The type that the request sent names the lists; a reply without rows keeps them, so that
// the next visit to that tab asks again. The screen holds 22 places, and so do the lists.
void ServerClient::nvQuilloryRankDataLoadCompleteHandler(const Request& request, const json& reply) {
    AppRoot& root = app();
    root.rankingTypNum = 0;
    const int type = work::sentNumber(request, "ty");
    if (reply::result(reply) != "ok" || type < 1 || type > 2) return;
    const json& rows = reply::list(reply, "data");
    const auto t = static_cast<std::size_t>(type);
    if (!rows.empty()) {
        auto& names = root.rankingUserNickNameArray[t];
        auto& points = root.rankingUserPointArray[t];
        names.clear();
        points.clear();
        for (const json& row : rows) {
            if (names.size() >= static_cast<std::size_t>(menuclip5::kRows)) break;
            if (!row.is_object()) continue;
            names.push_back(reply::text(row, "wname"));
            points.push_back(reply::text(row, "value"));
        }
    }
    // Shown under its own tab only: a late reply of the other type leaves the rows alone.
    if (root.menuMC5->rankingMenuTypNum == type) root.menuMC5->rankingInfoViewSet(type);
}

// ---------------------------------------------------------------- coupons

namespace {

// What a coupon of each reward type grants: pay, or one of the character sets that only
// coupons give.
struct CouponReward {
    int pay = 0;
    int charSet = 0;
};

std::optional<CouponReward> couponRewardOf(int type) {
    switch (type) {
    case 1:
    case 2: return CouponReward{.pay = 200};
    case 3: return CouponReward{.charSet = 13};
    case 4:
    case 8: return CouponReward{.pay = 50};
    case 5: return CouponReward{.charSet = 14};
    case 6: return CouponReward{.pay = 1000};
    case 7: return CouponReward{.charSet = 15};
    default: return std::nullopt;
    }
}

// The line a refusal shows; null for the codes that leave the line as it was.
const char* couponErrorText(const std::string& message) {
    if (message == "UseCounpon" || message == "ExistUseDailycoupon") return "이미 사용된 쿠폰입니다!";
    if (message == "NotFoundCoupon") return "존재하지 않는 쿠폰번호입니다!";
    if (message == "UnableCoupon") return "활성화 되지 않는 쿠폰입니다!";
    if (message == "ExistUsecoupon") return "이미 쿠폰아이템을 받았습니다!";
    return nullptr;
}

}  // namespace

// An accepted coupon is granted even when its popup has been closed meanwhile; the popup is
// answered only while it still asks for the code, never one that has taken its place.
void ServerClient::nvQuilloryCouponCheckCompleteHandler(const Request& request, const json& reply) {
    AppRoot& root = app();
    messageclip& popup = *root.messageMC;
    const bool asking =
        request.kind == kPopupWaits && root.isMessageNum == 1 && popup.currentFrameLabel() == "coupon";
    const std::string result = reply::result(reply);
    if (result == "ok") {
        const int type = reply::number(reply, "cType");
        const std::optional<CouponReward> reward = couponRewardOf(type);
        if (reward && reward->pay > 0) root.payPlusProc(reward->pay);
        if (reward && reward->charSet > 0) root.charSetItemPlusProc(reward->charSet);
        if (!asking) return;
        popup.gotoAndStop("couponreceivedone");
        // An unknown type has no picture of its own.
        auto picture = popup.clip("mc_couponitemclip");
        if (reward)
            picture->gotoAndStop(type);
        else
            picture->setVisible(false);
    } else if (result == "error" && asking) {
        if (const char* line = couponErrorText(reply::message(reply))) popup.field("txt_error29")->setText(line);
        popup.object("btn_yes29")->setVisible(true);
    }
}

}  // namespace framelo
