#pragma once
// How request bytes travel: the real network (CurlTransport) or a function in this process
// (InProcessTransport). A transport never finishes an exchange inside start(); it hands
// finished exchanges back from poll(), which the client calls once per loop turn.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fl::http {

using RequestId = std::uint64_t;

struct Outgoing {
    RequestId id = 0;
    std::string url;   // base address + path
    std::string path;  // the path alone, as the server sees it
    std::string body;  // the encoded form
};

struct Finished {
    RequestId id = 0;
    int status = 0;     // the HTTP status; 0 when no answer came (refused, lost, timed out)
    std::string body;   // the reply text
    std::string error;  // why no answer came; never holds request data
    // The request never left: the transport refused it at once (an address it will not
    // use, no network layer). Not a lost connection, so nothing is worth resending.
    bool refused = false;
};

class Transport {
public:
    virtual ~Transport() = default;
    virtual void start(Outgoing request) = 0;
    // Appends every exchange that has ended since the last call.
    virtual void poll(std::vector<Finished>& done) = 0;
    virtual std::size_t active() const = 0;
};

}  // namespace fl::http
