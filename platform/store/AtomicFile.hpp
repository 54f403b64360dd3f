#pragma once
// Whole-file writes that never leave a half-written file behind: the bytes go to a temporary
// file in the target's folder, are synced, and the temporary is renamed onto the target.

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>

namespace fl::store {

// Creates the folder and its missing parents with `mode`; true when it exists afterwards.
bool makeFolders(const std::string& dir, mode_t mode);

// Makes renames and removals in the folder durable; best effort.
void syncFolder(const std::string& dir);

class TempFile {
public:
    // Creates a fresh temporary beside files of `dir`, with exactly `mode` from the start.
    TempFile(const std::string& dir, const std::string& stem, mode_t mode);
    ~TempFile();  // removes the temporary unless it was committed
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    bool ok() const { return fd_ >= 0 && error_ == 0; }
    int error() const { return error_; }  // errno of the first failure

    bool write(std::string_view bytes);
    bool sync();  // the data reaches the disk before the rename makes it visible
    // Renames the temporary onto `target` (same folder), then syncs the folder.
    // With replace false an existing target is left alone and EEXIST is returned. 0 on success.
    int commit(const std::string& target, bool replace);

private:
    std::string dir_;
    std::string path_;
    int fd_ = -1;
    int error_ = 0;
    bool committed_ = false;
};

// Removes the temporaries of earlier writes of `target` that never reached their rename (a
// process killed mid-write leaves its temporary behind, which may hold a whole older copy).
void removeLeftovers(const std::string& target);

// write + sync + commit in one, after removing leftover temporaries; 0 on success, else an
// errno value.
int writeFileAtomic(const std::string& target, std::string_view bytes, mode_t mode);

// Reads a whole file; false when it cannot be opened or read.
bool readWholeFile(const std::string& path, std::string& out);

namespace testing {
// Runs after the temporary is synced and before it is renamed; tests crash the process here.
void setBeforeCommit(std::function<void()> hook);
}

}  // namespace fl::store
