#pragma once
// The server client of the root: the request frame that every family shares (sending,
// listeners, the reading of replies, the shared retry rule for lost connections) and the
// seventeen families that are operations of the root. `AppRoot` derives from this class, so
// these operations are its own; the sign-up popup's two families use the same frame.
//
// Kept arguments. Each request keeps what it sent (see net/Request.hpp) until its exchange
// ends, and a resend after a lost connection sends that request's own variables again. Two
// requests of one family in flight never share or clear each other's values. A request that
// changes pay, uses a coupon up, adds a gallery entry or creates the account also keeps its
// request key, by which the server answers a resend without acting twice. Such an action given
// up at the connection error outlives the run in the local record (net/KeptActions.cpp).
//
// The retry rule. A request that comes back with HTTP status 0 (no answer) is sent again while
// the shared count `dataConnectCheckNum` is below `dataConnectCheckMaxNum`, and the count rises
// by one; at the limit `connectionErrorProc` runs instead and nothing is resent. Every reply
// that parses as a JSON object sets the count back to 0 (the account creation only when its
// `result` is "ok"), so the limit counts lost requests in a row over all families together.
// Other statuses, I/O errors and bodies that do not parse change nothing, except for a request
// sent with a failure handler (the start-up and sign-up requests, and work that waits on its
// requests), which is told so and offers its way out.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "net/Request.hpp"
#include "page/PageStrings.hpp"
#include "platform/http/Transport.hpp"

namespace fl::http {
class Client;
}

namespace framelo {

class AppRoot;

class ServerClient {
public:
    // The family's reaction to a reply that parsed, with the request that it answers.
    using Completion = std::function<void(const Request&, const nlohmann::json&)>;
    // What a lost request sends instead of itself; empty: the request again, as it was.
    using Resend = std::function<void(const Request&)>;
    // An exchange that ended without a reply to read: an HTTP status other than 0, an I/O
    // error, a body that is not a JSON object, or a lost connection past the resend limit.
    using Failure = std::function<void(const Request&)>;

    // ---- the frame ----
    // Sends a request of its own with its listener attached; nothing waits for an earlier one.
    void requestSend(Request request, Completion complete, Resend resend = {}, Failure failure = {});
    // Requests whose exchange has not ended.
    std::size_t requestsInFlight() const { return inFlight_.size(); }
    // Whether start-up has gone past the account to the main stage.
    bool startupDone();
    // Whether the balance of this pay reply may be shown. A reply that names the account's pay
    // counter `cashSeq` is shown unless its counter is older than the one shown; one without it
    // answers a request no older than the one whose reply set the balance last. True also marks
    // it as the one shown.
    bool payReplyIsNewest(const Request& request, const nlohmann::json& reply);
    // The pay counter of the account load's profile, with the balance it loads.
    void payCounterLoad(const nlohmann::json& profile);

    // ---- actions kept across a lost connection (net/KeptActions.cpp) ----
    // An action that acts once (a pay change, a coupon check, a gallery registration) and is
    // given up at the connection error goes into the local record with its key, its form and
    // its sequel, before the popup shows; it leaves the record when a reply to it is read.
    static constexpr int kKeptDays = 6;  // the server keeps its answers a week
    void keptActionKeep(const Request& action);
    // After the account load: the kept actions sent again as they were, oldest first, each
    // reply doing what the first reply would have; one kept longer than kKeptDays is dropped
    // unsent, and so is one that cannot be read or that names another account.
    void keptActionsResend();
    // True when the record held the action.
    bool keptActionDone(const std::string& key);
    // The writer's own retry is not a new action: the request of the family in flight that
    // `same` picks (null for none), or the kept one, to be sent again as it is.
    using Same = std::function<bool(const Request&)>;
    Request* actionInFlight(Family family, const Same& same);
    std::optional<Request> actionKept(Family family, const Same& same);
    // The families' sends of a request already made: a new one, a kept one or a retry.
    void payActionSend(Request request);
    void couponCheckSend(Request request);
    void keptRegistrationSend(Request request);
    // The registration whose pages are being sent, kept in their stead when one is given up.
    std::shared_ptr<const Request> registerAction;

    // ---- start-up: the account check and the account load ----
    // A stored key goes to the key check; without one the sign-up popup opens.
    void loadDataCheck();
    void nvQuilloryMyKeyCheck(const std::string& key);
    void nvQuilloryMyKeyCheckCompleteHandler(const Request& request, const nlohmann::json& reply);
    // A key check that brought nothing to act on (an unnamed answer, a body that does not
    // parse, an HTTP error, an I/O error): the form's code line, or at start-up the notice
    // that checks the account again.
    void nvQuilloryMyKeyCheckFailed();
    void nvQuilloryDataLoad(int uid);
    void nvQuilloryDataLoadCompleteHandler(const Request& request, const nlohmann::json& reply);

    // ---- pay, fame and level ----
    void nvQuilloryPayPlus(int uid, int n);
    void nvQuilloryPayPlusCompleteHandler(const Request& request, const nlohmann::json& reply);
    // n is given positive; the request carries -n.
    void nvQuilloryPayMinus(int uid, int n);
    void nvQuilloryPayMinusCompleteHandler(const Request& request, const nlohmann::json& reply);
    // The report keeps the kind that `dataExpLevelTypNum` holds when it is sent.
    void nvQuilloryLevelExpPlus(int uid, int fame, int level);
    void nvQuilloryLevelExpPlusCompleteHandler(const Request& request, const nlohmann::json& reply);

    // ---- saving ----
    // `kind` says what the reply serves (SlotListKind in page/FrameloWork.hpp).
    void nvQuillorySlotAndItemSave(int uid, const std::string& ms, const std::string& fa, const std::string& ca,
                                   int kind = 0);
    void nvQuillorySlotAndItemSaveCompleteHandler(const Request& request, const nlohmann::json& reply);
    // `sending`: the sending of the save that the page belongs to (page/FrameloWork.hpp).
    void nvQuilloryDataSave(int uid, int slot, int page, const PageStrings& strings, int sending = 0);
    void nvQuilloryDataSaveCompleteHandler(const Request& request, const nlohmann::json& reply);

    // ---- gallery registration ----
    // ad: 1 plain, 2 promoted; `sending`: the registration's.
    // `sequel`: the pages it registers ({"pages": [[the eight strings], ...]}), kept with it.
    void nvQuilloryFrameloGalleryRegister(int uid, const std::string& title, int ad, int sending = 0,
                                          nlohmann::json sequel = nullptr);
    void nvQuilloryFrameloGalleryRegisterCompleteHandler(const Request& request, const nlohmann::json& reply);
    void nvQuilloryFrameloGalleryPageRegister(int uid, int galleryNumber, int page, const PageStrings& strings,
                                              int sending = 0);
    void nvQuilloryFrameloGalleryPageRegisterCompleteHandler(const Request& request, const nlohmann::json& reply);

    // ---- gallery lists, entries, likes and deletion ----
    void nvQuilloryFrameloGalleryLoad(int uid, int ad, int order);
    void nvQuilloryFrameloGalleryLoadCompleteHandler(const Request& request, const nlohmann::json& reply);
    void nvQuilloryFrameloGalleryMyDataLoad(int uid);
    void nvQuilloryFrameloGalleryMyDataLoadCompleteHandler(const Request& request, const nlohmann::json& reply);
    void nvQuilloryFrameloGalleryDataInfoLoad(int galleryNumber);
    void nvQuilloryFrameloGalleryDataInfoLoadCompleteHandler(const Request& request, const nlohmann::json& reply);
    void nvQuilloryFrameloGalleryDelete(int uid, int galleryNumber);
    void nvQuilloryFrameloGalleryDeleteCompleteHandler(const Request& request, const nlohmann::json& reply);
    void nvQuilloryFrameloGalleryLike(int uid, int galleryNumber);
    void nvQuilloryFrameloGalleryLikeCompleteHandler(const Request& request, const nlohmann::json& reply);

    // ---- slot deletion, rankings and coupons ----
    void nvQuilloryMyFrameloSlotDelete(int uid, int slot, int sending = 0);
    void nvQuilloryMyFrameloSlotDeleteCompleteHandler(const Request& request, const nlohmann::json& reply);
    void nvQuilloryRankDataLoad(int type);
    void nvQuilloryRankDataLoadCompleteHandler(const Request& request, const nlohmann::json& reply);
    // Virtual so that tests can watch the coupon popup call it.
    virtual void nvQuilloryCouponCheck(int uid, const std::string& code, const std::string& use);
    void nvQuilloryCouponCheckCompleteHandler(const Request& request, const nlohmann::json& reply);

protected:
    ServerClient() = default;
    // Requests still in flight are dropped: nothing arrives for a root that is gone.
    ~ServerClient();

private:
    struct InFlight {
        Request request;
        Completion complete;
        Resend resend;
        Failure failure;
        fl::http::RequestId id = 0;  // the HTTP client's name for the exchange
    };
    using Key = std::uint64_t;

    AppRoot& app();
    // Sends a request of a family of the root, answered by one of the root's handlers.
    void send(Request request, void (ServerClient::*complete)(const Request&, const nlohmann::json&),
              Failure failure = {});

    void requestConfigListener(Key key, InFlight& entry);
    void requestRemoveLister(Key key);
    void requestCompleteHandler(Key key, const std::string& body);
    void requestHttpStatusHandler(Key key, int status);
    void requestIoErrorHandler(Key key);

    std::unordered_map<Key, InFlight> inFlight_;
    Key next_ = 1;
    std::uint64_t payOrderSent_ = 0;   // the number of the last pay request sent
    std::uint64_t payOrderShown_ = 0;  // the number of the request whose balance is shown
    std::optional<std::int64_t> cashSeqShown_;  // the pay counter of the balance shown
    fl::http::Client* client_ = nullptr;  // the root's HTTP client, once a request has gone out
};

}  // namespace framelo
