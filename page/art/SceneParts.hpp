#pragma once
// The scene painters by kind, and the pieces the kinds share.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "page/art/SceneDraw.hpp"
#include "platform/art/Library.hpp"

namespace framelo::scene {

using fl::art::PaintRequest;

Graphic paintBackground(const PaintRequest& request);
Graphic paintWeather(const PaintRequest& request);
Graphic paintPet(const PaintRequest& request);
Graphic paintEffect(const PaintRequest& request);
Graphic paintBalloon(const PaintRequest& request);
Graphic paintLettering(const PaintRequest& request);

// A theme's picture n (from 1), 480 × 480 from the top-left corner.
using Scene = void (*)(Canvas&, int n);
void homeScene(Canvas& c, int n);
void schoolScene(Canvas& c, int n);
void shopScene(Canvas& c, int n);
void kitchenScene(Canvas& c, int n);
void officeScene(Canvas& c, int n);
void stationScene(Canvas& c, int n);
void hospitalScene(Canvas& c, int n);
void streetScene(Canvas& c, int n);
void parkScene(Canvas& c, int n);
void beachScene(Canvas& c, int n);
void skyScene(Canvas& c, int n);
void nightCityScene(Canvas& c, int n);
void forestScene(Canvas& c, int n);
void playgroundScene(Canvas& c, int n);
void comicScene(Canvas& c, int n);
// The background of full set k (1 to 12); the indoor ones (wizard, student, chef).
void fullSetScene(Canvas& c, int k);
void fullSetIndoor(Canvas& c, int k);

// A picture drawn the other way round, about the page's middle.
void mirrorPage(Graphic& g);

// The full sets' themes, shared by their background, pet and effect.
int fullSetNumber(int id);  // 1001..1012 or 10001001..10001012 to 1..12; 0 otherwise

// A pet's or effect's entry in its group's list `key`, found from its code: 100 × category + n
// takes entry n, a full set's code entry k of its set.
const nlohmann::json& codedEntry(const PaintRequest& request, const char* key);

}  // namespace framelo::scene
