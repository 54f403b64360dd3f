// framelo-localserver: the stand-in for the maker's server, on 127.0.0.1 only.
#include <algorithm>
#include <csignal>
#include <ctime>
#include <exception>
#include <iostream>
#include <mutex>
#include <string>

#include <pthread.h>
#include <sys/resource.h>

#include "localserver/HttpFront.hpp"
#include "localserver/Server.hpp"
#include "localserver/Text.hpp"

namespace {

constexpr int kDefaultPort = 18406;

void usage() {
  std::cerr << "usage: framelo-localserver [--port N] [--db PATH] [--game-version TEXT]\n"
               "  --port N            port on 127.0.0.1 (default 18406; 0 any free port, named in the log)\n"
               "  --db PATH           SQLite database file (default :memory:, kept only while running)\n"
               "  --game-version TEXT version the account load names (default 1.0.6)\n";
}

std::mutex logMutex;

// Builds the stamp in local buffers with localtime_r, so concurrent callers share nothing until
// the lock, which keeps each written line whole. Escaping turns a newline inside the text into
// \x0A, so one call gives one log line.
void logLine(const std::string& line) {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
  std::lock_guard lock(logMutex);
  std::cerr << stamp << ' ' << framelo::localserver::escapeControls(line) << '\n';
}

// Each open connection and each refused socket still draining holds a descriptor, and the
// database opens its journal beside them: the common soft limit of 1024 would fail the database's
// writes before the front reaches its connection limit. Raised as far as the hard limit allows.
void raiseFileLimit() {
  using framelo::localserver::HttpFront;
  rlimit r{};
  if (getrlimit(RLIMIT_NOFILE, &r) != 0) return;
  const rlim_t want = HttpFront::kMaxConnections + HttpFront::kMaxLingering + 64;
  if (r.rlim_cur != RLIM_INFINITY && r.rlim_cur < want) {
    r.rlim_cur = r.rlim_max == RLIM_INFINITY ? want : std::min(want, r.rlim_max);
    setrlimit(RLIMIT_NOFILE, &r);
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace framelo::localserver;
  Options options;
  options.log = logLine;
  int port = kDefaultPort;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--port" && hasValue) {
      const auto n = parseDecimal(argv[++i]);
      if (!n || *n < 0 || *n > 65535) {
        std::cerr << "framelo-localserver: --port wants a number from 0 to 65535\n";
        return 2;
      }
      port = static_cast<int>(*n);
    } else if (arg == "--db" && hasValue) {
      options.dbPath = argv[++i];
    } else if (arg == "--game-version" && hasValue) {
      options.gameVersion = argv[++i];
    } else if (arg == "--help" || arg == "-h") {
      usage();
      return 0;
    } else {
      usage();
      return 2;
    }
  }

  // SIGINT and SIGTERM are taken by this thread alone, through sigwait. A shell starts background jobs with
  // SIGINT ignored, and an ignored signal never reaches sigwait, so both get their default back first.
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
  raiseFileLimit();

  try {
    Server server(options);
    HttpFront front(server);
    if (!front.start(port)) {
      std::cerr << "framelo-localserver: cannot listen on " << HttpFront::kAddress << ':' << port << '\n';
      return 1;
    }
    logLine(std::string("serving on http://") + HttpFront::kAddress + ':' + std::to_string(front.port()) +
            (options.dbPath == ":memory:" ? " (state in memory only)" : " with database " + options.dbPath));
    int signal = 0;
    sigwait(&stopSignals, &signal);
    logLine("stopping");
    front.stop();
  } catch (const std::exception& e) {
    std::cerr << "framelo-localserver: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
