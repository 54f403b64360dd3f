/*
 * Runs the server program as a child process for as long as a ServerProcess object lives. The
 * constructor picks a port, and launch() forks, executes the binary and polls until a connection
 * succeeds; only then are pid_ and port_ set. The destructor goes through stop(), which ends the
 * child and reaps it. Output of the child goes to a log file in the same folder as its database,
 * which log() reads back.
 */
#include "tests/road/ServerProcess.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace framelo::road {
namespace {

// The longest a server of one test may live, whatever becomes of the test.
constexpr unsigned kLifetimeSeconds = 300;

sockaddr_in loopback(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return a;
}

// A port the system has just handed out as free; another program may still take it before
// the server does, which launch() notices and answers with another port.
int freePort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return 0;
    sockaddr_in a = loopback(0);
    socklen_t len = sizeof a;
    int port = 0;
    // Binding to port 0 lets the system choose, and getsockname() reads the choice back. A failure
    // leaves 0, which the constructor skips.
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

bool accepts(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    if (s < 0) return false;
    sockaddr_in a = loopback(port);
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

}  // namespace

ServerProcess::ServerProcess(const std::filesystem::path& dir, unsigned fileLimit) : dir_(dir), fileLimit_(fileLimit) {
    std::filesystem::create_directories(dir_);
    // pid_ stays -1 until a launch succeeds, so the loop ends at the first success or after five
    // tries.
    for (int attempt = 0; attempt < 5 && pid_ <= 0; ++attempt)
        if (const int port = freePort(); port > 0) launch(port);
}

ServerProcess::~ServerProcess() { stop(); }

bool ServerProcess::launch(int port) {
    // These strings are built before the fork, so the child only reads them and allocates nothing
    // before execl().
    const std::string db = (dir_ / "localserver.db").string();
    const std::string logPath = (dir_ / "localserver.log").string();
    const std::string portText = std::to_string(port);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // The child: it dies with the test program and never outlives its time.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // A parent that ended before prctl() took hold would send no signal, so the child compares
        // parents and leaves by itself.
        if (::getppid() != parent) ::_exit(1);
        ::alarm(kLifetimeSeconds);
        if (fileLimit_ != 0) {
            rlimit files{};
            ::getrlimit(RLIMIT_NOFILE, &files);
            // Only the soft limit changes; the hard one goes back as read.
            files.rlim_cur = fileLimit_;
            ::setrlimit(RLIMIT_NOFILE, &files);
        }
        const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (log >= 0) {
            ::dup2(log, STDERR_FILENO);
            ::dup2(log, STDOUT_FILENO);
            ::close(log);
        }
        ::execl(FRAMELO_LOCALSERVER_BIN, FRAMELO_LOCALSERVER_BIN, "--port", portText.c_str(), "--db", db.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        // Checked before connecting, because another program holding the port would accept the
        // connection too.
        if (::waitpid(pid, &status, WNOHANG) == pid) return false;  // the port was taken, or it failed
        if (accepts(port)) {
            pid_ = pid;
            port_ = port;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return false;
}

void ServerProcess::stop() {
    // Must come before kill(): a pid of -1 would signal every process this user may signal, and 0
    // the whole process group.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int status = 0;
    // Zero means the child still runs. After five seconds SIGKILL follows, with a blocking wait so
    // no zombie remains.
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid_ = -1;
}

std::string ServerProcess::log() const {
    // A log that cannot be opened gives an empty string.
    std::ifstream in(dir_ / "localserver.log");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace framelo::road
