#pragma once
// The art library: every symbol by class name, loaded once at start from assets/art/.
// Labels and names are looked up in memory only; nothing here ever becomes a path.

#include <functional>
#include <optional>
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

// Thrown for an art document that cannot be read: the message names the file and the place.
class ArtFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A symbol read from an art document, with the file and place it came from.
struct LoadedSymbol {
    Symbol symbol;
    std::string where;
};

class Library {
public:
    // The one library of the process. Tests and the app load it once.
    static Library& instance();

    // Strict (every test): a missing symbol, label or child throws MissingArt.
    // Lenient (the app): the empty picture stands in and nothing is thrown.
    void setStrict(bool strict) { strict_ = strict; }
    bool strict() const { return strict_; }

    // Loads every *.json under dir (symbols and family descriptions), in sorted order. Throws
    // ArtFormatError on a malformed file or a symbol defined twice; then nothing is added.
    void loadDirectory(const std::string& dir);
    // Loads one art document from text; `origin` names it in errors.
    void loadText(const std::string& json, const std::string& origin);

    void add(Symbol symbol);  // replaces a symbol of the same name (code-made art)
    const Symbol* find(const std::string& name) const;
    // The symbol, or in lenient mode an empty one-frame symbol; throws MissingArt when strict.
    const Symbol& get(const std::string& name) const;
    std::vector<std::string> names() const;

    // Reports a missing label or child found by the display list: throws when strict.
    void missing(const std::string& what) const;
    // The frame of a label; a missing one is reported and, when lenient, gives nothing, so the
    // caller shows the empty picture.
    std::optional<int> labelFrame(const Symbol& symbol, const std::string& label) const;

    void clear();

private:
    void commit(std::vector<LoadedSymbol> loaded);

    std::unordered_map<std::string, Symbol> symbols_;
    std::unordered_map<std::string, std::string> origins_;  // where each loaded symbol came from
    bool strict_ = false;
};

// A painter draws one item picture of a family from its description.
struct PaintRequest {
    std::string family;   // the family's name
    std::string label;    // the frame label the picture answers to, e.g. "b3_12"
    int index = 0;        // position of the item in the family, from 1
    std::vector<int> numbers;  // the label's numbers, e.g. {3, 12}
    const void* params = nullptr;  // the family description's "params" (an nlohmann::json);
                                   // read it with paramsOf() (Params.hpp), valid during the call
};

using Painter = std::function<Graphic(const PaintRequest&)>;

// Painters are registered by name before the art loads.
// Registering a name again replaces its painter.
void registerPainter(const std::string& name, Painter painter);
const Painter* findPainter(const std::string& name);

}  // namespace fl::art
