// The request frame: sending, listeners, reading replies and the shared retry rule.

#include "net/ServerClient.hpp"

#include "app/AppRoot.hpp"
#include "net/Reply.hpp"
#include "platform/http/Client.hpp"

namespace framelo {

AppRoot& ServerClient::app() { return static_cast<AppRoot&>(*this); }

ServerClient::~ServerClient() {
    if (!client_) return;
    for (const auto& [key, entry] : inFlight_) client_->remove(entry.id);
}

void ServerClient::requestSend(Request request, Completion complete, Resend resend, Failure failure) {
    // A resend comes back here with its key and number, and keeps them.
    if (request.row().keyed && request.var(kRequestKeyVar).empty())
        request.form.emplace_back(std::string(kRequestKeyVar), newRequestKey());
    const Family family = request.family;
    if ((family == Family::PayPlus || family == Family::PayMinus) && request.payOrder == 0)
        request.payOrder = ++payOrderSent_;
    const Key key = next_++;
    InFlight& entry = inFlight_[key];
    entry.request = std::move(request);
    entry.complete = std::move(complete);
    entry.resend = std::move(resend);
    entry.failure = std::move(failure);
    requestConfigListener(key, entry);
}

void ServerClient::send(Request request, void (ServerClient::*complete)(const Request&, const nlohmann::json&),
                        Failure failure) {
    requestSend(std::move(request),
                [this, complete](const Request& r, const nlohmann::json& reply) { (this->*complete)(r, reply); },
                {}, std::move(failure));
}

// The HTTP client hands back the status first, then the body of a 2xx answer or an I/O error;
// it never calls back inside post(), so the entry is complete before anything arrives.
void ServerClient::requestConfigListener(Key key, InFlight& entry) {
    fl::http::Listener listener;
    listener.onStatus = [this, key](int status) { requestHttpStatusHandler(key, status); };
    listener.onComplete = [this, key](const std::string& body) { requestCompleteHandler(key, body); };
    listener.onIoError = [this, key](const std::string&) { requestIoErrorHandler(key); };
    client_ = &app().services().http;
    entry.id = client_->post(entry.request.row().path, entry.request.form, std::move(listener));
}

void ServerClient::requestRemoveLister(Key key) {
    auto it = inFlight_.find(key);
    if (it == inFlight_.end()) return;
    client_->remove(it->second.id);
    inFlight_.erase(it);
}

void ServerClient::requestCompleteHandler(Key key, const std::string& body) {
    auto it = inFlight_.find(key);
    if (it == inFlight_.end()) return;
    // The exchange is over whatever the body says; the reaction may send new requests.
    InFlight entry = std::move(it->second);
    requestRemoveLister(key);

    const auto reply = reply::parse(body);
    if (!reply) {
        if (entry.failure) entry.failure(entry.request);
        return;
    }
    AppRoot& root = app();
    const std::string result = reply::result(*reply);
    if (!entry.request.row().resetsCountOnlyOnOk || result == "ok") root.dataConnectCheckNum = 0;
    if (entry.complete) entry.complete(entry.request, *reply);
    // A kept action is answered once its reply has done its part; a registration's pages
    // still follow its "ok".
    if (entry.request.row().kept && !(entry.request.family == Family::FrameloGalleryRegister && result == "ok"))
        keptActionDone(entry.request.var(kRequestKeyVar));
}

void ServerClient::requestHttpStatusHandler(Key key, int status) {
    if (status != 0) return;  // an answer came; its body, if any, follows
    auto it = inFlight_.find(key);
    if (it == inFlight_.end()) return;
    InFlight entry = std::move(it->second);
    requestRemoveLister(key);

    AppRoot& root = app();
    if (root.dataConnectCheckNum >= root.dataConnectCheckMaxNum) {
        // The server may have acted on it: the action waits in the record for the next start.
        if (entry.request.action)
            keptActionKeep(*entry.request.action);
        else if (entry.request.row().kept)
            keptActionKeep(entry.request);
        root.connectionErrorProc();
        // The request is given up: work waiting on it ends, under the connection error.
        if (entry.failure) entry.failure(entry.request);
        return;
    }
    ++root.dataConnectCheckNum;
    if (entry.resend)
        entry.resend(entry.request);
    else
        requestSend(std::move(entry.request), std::move(entry.complete), {}, std::move(entry.failure));
}

// An answer that is not a reply (a refused or failed exchange) changes nothing, except for
// work that waits on it and is told so.
void ServerClient::requestIoErrorHandler(Key key) {
    auto it = inFlight_.find(key);
    if (it == inFlight_.end()) return;
    InFlight entry = std::move(it->second);
    requestRemoveLister(key);
    if (entry.failure) entry.failure(entry.request);
}

namespace {

std::optional<std::int64_t> payCounterOf(const nlohmann::json& object) {
    const auto it = object.find("cashSeq");
    if (it == object.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<std::int64_t>();
}

}  // namespace

void ServerClient::payCounterLoad(const nlohmann::json& profile) { cashSeqShown_ = payCounterOf(profile); }

// The counter is the server's order of its pay changes, so it holds whatever order the
// replies and resends arrive in; the order of first sends is only the fallback.
bool ServerClient::payReplyIsNewest(const Request& request, const nlohmann::json& reply) {
    if (const std::optional<std::int64_t> seq = payCounterOf(reply)) {
        if (cashSeqShown_ && *seq < *cashSeqShown_) return false;
        cashSeqShown_ = seq;
        return true;
    }
    if (request.payOrder < payOrderShown_) return false;
    payOrderShown_ = request.payOrder;
    return true;
}

bool ServerClient::startupDone() { return app().currentFrameLabel() == "main"; }

}  // namespace framelo
