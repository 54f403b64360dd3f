#pragma once
// The local record logic over the phone's real stores: the record file and the protected
// storage that holds the account key.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/LocalRecord.hpp"

namespace fl::store {
class Record;
class ProtectedStorage;
}  // namespace fl::store

namespace framelo {

class StoreRecordIO final : public RecordIO {
public:
    StoreRecordIO(fl::store::Record& record, fl::store::ProtectedStorage& keys) : record_(record), keys_(keys) {}

    bool empty() const override;
    std::optional<nlohmann::json> get(const std::string& key) const override;
    // Numbers, texts and lists of texts are what the record keeps; anything else is not stored.
    void set(const std::string& key, const nlohmann::json& value) override;
    void erase(const std::string& key) override;
    bool flush() override;

    std::string keyLoad() override;
    bool keyStore(const std::string& key) override;

private:
    fl::store::Record& record_;
    fl::store::ProtectedStorage& keys_;
};

}  // namespace framelo
