#pragma once
// The art library: every symbol by class name, loaded once at start from assets/art/.
// Labels and names are looked up in memory only; nothing here ever becomes a path.

#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/art/ArtTypes.hpp"

namespace fl::art {

// Thrown in strict mode for a missing symbol, label or child.
class MissingArt : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Library {
public:
    // The one library of the process. Tests and the app load it once.
    static Library& instance();

    // Strict (every test): a missing symbol, label or child throws MissingArt.
    // Lenient (the app): the empty picture stands in and nothing is thrown.
    void setStrict(bool strict) { strict_ = strict; }
    bool strict() const { return strict_; }

    // Loads every *.json under dir (symbols and family descriptions). Throws on a malformed file.
    void loadDirectory(const std::string& dir);
    // Loads one art document from text; `origin` names it in errors.
    void loadText(const std::string& json, const std::string& origin);

    void add(Symbol symbol);  // replaces a symbol of the same name
    const Symbol* find(const std::string& name) const;
    // The symbol, or in lenient mode an empty one-frame symbol; throws MissingArt when strict.
    const Symbol& get(const std::string& name) const;
    std::vector<std::string> names() const;

    // Reports a missing label or child found by the display list: throws when strict.
    void missing(const std::string& what) const;

    void clear();

private:
    std::unordered_map<std::string, Symbol> symbols_;
    bool strict_ = false;
};

// A painter draws one item picture of a family from its description.
struct PaintRequest {
    std::string family;   // the family's name
    std::string label;    // the frame label the picture answers to, e.g. "b3_12"
    int index = 0;        // position of the item in the family, from 1
    std::vector<int> numbers;  // the label's numbers, e.g. {3, 12}
    const void* params = nullptr;  // the family description's "params" (an nlohmann::json)
};

using Painter = std::function<Graphic(const PaintRequest&)>;

// Painters are registered by name before the art loads.
void registerPainter(const std::string& name, Painter painter);
const Painter* findPainter(const std::string& name);

}  // namespace fl::art
