/*
 * Keeps every symbol in one in-memory map by name and holds pictures that are painted on first
 * use. Both load calls turn text into LoadedSymbol lists through parseDocument and hand them to
 * commit, which checks the whole batch before it changes a map; add skips those checks and
 * replaces. Lookups that fail go through missing, which throws only in strict mode, so the lenient
 * answer follows that call. Painters live in a separate registry, and a PaintedPicture keeps its
 * result or its failure in a State behind a shared pointer.
 */
#include "platform/art/Library.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/art/Format.hpp"

namespace fl::art {

namespace {

// Built on first use, so a painter can be registered from another file's static initialiser,
// whatever order those run in.
std::unordered_map<std::string, Painter>& painters() {
    static std::unordered_map<std::string, Painter> registry;
    return registry;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ArtFormatError(path.string() + ": cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file passes: inserting no characters sets failbit on text, not badbit on in, so the
    // result is an empty string.
    if (in.bad()) throw ArtFormatError(path.string() + ": cannot be read");
    return text.str();
}

}  // namespace

Library& Library::instance() {
    static Library library;
    return library;
}

void Library::loadDirectory(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) throw ArtFormatError(dir + ": no such folder of art");
    std::vector<fs::path> files;
    fs::recursive_directory_iterator it(dir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".json" && it->is_regular_file(ec)) files.push_back(it->path());
    }
    if (ec) throw ArtFormatError(dir + ": cannot be listed: " + ec.message());
    // Sorted by the path below dir, so every machine loads in the same order.
    std::sort(files.begin(), files.end(), [&](const fs::path& a, const fs::path& b) {
        return a.lexically_relative(dir).generic_string() < b.lexically_relative(dir).generic_string();
    });
    // Gathers all files before the single commit, so a malformed last file leaves the library as
    // it was and a name repeated across two files is caught like one repeated within a file.
    std::vector<LoadedSymbol> all;
    for (const fs::path& file : files) {
        std::vector<LoadedSymbol> loaded = parseDocument(readFile(file), file.string());
        for (LoadedSymbol& s : loaded) all.push_back(std::move(s));
    }
    commit(std::move(all));
}

void Library::loadText(const std::string& json, const std::string& origin) {
    commit(parseDocument(json, origin));
}

void Library::commit(std::vector<LoadedSymbol> loaded) {
    // Check everything first, so a failed load adds nothing.
    std::unordered_map<std::string, const std::string*> incoming;
    // incoming points at the where strings inside loaded, so loaded must not change until this
    // loop is done.
    for (const LoadedSymbol& s : loaded) {
        const std::string& name = s.symbol.name;
        const std::string* earlier = nullptr;
        if (auto it = incoming.find(name); it != incoming.end()) earlier = it->second;
        else if (auto o = origins_.find(name); o != origins_.end()) earlier = &o->second;
        if (earlier) throw ArtFormatError(s.where + ": the symbol \"" + name + "\" is already defined at " + *earlier);
        // A symbol without an entry in origins_ can only have come from add, which erases that
        // entry.
        if (symbols_.count(name)) throw ArtFormatError(s.where + ": the symbol \"" + name + "\" is already defined by code");
        incoming[name] = &s.where;
    }
    for (LoadedSymbol& s : loaded) {
        origins_[s.symbol.name] = s.where;
        symbols_[s.symbol.name] = std::move(s.symbol);
    }
}

void Library::add(Symbol symbol) {
    std::string name = symbol.name;
    // Forgets the file a replaced symbol came from, so a later load of the same name is reported
    // as defined by code.
    origins_.erase(name);
    symbols_[name] = std::move(symbol);
}

// The pointer stays good while other symbols are added, because unordered_map does not move its
// elements; clear ends it.
const Symbol* Library::find(const std::string& name) const {
    auto it = symbols_.find(name);
    return it == symbols_.end() ? nullptr : &it->second;
}

const Symbol& Library::get(const std::string& name) const {
    if (const Symbol* s = find(name)) return *s;
    // Throws when strict; otherwise control goes on to one shared empty symbol, so the returned
    // reference outlives the call.
    missing("symbol \"" + name + "\"");
    static const Symbol empty{};
    return empty;
}

std::vector<std::string> Library::names() const {
    std::vector<std::string> out;
    out.reserve(symbols_.size());
    for (const auto& [name, _] : symbols_) out.push_back(name);
    // The hash map has no fixed order; sorting keeps lists and reports built from the names
    // repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

void Library::missing(const std::string& what) const {
    if (strict_) throw MissingArt("missing art: " + what);
}

std::optional<int> Library::labelFrame(const Symbol& symbol, const std::string& label) const {
    if (auto frame = symbol.frameOf(label)) return frame;
    missing("label \"" + label + "\" of \"" + symbol.name + "\"");
    return std::nullopt;
}

void Library::clear() {
    symbols_.clear();
    origins_.clear();
}

// At first only paint and what are set. A filled graphic means the painting succeeded, a non-empty
// error that it failed.
struct PaintedPicture::State {
    std::function<Graphic()> paint;
    std::string what;
    std::optional<Graphic> graphic;
    std::string error;
    bool reported = false;
};

PaintedPicture::PaintedPicture(std::function<Graphic()> paint, std::string what)
    : state_(std::make_shared<State>(State{std::move(paint), std::move(what), std::nullopt, {}, false})) {}

bool PaintedPicture::painted() const { return state_ && state_->graphic; }

const Graphic& PaintedPicture::get() const {
    static const Graphic none{};
    if (!state_) return none;
    State& s = *state_;
    if (s.graphic) return *s.graphic;
    // A stored error skips the painter, so later calls throw the same message again without
    // repeating the work.
    if (s.error.empty()) {
        try {
            s.graphic = s.paint();
            s.paint = nullptr;  // lets go of the params
            return *s.graphic;
        } catch (const std::exception& e) {
            s.error = s.what + ": " + e.what();
        } catch (...) {
            s.error = s.what;
        }
    }
    throw ArtFormatError(s.error);
}

// Answers true once for a State, after get has failed; it never paints, so before any get it
// answers false.
bool PaintedPicture::firstFailure() const {
    if (!state_ || state_->error.empty() || state_->reported) return false;
    state_->reported = true;
    return true;
}

// Two pictures without a State are equal, and one with a State never equals one without. The same
// State needs no painting; otherwise both sides are painted to compare them, so this can throw
// ArtFormatError.
bool PaintedPicture::operator==(const PaintedPicture& o) const {
    if (!state_ || !o.state_) return !state_ == !o.state_;
    return state_ == o.state_ || get() == o.get();
}

void registerPainter(const std::string& name, Painter painter) { painters()[name] = std::move(painter); }

// Entries are never removed, so the pointer stays valid; registering the name again changes the
// painter it points at.
const Painter* findPainter(const std::string& name) {
    auto it = painters().find(name);
    return it == painters().end() ? nullptr : &it->second;
}

}  // namespace fl::art
