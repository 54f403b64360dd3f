// The stand-in server's program under the project's load: parallel clients, each on a connection
// of its own kept open, each with its own account, adding and taking pay with request keys (every
// keyed request sent twice), loading the account and checking its balance, for a while. Every
// request must get its whole reply, and every balance must come out exact.
//
//   localserver_bench [--load_seconds=N] [--load_clients=N] [--server=PATH] [--other_server=PATH]
//
// The default is a short run (the CI's smoke run); the project's load is --load_seconds=60.
// --other_server runs the same load against another build of the program in the same run.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

struct Settings {
  int seconds = 2;
  int clients = 200;
  std::string server = FRAMELO_LOCALSERVER_BIN;
  std::string other;
};
Settings settings;

// The program on a port of its choosing, its log in a file of its own; stopped with this object.
class Program {
 public:
  explicit Program(const std::string& binary) {
    dir_ = std::filesystem::temp_directory_path() / ("framelo-load-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    const std::string log = (dir_ / "server.log").string();
    std::filesystem::remove(log);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (fd >= 0) ::dup2(fd, STDERR_FILENO);
      ::execl(binary.c_str(), binary.c_str(), "--port", "0", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // The first log line names the port.
    const std::string mark = "serving on http://127.0.0.1:";
    for (const auto end = Clock::now() + std::chrono::seconds(10); pid_ > 0 && Clock::now() < end && port_ == 0;) {
      std::ifstream in(log);
      std::string line;
      if (std::getline(in, line) && line.find(mark) != std::string::npos) {
        port_ = std::atoi(line.c_str() + line.find(mark) + mark.size());
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ~Program() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  int port() const { return port_; }

 private:
  std::filesystem::path dir_;
  pid_t pid_ = -1;
  int port_ = 0;
};

// One client's connection, opened again when the server ends it after a reply.
class Connection {
 public:
  explicit Connection(int port) : port_(port) {}
  ~Connection() { drop(); }

  // The reply's body to one form request; nullopt when no whole 200 reply came.
  std::optional<std::string> post(const std::string& path, const std::string& body) {
    if (fd_ < 0 && !open()) return std::nullopt;
    const std::string request = "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port_) +
                                "\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n" + body;
    for (std::size_t sent = 0; sent < request.size();) {
      const ssize_t n = ::send(fd_, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return drop();
      sent += static_cast<std::size_t>(n);
    }
    std::size_t headEnd;
    while ((headEnd = buffer_.find("\r\n\r\n")) == std::string::npos) {
      if (!fill()) return drop();
    }
    const std::string head = buffer_.substr(0, headEnd);
    std::string lower = head;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const std::size_t lengthAt = lower.find("\r\ncontent-length:");
    if (head.rfind("HTTP/1.1 200", 0) != 0 || lengthAt == std::string::npos) return drop();
    const std::size_t length = std::strtoul(head.c_str() + lengthAt + 17, nullptr, 10);
    while (buffer_.size() < headEnd + 4 + length) {
      if (!fill()) return drop();
    }
    std::string reply = buffer_.substr(headEnd + 4, length);
    buffer_.erase(0, headEnd + 4 + length);
    if (lower.find("\r\nconnection: close") != std::string::npos) drop();
    return reply;
  }

 private:
  bool open() {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port_));
    ::inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
    timeval wait{30, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return true;
    drop();
    return false;
  }
  bool fill() {
    char chunk[16384];
    const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    buffer_.append(chunk, static_cast<std::size_t>(n));
    return true;
  }
  std::nullopt_t drop() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    buffer_.clear();
    return std::nullopt;
  }

  int port_;
  int fd_ = -1;
  std::string buffer_;
};

struct Tally {
  std::atomic<long> answered{0};
  std::atomic<long> unanswered{0};  // sent, and no whole reply came
  std::atomic<long> wrong{0};       // a balance or a repeated answer that is not what it must be
};

// One client: its account, then rounds of +3 (sent twice with its key), -2 (likewise) and a load
// whose balance must be the sum of what was answered.
void client(int port, int index, Clock::time_point until, Tally& tally) {
  Connection c(port);
  const auto ask = [&](const std::string& path, const std::string& body) -> Json {
    const auto reply = c.post("/Framelo/" + path, body);
    if (!reply) {
      ++tally.unanswered;
      return Json::object();
    }
    ++tally.answered;
    Json j = Json::parse(*reply, nullptr, false);
    return j.is_object() ? j : Json::object();
  };
  const Json made = ask("Make_id", "un=load" + std::to_string(index) + "&fc=");
  const std::string uid = std::to_string(ask("Chk_Key", "mk=" + made.value("mykey", "")).value("uid", 0LL));
  long balance = 0;
  for (long round = 0; Clock::now() < until; ++round) {
    for (const int amount : {3, -2}) {
      const std::string form = "ud=" + uid + "&ig=" + std::to_string(amount) + "&rk=c" + std::to_string(index) +
                               "r" + std::to_string(round) + (amount > 0 ? "p" : "m");
      const Json first = ask(amount > 0 ? "func_No1" : "func_No2", form);
      if (first.value("message", "") == "success") balance += amount;
      if (ask(amount > 0 ? "func_No1" : "func_No2", form) != first) ++tally.wrong;
    }
    const Json load = ask("Load_Data", "ud=" + uid);
    if (!load.contains("info") || load["info"][0].value("qlyGameCashNum", -1L) != balance) ++tally.wrong;
  }
}

void BM_Load(benchmark::State& state, const std::string& binary) {
  for (auto _ : state) {
    Program program(binary);
    if (program.port() == 0) {
      state.SkipWithError(("the server did not start: " + binary).c_str());
      return;
    }
    Tally tally;
    const auto start = Clock::now();
    const auto until = start + std::chrono::seconds(settings.seconds);
    std::vector<std::thread> clients;
    for (int i = 0; i < settings.clients; ++i) {
      clients.emplace_back(client, program.port(), i, until, std::ref(tally));
    }
    for (auto& t : clients) t.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["requests_per_s"] = static_cast<double>(tally.answered) / seconds;
    state.counters["requests"] = static_cast<double>(tally.answered + tally.unanswered);
    state.counters["unanswered"] = static_cast<double>(tally.unanswered);
    state.counters["wrong"] = static_cast<double>(tally.wrong);
    state.SetIterationTime(seconds);
    if (tally.unanswered != 0 || tally.wrong != 0) state.SkipWithError("a request went unanswered or a balance is off");
  }
}

bool take(const std::string& arg, const char* name, std::string& value) {
  const std::string prefix = std::string("--") + name + "=";
  if (arg.rfind(prefix, 0) != 0) return false;
  value = arg.substr(prefix.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    std::string value;
    if (i > 0 && take(arg, "load_seconds", value)) {
      settings.seconds = std::max(1, std::atoi(value.c_str()));
    } else if (i > 0 && take(arg, "load_clients", value)) {
      settings.clients = std::max(1, std::atoi(value.c_str()));
    } else if (i > 0 && take(arg, "server", value)) {
      settings.server = value;
    } else if (i > 0 && take(arg, "other_server", value)) {
      settings.other = value;
    } else {
      rest.push_back(argv[i]);
    }
  }
  int restCount = static_cast<int>(rest.size());
  benchmark::Initialize(&restCount, rest.data());
  if (benchmark::ReportUnrecognizedArguments(restCount, rest.data())) return 1;
  const auto add = [](const char* name, const std::string& binary) {
    benchmark::RegisterBenchmark(name, BM_Load, binary)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
  };
  add("BM_Load/server", settings.server);
  if (!settings.other.empty()) add("BM_Load/other_server", settings.other);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
