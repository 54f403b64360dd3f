/*
 * Sends form POSTs through a Transport and gives each outcome to the listener stored under its
 * request id. post() stores the listener and starts the exchange, and poll() collects ended
 * exchanges and runs the callbacks. remove() forgets only the listener; the exchange itself goes
 * on.
 */
#include "platform/http/Client.hpp"

#include <vector>

#include "platform/http/CurlTransport.hpp"

namespace fl::http {

Client::Client(std::string baseAddress, std::unique_ptr<Transport> transport)
    : base_(std::move(baseAddress)), transport_(std::move(transport)) {
    while (!base_.empty() && base_.back() == '/') base_.pop_back();
}

Client::Client(const Settings& settings)
    : Client(settings.serverBase,
             std::make_unique<CurlTransport>(settings.connectTimeout, settings.totalTimeout)) {}

RequestId Client::post(std::string_view path, const Form& form, Listener listener) {
    RequestId id = next_++;
    listeners_.emplace(id, std::move(listener));
    Outgoing out;
    out.id = id;
    out.path = std::string(path);
    if (out.path.empty() || out.path[0] != '/') out.path.insert(out.path.begin(), '/');
    out.url = base_ + out.path;
    out.body = encodeForm(form);
    transport_->start(std::move(out));
    return id;
}

void Client::remove(RequestId id) { listeners_.erase(id); }

void Client::poll() {
    std::vector<Finished> done;
    transport_->poll(done);
    for (Finished& f : done) {
        // Look the listener up before each callback: a handler may remove its own request.
        auto it = listeners_.find(f.id);
        if (it == listeners_.end()) continue;
        if (!f.refused) {
            // Calls a copy, since the handler may remove the request and destroy the stored
            // function while it runs.
            if (auto cb = it->second.onStatus) cb(f.status);
            it = listeners_.find(f.id);
        }
        if (it == listeners_.end()) continue;
        // Taken out of the map first, so the last callback may post or remove requests freely.
        Listener last = std::move(it->second);
        listeners_.erase(it);
        if (f.status >= 200 && f.status < 300) {
            if (last.onComplete) last.onComplete(f.body);
        } else if (last.onIoError) {
            last.onIoError(f.status == 0 ? f.error : "HTTP status " + std::to_string(f.status));
        }
    }
}

}  // namespace fl::http
