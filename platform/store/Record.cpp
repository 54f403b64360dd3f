#include "platform/store/Record.hpp"

#include <cerrno>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/store/AtomicFile.hpp"

namespace fl::store {
namespace {

// Walks the pairs of a top-level JSON object one by one, stopping at the first fault.
class TopLevelScan {
public:
    explicit TopLevelScan(const std::string& text) : t_(text) {}

    bool open() {
        skipSpace();
        if (i_ >= t_.size() || t_[i_] != '{') return false;
        ++i_;
        skipSpace();
        if (i_ < t_.size() && t_[i_] == '}') {
            ++i_;
            empty_ = true;
        }
        return true;
    }

    // The next pair; `closed` tells that it was the last one. False at the end or a fault.
    bool next(std::string& key, Record::Value& value, bool& closed) {
        if (empty_ || done_) {
            closed = true;
            return false;
        }
        skipSpace();
        size_t keyStart = i_;
        if (!skipString()) return fail();
        Record::Value k = Record::Value::parse(t_.substr(keyStart, i_ - keyStart), nullptr, false);
        if (!k.is_string()) return fail();
        skipSpace();
        if (i_ >= t_.size() || t_[i_] != ':') return fail();
        ++i_;
        skipSpace();
        size_t valueStart = i_;
        if (!skipValue()) return fail();
        size_t valueEnd = i_;
        skipSpace();
        if (i_ >= t_.size() || (t_[i_] != ',' && t_[i_] != '}')) return fail();
        const bool last = t_[i_] == '}';
        ++i_;
        // A damaged last value leaves the record open: the file is partial, not whole.
        value = Record::Value::parse(t_.substr(valueStart, valueEnd - valueStart), nullptr, false);
        if (value.is_discarded()) return fail();
        closed = last;
        key = k.get<std::string>();
        done_ = closed;
        return true;
    }

    bool atEnd() {
        skipSpace();
        return i_ == t_.size();
    }

private:
    bool fail() {
        done_ = true;
        return false;
    }
    void skipSpace() {
        while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\n' || t_[i_] == '\r')) ++i_;
    }
    bool skipString() {
        if (i_ >= t_.size() || t_[i_] != '"') return false;
        for (++i_; i_ < t_.size(); ++i_) {
            if (t_[i_] == '\\') {
                ++i_;
            } else if (t_[i_] == '"') {
                ++i_;
                return true;
            }
        }
        return false;
    }
    // One value, its nesting balanced; its content is checked by the JSON parser afterwards.
    bool skipValue() {
        if (i_ >= t_.size()) return false;
        if (t_[i_] == '"') return skipString();
        if (t_[i_] == '[' || t_[i_] == '{') {
            std::string stack;
            while (i_ < t_.size()) {
                char c = t_[i_];
                if (c == '"') {
                    if (!skipString()) return false;
                    continue;
                }
                if (c == '[' || c == '{') stack += c == '[' ? ']' : '}';
                if (c == ']' || c == '}') {
                    if (stack.empty() || stack.back() != c) return false;
                    stack.pop_back();
                    if (stack.empty()) {
                        ++i_;
                        return true;
                    }
                }
                ++i_;
            }
            return false;
        }
        // A NUL ends the token too: the JSON parser would stop at it and take "1<NUL>x" for 1.
        size_t start = i_;
        while (i_ < t_.size() && t_[i_] != ',' && t_[i_] != '}' && t_[i_] != ']' && t_[i_] != ' ' &&
               t_[i_] != '\t' && t_[i_] != '\n' && t_[i_] != '\r' && t_[i_] != '\0')
            ++i_;
        return i_ > start;
    }

    const std::string& t_;
    size_t i_ = 0;
    bool empty_ = false;
    bool done_ = false;
};

}  // namespace

Record::Record(std::string dir, std::string name) : dir_(std::move(dir)) {
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        throw std::invalid_argument("record name must be a plain file name");
    path_ = dir_ + "/" + name + ".json";
}

Record::Loaded Record::load() {
    Loaded out;
    values_ = Value::object();
    removeLeftovers(path_);
    std::string text;
    if (!readWholeFile(path_, text)) {
        out.state = (errno == ENOENT) ? Loaded::State::Missing : Loaded::State::Unreadable;
        return out;
    }

    // Keep every top-level pair read whole, so a file cut short still gives its start. A pair
    // counts once the ',' or '}' after it has been read: a cut-off "15" must not load as "1".
    TopLevelScan scan(text);
    if (!scan.open()) {
        out.state = text.empty() ? Loaded::State::Partial : Loaded::State::Unreadable;
        return out;
    }
    std::string key;
    Value value;
    bool closed = false;
    while (scan.next(key, value, closed)) {
        if (!values_.contains(key)) out.keys.push_back(key);
        values_[key] = std::move(value);
        if (closed) break;
    }
    out.state = closed && scan.atEnd() ? Loaded::State::Whole : Loaded::State::Partial;
    return out;
}

const Record::Value* Record::find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &*it;
}

std::optional<Record::Value> Record::get(const std::string& key) const {
    const Value* v = find(key);
    return v ? std::optional<Value>(*v) : std::nullopt;
}

std::optional<double> Record::number(const std::string& key) const {
    const Value* v = find(key);
    if (!v || !v->is_number()) return std::nullopt;
    return v->get<double>();
}

std::optional<std::string> Record::text(const std::string& key) const {
    const Value* v = find(key);
    if (!v || !v->is_string()) return std::nullopt;
    return v->get<std::string>();
}

std::optional<std::vector<std::string>> Record::texts(const std::string& key) const {
    const Value* v = find(key);
    if (!v || !v->is_array()) return std::nullopt;
    std::vector<std::string> out;
    for (const auto& e : *v) {
        if (!e.is_string()) return std::nullopt;
        out.push_back(e.get<std::string>());
    }
    return out;
}

void Record::setNumber(const std::string& key, double value) {
    if (std::isfinite(value) && std::floor(value) == value && std::fabs(value) < 9.0e15)
        values_[key] = static_cast<long long>(value);
    else if (std::isfinite(value))
        values_[key] = value;
    else
        values_[key] = 0;  // JSON has no infinities; a counter never needs one
}

void Record::setText(const std::string& key, std::string value) { values_[key] = std::move(value); }

void Record::setTexts(const std::string& key, std::vector<std::string> value) {
    values_[key] = Value(std::move(value));
}

bool Record::flush() {
    if (!makeFolders(dir_, 0700)) return false;
    std::string text;
    try {
        // Invalid UTF-8 in a text is replaced rather than lost with the whole record.
        text = values_.dump(1, ' ', false, Value::error_handler_t::replace);
    } catch (const std::exception&) {
        return false;
    }
    text += '\n';
    return writeFileAtomic(path_, text, 0644) == 0;
}

}  // namespace fl::store
