#include "platform/art/Library.hpp"

#include <algorithm>

namespace fl::art {

Library& Library::instance() {
    static Library library;
    return library;
}

void Library::add(Symbol symbol) {
    std::string name = symbol.name;
    symbols_[name] = std::move(symbol);
}

const Symbol* Library::find(const std::string& name) const {
    auto it = symbols_.find(name);
    return it == symbols_.end() ? nullptr : &it->second;
}

const Symbol& Library::get(const std::string& name) const {
    if (const Symbol* s = find(name)) return *s;
    missing("symbol \"" + name + "\"");
    static const Symbol empty{};
    return empty;
}

std::vector<std::string> Library::names() const {
    std::vector<std::string> out;
    out.reserve(symbols_.size());
    for (const auto& [name, _] : symbols_) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

void Library::missing(const std::string& what) const {
    if (strict_) throw MissingArt("missing art: " + what);
}

void Library::clear() { symbols_.clear(); }

}  // namespace fl::art
