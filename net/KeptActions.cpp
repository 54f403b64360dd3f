// Actions kept across a lost connection. A pay change, a coupon check or a gallery registration
// that is given up at the connection error may have been done by the server, whose answer
// was lost: the record keeps it, and the next start sends it again with its key, so that the
// server answers with what it did, or does it now, and the reply does what the first would have.
//
// An entry of keptActionArray is one JSON object as a text:
//   {"path": "/Framelo/func_No2", "form": {"ud": "…", "ig": "-100", "rk": "…"}, "at": 1767225600,
//    "sequel": {"buy": 2, "item": 5}}
// path: the family; form: its variables and request key as first sent; at: when it was kept
// (seconds since 1970); sequel: what its reply must still do (a purchase's grant, a
// registration's pages), absent for nothing more.

#include <chrono>
#include <cstdio>

#include "app/AppRoot.hpp"
#include "net/Reply.hpp"
#include "net/ServerClient.hpp"
#include "platform/loop/Clock.hpp"

namespace framelo {

using nlohmann::json;

namespace {

std::int64_t secondsOf(std::chrono::system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

std::string keptText(const Request& action, std::int64_t at) {
    json form = json::object();
    for (const auto& [name, value] : action.form) form[name] = value;
    json entry = {{"path", action.row().path}, {"form", std::move(form)}, {"at", at}};
    if (!action.sequel.is_null()) entry["sequel"] = action.sequel;
    // Texts that are not UTF-8 cannot be written as JSON; such an entry sends in vain rather
    // than stopping the app.
    return entry.dump(-1, ' ', false, json::error_handler_t::replace);
}

struct Kept {
    Request request;
    std::int64_t at = 0;
};

// An entry as the request it sends again; nothing for one that is damaged: not an object, a
// family that is not kept, a variable or the key missing, no time.
std::optional<Kept> keptOf(const std::string& text) {
    const json entry = json::parse(text, nullptr, false);
    if (!entry.is_object()) return std::nullopt;
    const auto path = entry.find("path");
    const auto form = entry.find("form");
    const auto at = entry.find("at");
    if (path == entry.end() || !path->is_string() || form == entry.end() || !form->is_object() || at == entry.end() ||
        !at->is_number_integer())
        return std::nullopt;
    const std::optional<Family> family = familyAt(path->get_ref<const std::string&>());
    if (!family || !familyRow(*family).kept) return std::nullopt;
    Kept kept;
    kept.request.family = *family;
    kept.at = at->get<std::int64_t>();
    const FamilyRow& row = familyRow(*family);
    for (std::size_t i = 0; i < row.varCount; ++i) {
        const auto value = form->find(row.vars[i]);
        if (value == form->end() || !value->is_string()) return std::nullopt;
        kept.request.form.emplace_back(std::string(row.vars[i]), value->get<std::string>());
    }
    const auto key = form->find(kRequestKeyVar);
    if (key == form->end() || !key->is_string() || !isRequestKey(key->get_ref<const std::string&>()))
        return std::nullopt;
    kept.request.form.emplace_back(std::string(kRequestKeyVar), key->get<std::string>());
    if (const auto sequel = entry.find("sequel"); sequel != entry.end()) kept.request.sequel = *sequel;
    return kept;
}

}  // namespace

void ServerClient::keptActionKeep(const Request& action) {
    const std::string& key = action.var(kRequestKeyVar);
    if (!action.row().kept || !isRequestKey(key)) return;
    AppRoot& root = app();
    for (const std::string& text : root.keptActionArray)
        if (const auto kept = keptOf(text); kept && kept->request.var(kRequestKeyVar) == key) return;
    std::vector<std::string> actions = root.keptActionArray;
    actions.push_back(keptText(action, secondsOf(root.services().clock.now())));
    root.saveKeptActionArray(std::move(actions));
}

// Only a record that holds the key is written out.
bool ServerClient::keptActionDone(const std::string& key) {
    AppRoot& root = app();
    if (key.empty() || root.keptActionArray.empty()) return false;
    std::vector<std::string> actions;
    for (const std::string& text : root.keptActionArray) {
        const auto kept = keptOf(text);
        if (!kept || kept->request.var(kRequestKeyVar) != key) actions.push_back(text);
    }
    if (actions.size() == root.keptActionArray.size()) return false;
    root.saveKeptActionArray(std::move(actions));
    return true;
}

void ServerClient::keptActionsResend() {
    AppRoot& root = app();
    if (root.keptActionArray.empty()) return;
    const std::int64_t now = secondsOf(root.services().clock.now());
    const std::string uid = std::to_string(root.myUid);
    std::vector<std::string> actions;
    std::vector<Request> sends;
    for (const std::string& text : root.keptActionArray) {
        std::optional<Kept> kept = keptOf(text);
        if (!kept || kept->request.var("ud") != uid) continue;
        if (now - kept->at > std::int64_t{kKeptDays} * 24 * 3600) {
            // The server's answer may be gone: sent now, it could act a second time.
            std::fprintf(stderr, "framelo: a kept %s from %lld days ago is dropped unsent\n",
                         std::string(kept->request.row().path).c_str(),
                         static_cast<long long>((now - kept->at) / (24 * 3600)));
            continue;
        }
        actions.push_back(text);
        sends.push_back(std::move(kept->request));
    }
    if (actions.size() != root.keptActionArray.size()) root.saveKeptActionArray(std::move(actions));
    for (Request& request : sends) {
        switch (request.family) {
        case Family::PayPlus:
        case Family::PayMinus: payActionSend(std::move(request)); break;
        case Family::CouponCheck: couponCheckSend(std::move(request)); break;
        case Family::FrameloGalleryRegister: keptRegistrationSend(std::move(request)); break;
        default: break;
        }
    }
}

Request* ServerClient::actionInFlight(Family family, const Same& same) {
    for (auto& [key, entry] : inFlight_)
        if (entry.request.family == family && same(entry.request)) return &entry.request;
    return nullptr;
}

std::optional<Request> ServerClient::actionKept(Family family, const Same& same) {
    for (const std::string& text : app().keptActionArray) {
        std::optional<Kept> kept = keptOf(text);
        if (kept && kept->request.family == family && same(kept->request)) return std::move(kept->request);
    }
    return std::nullopt;
}

}  // namespace framelo
