// Saving: one request per page, and the slot list with the owned-set flags. The slot-and-item
// save serves a save, a slot delete and the shop's purchases: each reply goes to what its own
// request was sent for.

#include <algorithm>

#include "app/AppRoot.hpp"
#include "app/messageclip.hpp"
#include "net/Reply.hpp"
#include "net/ServerClient.hpp"
#include "net/WorkRequests.hpp"
#include "screens/menuclip4.hpp"

namespace framelo {

using nlohmann::json;

namespace {

constexpr std::size_t kSetFlags = 20;

bool slotListSaved(const json& reply) { return reply::result(reply) == "ok" && reply::message(reply) == "success"; }

// Marks set n owned and sends the flags in the variable of their kind. A purchase waits on
// its popup for the reply; any other set (a coupon's) shows nothing when it is saved. The set
// stays pending in the local record until the server acknowledges it, since what paid for it
// is already used up on the server.
void setPlus(AppRoot& r, std::vector<std::string>& flags, int n, bool fullSets) {
    const char* buying = fullSets ? "fullsetitembuying" : "charsetitembuying";
    const bool purchase = r.isMessageNum == 1 && r.messageMC->currentFrameLabel() == buying;
    if (n < 1 || static_cast<std::size_t>(n) > kSetFlags) {
        if (purchase) r.messageFailProc({});
        return;
    }
    flags.resize(kSetFlags, "0");
    flags[static_cast<std::size_t>(n - 1)] = "1";
    r.saveIsPendingSet(fullSets, n, true);
    const std::string joined = ShellUtil::arrayToStringProc(flags);
    const int kind = !purchase ? slotListPlain : fullSets ? slotListFullSetBuy : slotListCharSetBuy;
    r.nvQuillorySlotAndItemSave(r.myUid, "", fullSets ? joined : "", fullSets ? "" : joined, kind);
}

// The answer to a slot list sent by a save or a slot delete; one whose work has ended, or has
// started again, counts for nothing.
void slotListOfWork(AppRoot& r, int sending, bool saved) {
    if (r.saveSending.current(sending)) {
        work::answered(r, work::kSave, sending, saved, r.dataSaveMaxPageNum);
    } else if (r.slotDeleteSending.current(sending)) {
        r.isFrameloSlotSave = 0;
        work::answered(r, work::kSlotDelete, sending, saved, 1);
    }
}

void purchaseAnswered(AppRoot& r, int kind, bool saved) {
    if (!saved) return r.messageFailProc({});
    const int tab = kind == slotListFullSetBuy ? 2 : 3;
    if (r.gameMenuNum == 4) r.menuMC4->itemViewSet(tab, r.shopMenuSubTypNum[static_cast<std::size_t>(tab)]);
    r.messageMC->gotoAndStop(tab == 2 ? "fullsetitembuydone" : "charsetitembuydone");
}

// The sets that an acknowledged save carried owned are pending no more.
void pendingSetsSaved(AppRoot& r, const Request& request) {
    for (const bool fullSets : {true, false}) {
        const auto& pending = fullSets ? r.pendingFullSetItemArray : r.pendingCharSetItemArray;
        const std::vector<std::string> sent = reply::split(request.var(fullSets ? "fa" : "ca"));
        for (std::size_t i = 0; i < sent.size() && i < pending.size(); ++i)
            if (sent[i] == "1" && pending[i] == "1") r.saveIsPendingSet(fullSets, static_cast<int>(i + 1), false);
    }
}

void slotListAnswered(AppRoot& r, int kind, bool saved) {
    if (kind > 0) slotListOfWork(r, kind, saved);
    else if (kind == slotListFullSetBuy || kind == slotListCharSetBuy) purchaseAnswered(r, kind, saved);
}

}  // namespace

void ServerClient::nvQuillorySlotAndItemSave(int uid, const std::string& ms, const std::string& fa,
                                             const std::string& ca, int kind) {
    requestSend(
        makeRequest(Family::SlotAndItemSave, {std::to_string(uid), ms, fa, ca}, kind),
        [this](const Request& r, const json& reply) { nvQuillorySlotAndItemSaveCompleteHandler(r, reply); }, {},
        [this](const Request& r) { slotListAnswered(app(), r.kind, false); });
}

void ServerClient::nvQuillorySlotAndItemSaveCompleteHandler(const Request& request, const json& reply) {
    const bool saved = slotListSaved(reply);
    if (saved) pendingSetsSaved(app(), request);
    slotListAnswered(app(), request.kind, saved);
}

// The owned flags just loaded are the server's; the pending sets join them and go again.
void AppRoot::pendingSetsResend() {
    std::string sent[2];
    for (const bool fullSets : {true, false}) {
        const auto& pending = fullSets ? pendingFullSetItemArray : pendingCharSetItemArray;
        if (std::find(pending.begin(), pending.end(), "1") == pending.end()) continue;
        auto& owned = fullSets ? fullSetItemInfoArray : charSetItemInfoArray;
        owned.resize(kSetFlags, "0");
        for (std::size_t i = 0; i < pending.size() && i < kSetFlags; ++i)
            if (pending[i] == "1") owned[i] = "1";
        sent[fullSets ? 0 : 1] = ShellUtil::arrayToStringProc(owned);
    }
    if (!sent[0].empty() || !sent[1].empty()) nvQuillorySlotAndItemSave(myUid, "", sent[0], sent[1], slotListPlain);
}

// A lost page starts the save again, as long as it is the save running now: a page of a save
// that has ended, or that has started again already, is not sent.
void ServerClient::nvQuilloryDataSave(int uid, int slot, int page, const PageStrings& strings, int sending) {
    Request request = makePageRequest(Family::DataSave, uid, slot, page, strings);
    request.kind = sending;
    requestSend(
        std::move(request), [this](const Request& r, const json& reply) { nvQuilloryDataSaveCompleteHandler(r, reply); },
        [this](const Request& r) {
            AppRoot& root = app();
            if (root.saveSending.current(r.kind)) root.frameloDataSave(root.dataSaveSlotNum, root.dataSaveMaxPageNum);
        },
        work::unanswered(app(), work::kSave));
}

// Each page counts once, whatever the reply's message.
void ServerClient::nvQuilloryDataSaveCompleteHandler(const Request& request, const json& reply) {
    AppRoot& root = app();
    // Acknowledgement dataSaveMaxPageNum is the slot list's, which no page reply may take.
    const int page = work::sentNumber(request, "pg");
    const int ack = page >= 1 && page <= root.dataSaveMaxPageNum ? page - 1 : -1;
    work::answered(root, work::kSave, request.kind, reply::result(reply) == "ok", ack);
}

void AppRoot::fullSetItemPlusProc(int n) { setPlus(*this, fullSetItemInfoArray, n, true); }

void AppRoot::charSetItemPlusProc(int n) { setPlus(*this, charSetItemInfoArray, n, false); }

}  // namespace framelo
