#pragma once
// The real network: libcurl's multi interface, advanced only from poll(), with no threads.
// Certificates and host names are always checked; https is spoken, and plain http only to
// this machine.

#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/http/Transport.hpp"

namespace fl::http {

// Whether the transport will send to this address: any https address, and plain http only to
// 127.0.0.0/8 (as a dotted literal), [::1] or exactly "localhost".
bool addressAllowed(const std::string& url);

class CurlTransport final : public Transport {
public:
    CurlTransport(std::chrono::milliseconds connectTimeout, std::chrono::milliseconds totalTimeout);
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void start(Outgoing request) override;
    void poll(std::vector<Finished>& done) override;
    std::size_t active() const override { return exchanges_.size() + failed_.size(); }

private:
    struct Exchange;
    std::chrono::milliseconds connectTimeout_;
    std::chrono::milliseconds totalTimeout_;
    void* multi_ = nullptr;  // CURLM
    std::unordered_map<void*, std::unique_ptr<Exchange>> exchanges_;  // by CURL easy handle
    std::vector<Finished> failed_;  // exchanges that could not even start, reported at the next poll
};

}  // namespace fl::http
