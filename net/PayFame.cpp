// Pay, fame and the writer level. Pay changes only by the server's answer; fame and level are
// the app's: it adds fame at once, decides the level and reports both.

#include <algorithm>
#include <charconv>
#include <climits>
#include <optional>

#include "app/AppRoot.hpp"
#include "app/messageclip.hpp"
#include "net/Reply.hpp"
#include "net/ServerClient.hpp"
#include "page/NumberText.hpp"
#include "screens/menuclip3.hpp"
#include "screens/menuclip4.hpp"

namespace framelo {

using nlohmann::json;

namespace {

constexpr int kLevelRose = 1;
constexpr int kFameOnly = 2;

// The new balance of a pay reply; nothing when the reply names none, so that a reply without
// it never shows a balance of 0.
std::optional<int> cashOf(const json& reply) {
    const auto it = reply.find("cash");
    if (it == reply.end()) return std::nullopt;
    if (it->is_number()) return reply::number(reply, "cash");
    if (!it->is_string() || it->get_ref<const std::string&>().empty()) return std::nullopt;
    const auto& s = it->get_ref<const std::string&>();
    int n = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return n;
}

// Both pay replies: the balance the server now holds, shown on the screens that show it.
// Refusals ("NotValueScope", "CashLack", "NotMember", ...) change nothing, and neither does the
// reply of a request older than the one that set the balance last.
void payReplyProc(AppRoot& root, const Request& request, const json& reply) {
    if (reply::result(reply) != "ok") return;
    const std::optional<int> cash = cashOf(reply);
    if (!cash || !root.payReplyIsNewest(request, reply)) return;
    root.qlyGameCashNum = *cash;
    if (root.gameMenuNum == 3) root.menuMC3->shopPaySet();
    if (root.gameMenuNum == 4) root.menuMC4->shopPaySet();
}
const char* buyingState(AppRoot::Purchase what) {
    switch (what) {
    case AppRoot::Purchase::fullSet: return "fullsetitembuying";
    case AppRoot::Purchase::charSet: return "charsetitembuying";
    default: return nullptr;
    }
}

void purchaseGranted(AppRoot& root, AppRoot::Purchase what, int item) {
    switch (what) {
    case AppRoot::Purchase::fame: root.gameExpProc(item); break;
    case AppRoot::Purchase::fullSet: root.fullSetItemPlusProc(item); break;
    case AppRoot::Purchase::charSet: root.charSetItemPlusProc(item); break;
    }
}

// Nothing is granted. Too little pay says so; any other refusal, or no reply to read, ends a
// set's wait on the failure notice. The fame button comes back either way.
void purchaseRefused(AppRoot& root, AppRoot::Purchase what, bool tooLittlePay) {
    if (what == AppRoot::Purchase::fame) {
        if (root.gameMenuNum != 3) return;
        root.menuMC3->myInfoViewSet();
        if (tooLittlePay && root.isMessageNum == 0) {
            root.shopPrevNum = 3;
            root.messageMCOpen("payshortage");
        }
        return;
    }
    // Only the purchase's own waiting popup answers: a kept purchase sent again after a start
    // may meet any other.
    const bool waiting = root.isMessageNum == 1 && root.messageMC->currentFrameLabel() == buyingState(what);
    if (!waiting) return;
    if (tooLittlePay) {
        root.shopPrevNum = 4;
        root.messageMC->gotoAndStop("payshortage");
        return;
    }
    root.messageFailProc({});
}

// A purchase's pay request names what it pays for, so that its reply, also one to a resend
// after a start, grants exactly that.
std::optional<std::pair<AppRoot::Purchase, int>> purchaseOf(const Request& request) {
    if (!request.sequel.is_object()) return std::nullopt;
    const int what = reply::number(request.sequel, "buy");
    if (what < static_cast<int>(AppRoot::Purchase::fame) || what > static_cast<int>(AppRoot::Purchase::charSet))
        return std::nullopt;
    return std::pair{static_cast<AppRoot::Purchase>(what), reply::number(request.sequel, "item")};
}

void payAnswered(AppRoot& root, const Request& request, const json& reply) {
    payReplyProc(root, request, reply);
    const auto purchase = purchaseOf(request);
    if (!purchase) return;
    if (reply::result(reply) == "ok")
        purchaseGranted(root, purchase->first, purchase->second);
    else
        purchaseRefused(root, purchase->first, reply::message(reply) == "CashLack");
}
}  // namespace

// ---------------------------------------------------------------- operations of the root

// The request carries what it pays for, so its own reply grants exactly that, once. A set
// whose purchase is unfinished is not bought again: its request in flight grants it, and a
// kept one goes again with its key.
void AppRoot::purchasePayProc(Purchase what, int price, int item) {
    Request request = makeRequest(Family::PayMinus, {std::to_string(myUid), std::to_string(-price)});
    request.sequel = {{"buy", static_cast<int>(what)}, {"item", item}};
    if (what != Purchase::fame) {
        const Same same = [&](const Request& r) { return r.var("ud") == request.var("ud") && r.sequel == request.sequel; };
        if (actionInFlight(Family::PayMinus, same)) return;
        if (std::optional<Request> kept = actionKept(Family::PayMinus, same)) request = std::move(*kept);
    }
    payActionSend(std::move(request));
}

void AppRoot::payPlusProc(int n) { nvQuilloryPayPlus(myUid, n); }

void AppRoot::payMinusProc(int n) { nvQuilloryPayMinus(myUid, n); }

void AppRoot::expLevelPlusProc(int kind, int fame, int level) {
    dataExpLevelTypNum = kind;
    nvQuilloryLevelExpPlus(myUid, fame, level);
}

// Each entry of gradeExpArray is the fame at which the next level begins; a bound belongs to
// the higher level.
int AppRoot::expLevelOf(int fame) const {
    int level = 1;
    const int top = std::min(currentLevelMaxNum, static_cast<int>(gradeExpArray.size()));
    for (int l = 2; l <= top; ++l)
        if (fame >= textToNumber(gradeExpArray[static_cast<std::size_t>(l - 1)])) level = l;
    return level;
}

// One level step per call, and only upwards: a gain over several levels takes one more step
// at each level-up popup's OK, and a stored level above what the fame reaches stays as it is.
void AppRoot::gameExpProc(int n) {
    qlyGameExpNum = n > 0 && qlyGameExpNum > INT_MAX - n ? INT_MAX : qlyGameExpNum + n;
    const int reached = expLevelOf(qlyGameExpNum);
    if (reached > qlyGameLevelNum && qlyGameLevelNum < currentLevelMaxNum) {
        ++qlyGameLevelNum;
        expLevelPlusProc(kLevelRose, qlyGameExpNum, qlyGameLevelNum);
    } else if (n != 0) {
        expLevelPlusProc(kFameOnly, qlyGameExpNum, qlyGameLevelNum);
    }
}

// ---------------------------------------------------------------- the three families

void ServerClient::nvQuilloryPayPlus(int uid, int n) {
    payActionSend(makeRequest(Family::PayPlus, {std::to_string(uid), std::to_string(n)}));
}

void ServerClient::nvQuilloryPayMinus(int uid, int n) {
    payActionSend(makeRequest(Family::PayMinus, {std::to_string(uid), std::to_string(-n)}));
}

// A purchase that gets no reply to read is refused on its popup.
void ServerClient::payActionSend(Request request) {
    requestSend(
        std::move(request),
        [this](const Request& r, const json& reply) {
            if (r.family == Family::PayPlus)
                nvQuilloryPayPlusCompleteHandler(r, reply);
            else
                nvQuilloryPayMinusCompleteHandler(r, reply);
        },
        {},
        [this](const Request& r) {
            if (const auto purchase = purchaseOf(r)) purchaseRefused(app(), purchase->first, false);
        });
}

// The kind (1 a level rose, 2 fame only) goes with the report, so that its own answer, not
// the last report's, decides whether the level-up shows.
void ServerClient::nvQuilloryLevelExpPlus(int uid, int fame, int level) {
    send(makeRequest(Family::LevelExpPlus, {std::to_string(uid), std::to_string(fame), std::to_string(level)},
                     app().dataExpLevelTypNum),
         &ServerClient::nvQuilloryLevelExpPlusCompleteHandler);
}

void ServerClient::nvQuilloryPayPlusCompleteHandler(const Request& request, const json& reply) {
    payAnswered(app(), request, reply);
}

void ServerClient::nvQuilloryPayMinusCompleteHandler(const Request& request, const json& reply) {
    payAnswered(app(), request, reply);
}

// A failed report leaves the raised level and the fame in the app, without the popup.
void ServerClient::nvQuilloryLevelExpPlusCompleteHandler(const Request& request, const json& reply) {
    AppRoot& root = app();
    if (reply::result(reply) != "ok" || reply::message(reply) != "success") return;
    if (request.kind == kLevelRose) root.messageMCOpen("writerlevelup");
    if (root.gameMenuNum == 3) {
        // The fame buy's button comes back once its fame is reported; the panel hides it again
        // at the top level.
        if (auto panel = root.menuMC3->find("mc_myinfo"); panel && panel->visible())
            if (auto buy = panel->find("btn_buy")) buy->setVisible(true);
        root.menuMC3->myInfoViewSet();
    }
}

}  // namespace framelo
