#pragma once
// The local record: a named key-value record kept as one JSON object in one file.
// Setters change memory only; flush() writes the whole record out safely.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fl::store {

class Record {
public:
    using Value = nlohmann::json;

    // The record lives in <dir>/<name>.json; name is a plain file name.
    Record(std::string dir, std::string name);

    struct Loaded {
        enum class State {
            Missing,     // no file: a first run
            Whole,       // the file read to its end
            Partial,     // the file broke off or went bad; `keys` holds what came before
            Unreadable,  // the file exists but could not be opened or held no object at all
        };
        State state = State::Missing;
        std::vector<std::string> keys;  // the keys read, in the file's order
    };
    // Replaces what memory holds with what the file gives; never throws for a bad file.
    Loaded load();

    bool empty() const { return values_.empty(); }
    bool has(const std::string& key) const { return values_.contains(key); }
    const Value* find(const std::string& key) const;
    // Typed reads: nullopt when the key is missing or holds another type.
    std::optional<double> number(const std::string& key) const;
    std::optional<std::string> text(const std::string& key) const;
    std::optional<std::vector<std::string>> texts(const std::string& key) const;

    std::optional<Value> get(const std::string& key) const;
    void set(const std::string& key, Value value) { values_[key] = std::move(value); }
    void setNumber(const std::string& key, double value);  // whole numbers are kept whole
    void setText(const std::string& key, std::string value);
    void setTexts(const std::string& key, std::vector<std::string> value);
    void erase(const std::string& key) { values_.erase(key); }
    void clear() { values_ = Value::object(); }

    // Writes the whole record: temporary file, sync, rename, folder sync. False on failure.
    bool flush();

    const std::string& path() const { return path_; }
    const Value& values() const { return values_; }

private:
    std::string dir_;
    std::string path_;
    Value values_ = Value::object();
};

}  // namespace fl::store
