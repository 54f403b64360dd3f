// The whole app: the start-up to the main menu (headless, the stand-in server in this process,
// the loading clip's own frames left out), a frame of the animated main menu, and the memory of
// the desktop shell idling at the main menu and exporting ten full pages, each renderer side by
// side (every variant in a child process of its own, so that each starts from nothing).

#include <benchmark/benchmark.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/AppRoot.hpp"
#include "app/ArtSetup.hpp"
#include "app/LoadingClip.hpp"
#include "bench/page/bench_pages.hpp"
#include "localserver/HttpFront.hpp"
#include "localserver/Server.hpp"
#include "page/export/ExportPicture.hpp"
#include "page/render/PageDraw.hpp"
#include "platform/ads/Ads.hpp"
#include "platform/art/Library.hpp"
#include "platform/desktop/DesktopShell.hpp"
#include "platform/device/Device.hpp"
#include "platform/headless/Headless.hpp"
#include "platform/http/Client.hpp"
#include "platform/http/InProcessTransport.hpp"
#include "platform/loop/Clock.hpp"
#include "platform/photos/PhotoLibrary.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/sound/Sounds.hpp"
#include "platform/store/ProtectedStorage.hpp"
#include "platform/store/Record.hpp"

namespace framelo {
namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// The stand-in server with one account; the phone holds its key, so a start goes straight in.
struct Server {
    localserver::Server core;
    std::string key;
    Server() {
        const auto made = core.handle("/Framelo/Make_id", {{"un", "벤치작가"}, {"fc", ""}});
        key = nlohmann::json::parse(made.body, nullptr, false).value("mykey", "");
    }
};

Server& server() {
    static Server s;
    return s;
}

std::string dataDir() {
    static const std::string dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("framelo-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d.string();
    }();
    return dir;
}

// One phone's services around a stage.
struct Phone {
    fl::Settings settings;
    fl::http::Client http;
    fl::store::Record record;
    fl::store::ProtectedStorage keys;
    fl::sound::RecordingSounds sound;
    fl::ads::AdNetwork ads;
    fl::photos::PhotoLibrary photos;
    fl::device::Device device{[](const std::vector<std::string>&) { return true; }};
    fl::ManualClock clock;
    std::shared_ptr<AppRoot> root;

    static fl::Settings settingsOf() {
        fl::Settings s;
        s.serverBase = "http://in-process";
        s.dataDir = dataDir();
        s.photoDir = dataDir() + "/photos";
        return s;
    }
    explicit Phone(fl::MainLoop& loop)
        : settings(settingsOf()),
          http(settings.serverBase, std::make_unique<fl::http::InProcessTransport>(fl::http::serve(server().core))),
          record(settings.dataDir, "bench-record"),
          keys(settings.dataDir, "bench.key"),
          ads(settings, nullptr),
          photos(settings, nullptr) {
        keys.write(server().key);
        loop.addPump([this] {
            http.poll();
            ads.poll();
            photos.poll();
        });
    }
    ~Phone() {
        if (root) root->removeFromParent();
    }
    void start(fl::Stage& stage) {
        root = fl::create<AppRoot>(AppServices{settings, stage, http, record, keys, sound, ads, photos, device, clock});
        stage.root().addChild(root);
    }
    // One pass of the loop at a time until the main menu, the loading clip moved to its last
    // frame as soon as it plays.
    template <class Pass>
    bool runToMainMenu(Pass pass) {
        const auto end = Clock::now() + std::chrono::seconds(20);
        for (int i = 0; i < 100000 && root->gameMenuNum != 1 && Clock::now() < end; ++i) {
            auto loading = root->mc_loading();
            if (loading && loading->isPlaying() && loading->currentFrame() < LoadingClip::kLastFrame - 1)
                loading->gotoAndPlay(LoadingClip::kLastFrame - 1);
            pass();
        }
        return root->gameMenuNum == 1;
    }
};

// The art as a start loads it: the painters are registered once, the files read anew.
void loadArtAgain() {
    loadAppArt(appArtDir(), /*strict=*/false);
    fl::art::Library::instance().clear();
    fl::art::Library::instance().loadDirectory(appArtDir());
}

// Every family item painted, as the art load did before items were painted on first use.
void paintEveryItem() {
    fl::art::Library& lib = fl::art::Library::instance();
    for (const std::string& name : lib.names())
        for (const fl::art::Placement& p : lib.find(name)->placements)
            if (p.painted) p.picture();
}

void BM_StartupToMainMenu(benchmark::State& state) {
    const bool eager = state.range(0) != 0;
    double artMs = 0;
    bool reached = true;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        loadArtAgain();
        if (eager) paintEveryItem();
        artMs += msSince(t0);
        fl::Headless app;
        Phone phone(app.loop());
        phone.start(app.stage());
        reached = phone.runToMainMenu([&] { app.tick(); }) && reached;
        state.PauseTiming();
        phone.root->removeFromParent();
        phone.root.reset();
        state.ResumeTiming();
    }
    if (!reached) state.SkipWithError("the main menu was not reached");
    state.counters["art_load_ms"] = artMs / static_cast<double>(state.iterations());
    state.SetLabel(eager ? "every item painted at load" : "items painted on first use");
}
BENCHMARK(BM_StartupToMainMenu)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One frame of the main menu idling (its clips animating), ticked and drawn, after the animation
// has played for the given frames; counts the kept pictures made per frame from then on. The
// menu's loops (a 30-frame idle, 72-frame blinks inside it, a 40-frame pulse) come back to the
// same looks together only after some thousands of frames: 240 frames (8 s) show the pictures
// still being met for the first time, 4000 (2 min 13 s) the whole animation played once.
void BM_MainMenuAnimatedFrame(benchmark::State& state) {
    loadAppArt(appArtDir(), /*strict=*/false);
    fl::Headless app;
    Phone phone(app.loop());
    phone.start(app.stage());
    if (!phone.runToMainMenu([&] { app.tick(); })) {
        state.SkipWithError("the main menu was not reached");
        return;
    }
    fl::Bitmap frame(480, 800, true);
    for (int i = 0; i < state.range(0); ++i) {
        app.tick();
        fl::render::drawStage(app.stage(), frame);
    }
    const std::uint64_t made = fl::render::keptPictures().made;
    for (auto _ : state) {
        app.tick();
        fl::render::drawStage(app.stage(), frame);
        benchmark::DoNotOptimize(frame.data());
    }
    state.counters["new_pictures_per_frame"] =
        static_cast<double>(fl::render::keptPictures().made - made) / static_cast<double>(state.iterations());
    state.counters["kept_MB"] = static_cast<double>(fl::render::keptPictures().bytes) / (1 << 20);
}
BENCHMARK(BM_MainMenuAnimatedFrame)->Arg(240)->Arg(4000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A field of /proc/<process>/status, in kB; -1 when there is none.
long statusKb(const char* field, const std::string& process = "self") {
    std::ifstream status("/proc/" + process + "/status");
    const std::string key = std::string(field) + ":";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(key.size()));
    return -1;
}

struct Resident {
    double idleMb = -1, anonMb = -1, fileMb = -1, exportPeakAboveMb = -1, threads = -1;
};

// Run as a fresh process (see main): the desktop shell at the main menu for three seconds of
// frames, then a ten-page export of full pages from the editor's export clip.
Resident residentHere(fl::DesktopShell::Renderer renderer) {
    loadAppArt(appArtDir(), /*strict=*/false);
    fl::Stage stage;
    stage.setBackground(fl::art::Color::rgb(0xFFF6E5));
    fl::MainLoop loop(stage);
    fl::DesktopShell::Options options;
    options.renderer = renderer;
    fl::DesktopShell shell(stage, loop, options);
    Resident r;
    std::string error;
    if (!shell.open(&error)) {
        std::fprintf(stderr, "no window: %s\n", error.c_str());
        return r;
    }
    Phone phone(loop);
    phone.start(stage);
    if (!phone.runToMainMenu([&] { shell.pass(5); })) return r;
    // Three seconds at the main menu, as the shell runs it.
    for (const auto end = Clock::now() + std::chrono::seconds(3); Clock::now() < end;) shell.pass(5);
    r.idleMb = static_cast<double>(statusKb("VmRSS")) / 1024;
    r.anonMb = static_cast<double>(statusKb("RssAnon")) / 1024;
    r.fileMb = static_cast<double>(statusKb("RssFile") + statusKb("RssShmem")) / 1024;
    r.threads = static_cast<double>(statusKb("Threads"));

    auto pages = pagesOf(kFull);
    auto clip = phone.root->mc_drawclip();
    PageDrawChoices choices;
    for (int p = 1; p <= PageModel::kPages; ++p) pageDraw(*clip->page(p), pages->tempFramelo[p], choices);
    std::ofstream("/proc/self/clear_refs") << "5";
    const long before = statusKb("VmHWM");
    exportPagesSet(*clip, PageModel::kPages,
                   [&](int p) -> const std::vector<std::string>& { return pages->tempFramelo[p].DepthInfo; });
    const std::string line = "베스트 작가 : 김작가";
    fl::Bitmap picture = exportCapture(*clip, PageModel::kPages, &line);
    const std::vector<unsigned char> png = fl::render::encodePng(picture);
    picture = fl::Bitmap();
    const std::string handed(png.begin(), png.end());
    benchmark::DoNotOptimize(handed.data());
    r.exportPeakAboveMb = static_cast<double>(statusKb("VmHWM") - before) / 1024;
    return r;
}

constexpr const char* kResidentFlag = "--resident-child";

// A forked child would start with whatever the benchmarks before it left in this process, so
// each variant runs in this program started anew, handing its figures back through a pipe.
void BM_DesktopIdleResident(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    const std::string variant = std::to_string(state.range(0));
    Resident r;
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) break;
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            if (dup2(fds[1], STDOUT_FILENO) < 0) _exit(1);
            execl("/proc/self/exe", "app_bench", kResidentFlag, variant.c_str(), static_cast<char*>(nullptr));
            _exit(1);
        }
        close(fds[1]);
        Resident got;
        if (read(fds[0], &got, sizeof got) == static_cast<ssize_t>(sizeof got)) r = got;
        close(fds[0]);
        waitpid(child, nullptr, 0);
    }
    if (r.idleMb < 0) state.SkipWithError("the shell did not reach the main menu");
    state.counters["idle_resident_MB"] = r.idleMb;
    state.counters["idle_anon_MB"] = r.anonMb;
    state.counters["idle_file_MB"] = r.fileMb;
    state.counters["threads"] = r.threads;
    state.counters["export_peak_above_idle_MB"] = r.exportPeakAboveMb;
    state.SetLabel(state.range(0) ? "hardware renderer" : "software renderer");
}
BENCHMARK(BM_DesktopIdleResident)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);


// The app itself as the run command starts it for a writer who has an account: its own window,
// sounds and HTTP to the stand-in server (served here on loopback), idle at the main menu once
// its requests have been answered and three quiet seconds have passed.
void BM_AppIdleResident(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    namespace fs = std::filesystem;
    const fs::path home = fs::path(dataDir()) / "app-home";
    fs::remove_all(home);
    fs::create_directories(home / "data" / "framelo");
    std::mutex m;
    int requests = 0;
    bool loaded = false;  // the account's data went out: the main menu follows the loading clip
    Clock::time_point lastRequest = Clock::now();
    localserver::Options options;
    options.log = [&](const std::string& line) {
        std::lock_guard lock(m);
        ++requests;
        loaded = loaded || line.rfind("/Framelo/Load_Data ", 0) == 0;
        lastRequest = Clock::now();
    };
    localserver::Server core(options);
    localserver::HttpFront front(core);
    if (!front.start(0)) {
        state.SkipWithError("the stand-in server could not bind a port");
        return;
    }
    const auto made = core.handle("/Framelo/Make_id", {{"un", "벤치작가"}, {"fc", ""}});
    fl::store::ProtectedStorage((home / "data" / "framelo").string(), "account.key")
        .write(nlohmann::json::parse(made.body, nullptr, false).value("mykey", ""));
    const std::string base = "http://127.0.0.1:" + std::to_string(front.port());
    {
        std::lock_guard lock(m);
        requests = 0;  // the account made above is not the app's
    }
    // The app's environment is made here: the server's thread runs, so the forked child does
    // no more than the calls that are safe there before it runs the app.
    const std::vector<std::pair<std::string, std::string>> own = {{"HOME", home.string()},
                                                                   {"XDG_DATA_HOME", (home / "data").string()},
                                                                   {"XDG_PICTURES_DIR", (home / "pictures").string()},
                                                                   {"FRAMELO_SERVER_BASE", base}};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const auto& [name, value] : own) replaced = replaced || entry.rfind(name + "=", 0) == 0;
        if (!replaced) env.push_back(entry);
    }
    for (const auto& [name, value] : own) env.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char app[] = "framelo";
    char* argv[] = {app, nullptr};
    double idleMb = -1, anonMb = -1, fileMb = -1, threads = -1;
    for (auto _ : state) {
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            const int quiet = open("/dev/null", O_WRONLY);
            if (quiet >= 0) dup2(quiet, STDOUT_FILENO), dup2(quiet, STDERR_FILENO);
            execve(FRAMELO_APP_BINARY, argv, envp.data());
            _exit(127);
        }
        const auto end = Clock::now() + std::chrono::seconds(30);
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (waitpid(child, nullptr, WNOHANG) == child) break;
            std::lock_guard lock(m);
            if ((loaded && Clock::now() - lastRequest > std::chrono::seconds(3)) || Clock::now() > end) {
                const std::string process = std::to_string(child);
                idleMb = static_cast<double>(statusKb("VmRSS", process)) / 1024;
                anonMb = static_cast<double>(statusKb("RssAnon", process)) / 1024;
                fileMb = static_cast<double>(statusKb("RssFile", process) + statusKb("RssShmem", process)) / 1024;
                threads = static_cast<double>(statusKb("Threads", process));
                break;
            }
        }
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    front.stop();
    if (idleMb < 0 || !loaded) state.SkipWithError("the app did not load its account from the server");
    state.counters["idle_resident_MB"] = idleMb;
    state.counters["idle_anon_MB"] = anonMb;
    state.counters["idle_file_MB"] = fileMb;
    state.counters["threads"] = threads;
    state.counters["requests"] = requests;
}
BENCHMARK(BM_AppIdleResident)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace framelo

int main(int argc, char** argv) {
    int rc = 0;
    if (argc == 3 && std::string(argv[1]) == framelo::kResidentFlag) {
        const auto renderer =
            std::string(argv[2]) == "1" ? fl::DesktopShell::Renderer::Hardware : fl::DesktopShell::Renderer::Software;
        const framelo::Resident r = framelo::residentHere(renderer);
        std::fflush(nullptr);
        rc = write(STDOUT_FILENO, &r, sizeof r) == static_cast<ssize_t>(sizeof r) ? 0 : 1;
    } else {
        benchmark::Initialize(&argc, argv);
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    std::error_code ec;
    std::filesystem::remove_all(framelo::dataDir(), ec);
    return rc;
}
