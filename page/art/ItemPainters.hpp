#pragma once
// The painters of the page's item pictures. Register them before the art library loads
// assets/art/, whose family descriptions name them.

namespace framelo {

// Characters: bodies and every part family (assets/art/items_char.json).
void registerCharacterPainters();
// Backgrounds, weather, pets, effects, speech balloons and image texts (items_scene.json).
void registerScenePainters();

}  // namespace framelo
