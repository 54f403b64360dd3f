/*
 * Checks names, child paths and labels against a Library and gathers what is missing as messages.
 * It looks symbols up with find, not get, so a miss does not throw even in strict mode.
 * missingLabels walks the path through resolveChild and adds label problems to the same list, and
 * requireLabels turns a non-empty list into one exception. unresolvedInstances takes no path and
 * scans the placements of the whole library.
 */
#include "platform/art/Verify.hpp"

#include <set>

namespace fl::art {

std::vector<const Symbol*> resolveChild(const Library& lib, const std::string& symbol,
                                        const std::string& childPath,
                                        std::vector<std::string>& problems) {
    const Symbol* root = lib.find(symbol);
    if (!root) {
        problems.push_back("no symbol \"" + symbol + "\"");
        return {};
    }
    // level holds the distinct symbols reached so far; each child name in the path replaces it
    // with the symbols one step down.
    std::vector<const Symbol*> level{root};
    std::string path = symbol;
    std::size_t start = 0;
    while (start < childPath.size()) {
        std::size_t end = childPath.find('/', start);
        if (end == std::string::npos) end = childPath.size();
        const std::string child = childPath.substr(start, end - start);
        start = end + 1;
        // Skips empty parts, so "/a//b/" is read as "a/b".
        if (child.empty()) continue;
        std::vector<const Symbol*> next;
        // Keeps a symbol reached through several parents or placements from being listed twice;
        // next itself keeps the order in which they were found.
        std::set<const Symbol*> seen;
        for (const Symbol* s : level) {
            bool found = false;
            for (const Placement& p : s->placements) {
                if (p.name != child || p.kind != Placement::Kind::Instance) continue;
                // Set before the lookup, so a placement of a missing symbol is reported once and
                // not also as a missing child.
                found = true;
                const Symbol* c = lib.find(p.symbol);
                if (!c) problems.push_back(path + "/" + child + ": no symbol \"" + p.symbol + "\"");
                else if (seen.insert(c).second) next.push_back(c);
            }
            if (!found) problems.push_back(path + ": no child \"" + child + "\" in \"" + s->name + "\"");
        }
        path += "/" + child;
        // If nothing resolved, level is now empty and the remaining names add no further problems.
        level = std::move(next);
    }
    return level;
}

std::vector<std::string> missingLabels(const Library& lib, const std::string& symbol,
                                       const std::string& childPath,
                                       const std::vector<std::string>& labels) {
    std::vector<std::string> problems;
    // Only symbols that were reached are asked for labels; a broken path shows up through the
    // problems resolveChild adds.
    for (const Symbol* s : resolveChild(lib, symbol, childPath, problems)) {
        for (const std::string& label : labels)
            if (!s->frameOf(label)) problems.push_back("\"" + s->name + "\" has no label \"" + label + "\"");
    }
    return problems;
}

void requireLabels(const Library& lib, const std::string& symbol, const std::string& childPath,
                   const std::vector<std::string>& labels) {
    const std::vector<std::string> problems = missingLabels(lib, symbol, childPath, labels);
    if (problems.empty()) return;
    std::string what = "missing art:";
    for (const std::string& p : problems) what += "\n  " + p;
    throw MissingArt(what);
}

std::vector<std::string> unresolvedInstances(const Library& lib) {
    std::vector<std::string> out;
    for (const std::string& name : lib.names()) {
        // find cannot return null here, as the name comes from the same library's names().
        for (const Placement& p : lib.find(name)->placements) {
            if (p.kind == Placement::Kind::Instance && !lib.find(p.symbol))
                out.push_back("\"" + name + "\" places " + (p.name.empty() ? "an instance" : "\"" + p.name + "\"") +
                              " of the missing symbol \"" + p.symbol + "\"");
        }
    }
    return out;
}

}  // namespace fl::art
