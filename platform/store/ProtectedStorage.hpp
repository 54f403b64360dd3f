#pragma once
// Protected storage for one secret (the account key): its own file, readable by its owner only,
// written as safely as the record. The secret is never put into any message or exception.

#include <optional>
#include <string>
#include <string_view>

namespace fl::store {

class ProtectedStorage {
public:
    // The secret lives in <dir>/<name>, mode 0600 from the moment it is created.
    ProtectedStorage(std::string dir, std::string name);

    // The stored secret; nullopt when none is stored or it cannot be read.
    std::optional<std::string> read() const;
    // Replaces the stored secret at once (temporary file, sync, rename). False on failure.
    bool write(std::string_view secret);
    // Removes the secret. True when none is stored afterwards.
    bool clear();

    const std::string& path() const { return path_; }

private:
    std::string dir_;
    std::string path_;
};

}  // namespace fl::store
