/*
 * Keeps one secret in an owner-only file, using the atomic file helpers both to replace it and to
 * delete temporaries that may still hold an older copy.
 */
#include "platform/store/ProtectedStorage.hpp"

#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "platform/store/AtomicFile.hpp"

namespace fl::store {

ProtectedStorage::ProtectedStorage(std::string dir, std::string name) : dir_(std::move(dir)) {
    // A slash or a dot name would place the path outside dir_ or on a folder.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        throw std::invalid_argument("protected storage name must be a plain file name");
    path_ = dir_ + "/" + name;
}

std::optional<std::string> ProtectedStorage::read() const {
    removeLeftovers(path_);
    std::string secret;
    // An empty file counts as no secret.
    if (!readWholeFile(path_, secret) || secret.empty()) return std::nullopt;
    return secret;
}

bool ProtectedStorage::write(std::string_view secret) {
    if (!makeFolders(dir_, 0700)) return false;
    return writeFileAtomic(path_, secret, 0600) == 0;
}

bool ProtectedStorage::clear() {
    // Signing out leaves no older key behind in a killed write's temporary either.
    removeLeftovers(path_);
    // A file already absent is success, since nothing remains stored.
    if (::unlink(path_.c_str()) != 0) return errno == ENOENT;
    syncFolder(dir_);
    return true;
}

}  // namespace fl::store
