/*
 * Adapts the record file and the protected storage to the interface that the local record logic
 * works with. A read turns the stored value into JSON by way of its text, and a write picks a
 * typed setter by the JSON kind. Both stores are held by reference and must outlive this object.
 */
#include "app/RecordStore.hpp"

#include <algorithm>
#include <vector>

#include "platform/store/ProtectedStorage.hpp"
#include "platform/store/Record.hpp"

namespace framelo {

bool StoreRecordIO::empty() const { return record_.empty(); }

std::optional<nlohmann::json> StoreRecordIO::get(const std::string& key) const {
    const auto* v = record_.find(key);
    if (!v) return std::nullopt;
    return nlohmann::json::parse(v->dump());
}

void StoreRecordIO::set(const std::string& key, const nlohmann::json& value) {
    if (value.is_number()) {
        // Whole numbers are stored as doubles too, which keeps them exact up to 2 to the power 53.
        record_.setNumber(key, value.get<double>());
    } else if (value.is_string()) {
        record_.setText(key, value.get<std::string>());
    } else if (value.is_array() && std::all_of(value.begin(), value.end(), [](const auto& e) { return e.is_string(); })) {
        // An empty array also gets here, since all_of holds for no elements, and is stored as an
        // empty list.
        record_.setTexts(key, value.get<std::vector<std::string>>());
    }
}

void StoreRecordIO::erase(const std::string& key) { record_.erase(key); }

bool StoreRecordIO::flush() { return record_.flush(); }

// A key that cannot be read comes back as empty text, so callers need no separate case for it.
std::string StoreRecordIO::keyLoad() { return keys_.read().value_or(std::string()); }

// An empty key clears the storage instead of being written to it.
bool StoreRecordIO::keyStore(const std::string& key) { return key.empty() ? keys_.clear() : keys_.write(key); }

}  // namespace framelo
