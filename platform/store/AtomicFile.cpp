/*
 * Replaces a file by filling a temporary in the same folder, syncing it and renaming it onto the
 * target, so a reader finds either the old content or the new. writeFileAtomic runs the steps in
 * their required order: remove leftovers, create, write, sync, commit. TempFile carries the
 * descriptor and the first error from step to step, and its destructor closes and deletes what was
 * not committed.
 */
#include "platform/store/AtomicFile.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace fl::store {
namespace {

std::function<void()>& beforeCommitHook() {
    static std::function<void()> hook;
    return hook;
}

// "key" gives ".", "/key" gives "/" and "/a/key" gives "/a", so the result can always be opened as
// a folder path.
std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The temporaries of a file are ".<name>.tmp-" and six characters of mkostemp's.
std::string tempPrefix(const std::string& name) { return "." + name + ".tmp-"; }
constexpr std::size_t kTempSuffix = 6;

}  // namespace

void removeLeftovers(const std::string& target) {
    const std::string dir = folderOf(target);
    const std::string prefix = tempPrefix(nameOf(target));
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    bool removed = false;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name = e->d_name;
        // Length and prefix must both match: for the target "key" that is ".key.tmp-" plus six
        // characters, 15 in all, so longer names that merely begin alike are kept.
        if (name.size() != prefix.size() + kTempSuffix || name.substr(0, prefix.size()) != prefix) continue;
        if (::unlinkat(::dirfd(d), e->d_name, 0) == 0) removed = true;
    }
    ::closedir(d);
    if (removed) syncFolder(dir);
}

void syncFolder(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool makeFolders(const std::string& dir, mode_t mode) {
    if (dir.empty()) return false;
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 passes over a leading slash: "/a/b" makes "/a", then "/a/b" once
        // no slash is left.
        pos = dir.find('/', pos + 1);
        partial = dir.substr(0, pos);
        if (partial.empty()) continue;
        if (::mkdir(partial.c_str(), mode) != 0 && errno != EEXIST) return false;
    }
    // mkdir reports EEXIST for a plain file too, so the final path is checked to be a folder.
    struct stat st {};
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

TempFile::TempFile(const std::string& dir, const std::string& stem, mode_t mode) : dir_(dir) {
    // mkostemp creates the file 0600, so nothing can read it before the mode below is set.
    std::string pattern = dir + "/" + tempPrefix(stem) + "XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    fd_ = ::mkostemp(buf.data(), O_CLOEXEC);
    if (fd_ < 0) {
        error_ = errno;
        return;
    }
    path_.assign(buf.data());
    // fchmod is not subject to the umask, so the mode comes out exact. If it fails, path_ is
    // already set and the destructor still removes the file.
    if (::fchmod(fd_, mode) != 0) error_ = errno;
}

TempFile::~TempFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty() && !committed_) ::unlink(path_.c_str());
}

bool TempFile::write(std::string_view bytes) {
    if (!ok()) return false;
    while (!bytes.empty()) {
        // The system may take only part of the bytes: if 4 of 10 are written, the next turn offers
        // the remaining 6.
        ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            error_ = errno;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool TempFile::sync() {
    if (!ok()) return false;
    if (::fsync(fd_) != 0) error_ = errno;
    return ok();
}

// On failure the errno value is returned and committed_ stays false, which leaves the temporary
// for the destructor to remove.
int TempFile::commit(const std::string& target, bool replace) {
    if (!ok()) return error_ ? error_ : EBADF;
    if (auto& hook = beforeCommitHook()) hook();
    int rc = 0;
    if (replace) {
        if (::rename(path_.c_str(), target.c_str()) != 0) rc = errno;
    } else {
        // Refuses an existing target even when another writer creates it at the same moment.
        if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
            rc = errno;
            if (rc == EINVAL || rc == ENOSYS) {
                // A file system without the flag: a hard link refuses an existing name too.
                rc = ::link(path_.c_str(), target.c_str()) == 0 ? 0 : errno;
                // After the link the file has two names; this drops the temporary one.
                if (rc == 0) ::unlink(path_.c_str());
            }
        }
    }
    if (rc != 0) return rc;
    committed_ = true;
    ::close(fd_);
    fd_ = -1;
    // The new name is in place; making it durable is best effort.
    syncFolder(dir_);
    return 0;
}

int writeFileAtomic(const std::string& target, std::string_view bytes, mode_t mode) {
    removeLeftovers(target);
    TempFile tmp(folderOf(target), nameOf(target), mode);
    if (!tmp.write(bytes) || !tmp.sync()) return tmp.error();
    return tmp.commit(target, true);
}

// A failed open leaves `out` and errno as they are, and Record::load reads that errno to tell a
// missing file from an unreadable one. A failed read can leave `out` holding part of the file.
bool readWholeFile(const std::string& path, std::string& out) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    out.clear();
    char buf[8192];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

namespace testing {
void setBeforeCommit(std::function<void()> hook) { beforeCommitHook() = std::move(hook); }
}

}  // namespace fl::store
