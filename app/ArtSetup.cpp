/*
 * Registers the painters and stage classes, then reads the art files, with at most one completed
 * load per process.
 */
#include "app/ArtSetup.hpp"

#include "editor/palette/PaletteArt.hpp"
#include "page/art/ItemPainters.hpp"
#include "page/stage/StageClips.hpp"
#include "platform/art/Library.hpp"

namespace framelo {

void loadAppArt(const std::string& dir, bool strict) {
    auto& lib = fl::art::Library::instance();
    lib.setStrict(strict);
    static bool loaded = false;
    if (loaded) return;
    registerCharacterPainters();
    registerScenePainters();
    registerPalettePainters();
    registerStageClasses();
    lib.loadDirectory(dir);
    // Set last, so a load that throws leaves it false and the next call registers and loads again.
    loaded = true;
}

std::string appArtDir() { return std::string(FRAMELO_ASSET_DIR) + "/art"; }

}  // namespace framelo
