#include "platform/store/Record.hpp"

#include <cerrno>
#include <cmath>
#include <stdexcept>

#include "platform/store/AtomicFile.hpp"

namespace fl::store {

Record::Record(std::string dir, std::string name) : dir_(std::move(dir)) {
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        throw std::invalid_argument("record name must be a plain file name");
    path_ = dir_ + "/" + name + ".json";
}

Record::Loaded Record::load() {
    Loaded out;
    values_ = Value::object();
    std::string text;
    if (!readWholeFile(path_, text)) {
        out.state = (errno == ENOENT) ? Loaded::State::Missing : Loaded::State::Unreadable;
        return out;
    }

    // Keep every top-level pair that was read whole, so a file cut short still gives its start.
    bool isObject = false;
    std::string key;
    bool haveKey = false;
    Value::parser_callback_t keep = [&](int depth, Value::parse_event_t event, Value& parsed) {
        using E = Value::parse_event_t;
        if (depth == 0 && event == E::object_start) isObject = true;
        if (depth != 1 || !isObject) return true;
        if (event == E::key) {
            key = parsed.get<std::string>();
            haveKey = true;
        } else if (haveKey && (event == E::value || event == E::object_end || event == E::array_end)) {
            if (!values_.contains(key)) out.keys.push_back(key);
            values_[key] = parsed;
            haveKey = false;
        }
        return true;
    };
    Value whole = Value::parse(text, keep, /*allow_exceptions=*/false);

    if (!isObject) {
        values_ = Value::object();
        out.keys.clear();
        out.state = text.empty() ? Loaded::State::Partial : Loaded::State::Unreadable;
        return out;
    }
    out.state = whole.is_discarded() ? Loaded::State::Partial : Loaded::State::Whole;
    return out;
}

const Record::Value* Record::find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &*it;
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
