#pragma once
// The stand-in server as its own program on a free loopback port, with a fresh database in a
// folder of the caller's. It stops with this object, and by itself when the test program ends
// or runs far past its time.

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace framelo::road {

class ServerProcess {
public:
    // Starts the program and waits until it takes connections; ok() tells whether it did.
    // fileLimit, when not 0, is the soft limit of descriptors the program starts with.
    explicit ServerProcess(const std::filesystem::path& dir, unsigned fileLimit = 0);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    bool ok() const { return pid_ > 0; }
    int port() const { return port_; }
    pid_t pid() const { return pid_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // What the program wrote to its log, for a failure's message.
    std::string log() const;

private:
    bool launch(int port);
    void stop();

    std::filesystem::path dir_;
    unsigned fileLimit_ = 0;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace framelo::road
