// The desktop app: the shell window, the phone's services with the default settings, and the
// root object on the stage, run by the main loop until the window closes.

#include <cstdio>
#include <exception>
#include <string>

#include "app/AppRoot.hpp"
#include "app/ArtSetup.hpp"
#include "platform/ads/Ads.hpp"
#include "platform/desktop/DesktopShell.hpp"
#include "platform/device/Device.hpp"
#include "platform/device/StageOverlay.hpp"
#include "platform/display/Stage.hpp"
#include "platform/http/Client.hpp"
#include "platform/http/CurlTransport.hpp"
#include "platform/loop/Clock.hpp"
#include "platform/loop/MainLoop.hpp"
#include "platform/photos/PhotoLibrary.hpp"
#include "platform/settings/Settings.hpp"
#include "platform/sound/Sounds.hpp"
#include "platform/store/ProtectedStorage.hpp"
#include "platform/store/Record.hpp"

int main() {
    const fl::Settings settings = fl::Settings::defaults();
    if (!fl::http::addressAllowed(settings.serverBase))
        std::fprintf(stderr, "framelo: the server address is refused (https only, or plain http on this machine): %s\n",
                     settings.serverBase.c_str());

    try {
        framelo::loadAppArt(framelo::appArtDir(), /*strict=*/false);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "framelo: the art cannot be loaded: %s\n", e.what());
        return 1;
    }

    fl::Stage stage;
    stage.setBackground(fl::art::Color::rgb(0xFFF6E5));
    fl::MainLoop loop(stage);
    fl::DesktopShell::Options window;
    window.band = static_cast<int>(fl::ads::kBannerHeight);
    fl::DesktopShell shell(stage, loop, window);
    stage.setBackDefault([&shell] { shell.quit(); });
    std::string error;
    if (!shell.open(&error)) {
        std::fprintf(stderr, "framelo: no window: %s\n", error.c_str());
        return 1;
    }

    fl::http::Client http(settings);
    fl::store::Record record(settings.dataDir, framelo::LocalRecord::recordName);
    fl::store::ProtectedStorage keys(settings.dataDir, "account.key");
    fl::sound::MixerSounds sound(settings.soundDir);
    // Adverts and the photo-permission dialog are drawn on a layer kept above the app; the
    // banner in the window's band above the app's screen.
    fl::overlay::StageOverlay overlay(stage);
    fl::overlay::StageOverlay bannerBand(*shell.band());
    fl::ads::AdNetwork ads(settings, &overlay);
    ads.setBannerHost(&bannerBand);
    ads.setFrameClock([&stage] { return stage.frameNumber(); });
    fl::photos::PhotoLibrary photos(settings, &overlay);
    fl::device::Device device(fl::device::spawnLauncher());
    fl::SystemClock clock;

    loop.addPump([&] {
        http.poll();
        ads.poll();
        photos.poll();
        device.poll();
        overlay.poll();
        if (device.exitRequested()) shell.quit();
    });

    auto root = fl::create<framelo::AppRoot>(
        framelo::AppServices{settings, stage, http, record, keys, sound, ads, photos, device, clock});
    stage.root().addChild(root);

    shell.run();

    // The record's setters only change it in memory; what they set reaches the disk here.
    record.flush();
    root->removeFromParent();
    return 0;
}
