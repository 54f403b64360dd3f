#pragma once
// Asynchronous form POSTs to the server. Callbacks arrive only from poll(), on the caller's
// thread, never inside post(). For each request: onStatus first (0 when no answer came), then
// onComplete with the body for a 2xx answer, or onIoError for anything else. A request that
// the transport refused before it left gets onIoError alone: no status, since it was never
// on its way.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/http/Form.hpp"
#include "platform/http/Transport.hpp"
#include "platform/settings/Settings.hpp"

namespace fl::http {

struct Listener {
    std::function<void(int status)> onStatus;
    std::function<void(const std::string& body)> onComplete;
    std::function<void(const std::string& message)> onIoError;
};

class Client {
public:
    Client(std::string baseAddress, std::unique_ptr<Transport> transport);
    // The settings' server with a CurlTransport using the settings' timeouts.
    explicit Client(const Settings& settings);

    // Sends at once; every call is a request of its own, and nothing waits for an earlier one.
    RequestId post(std::string_view path, const Form& form, Listener listener);
    // Detaches the request's listener; whatever arrives for it later is dropped.
    void remove(RequestId id);
    // Delivers the callbacks of every exchange that has ended.
    void poll();

    std::size_t listening() const { return listeners_.size(); }
    Transport& transport() { return *transport_; }
    const std::string& baseAddress() const { return base_; }

private:
    std::string base_;
    std::unique_ptr<Transport> transport_;
    std::unordered_map<RequestId, Listener> listeners_;
    RequestId next_ = 1;
};

}  // namespace fl::http
