#pragma once
// The painters of the palettes' own art (assets/art/palette_kit.json): the tool icons, each a
// two-frame symbol. Register before the art library loads assets/art/.

namespace framelo {

void registerPalettePainters();

}  // namespace framelo
