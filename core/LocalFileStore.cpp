// The POSIX file store; LocalFileStoreWin.cpp holds the Windows one.
#ifndef _WIN32

#include "LocalFileStore.h"

#include "FileErrors.h"
#include "PathSeparator.h"
#include "SideFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace varnex {

namespace fs = std::filesystem;

namespace {

using Writer = std::function<bool(int, std::string_view)>;

// Links followed before a chain counts as a loop, as the kernel counts.
constexpr int kMaxLinkHops = 40;

class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    Fd(Fd&& other) noexcept : m_fd(other.Release()) {}
    Fd& operator=(Fd&& other) noexcept {
        Reset(other.Release());
        return *this;
    }
    ~Fd() { Reset(); }
    int Get() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }
    int Release() { return std::exchange(m_fd, -1); }
    void Reset(int fd = -1) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd = -1;
};

FileKind KindOfMode(mode_t mode) {
    if (S_ISREG(mode)) return FileKind::Regular;
    if (S_ISDIR(mode)) return FileKind::Directory;
    if (S_ISFIFO(mode)) return FileKind::Fifo;
    if (S_ISCHR(mode)) return FileKind::CharacterDevice;
    if (S_ISBLK(mode)) return FileKind::BlockDevice;
    if (S_ISSOCK(mode)) return FileKind::Socket;
    return FileKind::Other;
}

int ErrnoOr(int fallback) {
    return errno != 0 ? errno : fallback;
}

// The file a chain of links ends at: a write goes there, so the links stay.
// A relative link counts from the folder the link lies in.
std::string FollowLinks(const std::string& sPath) {
    std::string path = sPath;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::error_code ec;
        const fs::path target = fs::read_symlink(path, ec);
        if (ec) throw FileError(ec.value(), sPath);
        path = target.is_absolute() ? target.string()
                                    : (fs::path(path).parent_path() / target).string();
    }
    throw FileError(ELOOP, sPath);
}

std::string FolderOf(const std::string& sPath) {
    const fs::path parent = fs::path(sPath).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// A folder as a message names it: "." means nothing to a reader.
std::string FolderNamed(const std::string& sFolder) {
    std::error_code ec;
    const fs::path whole = fs::absolute(sFolder, ec);
    if (ec) return sFolder;
    fs::path normal = whole.lexically_normal();
    if (!normal.has_filename() && normal != normal.root_path()) normal = normal.parent_path();
    return normal.string();
}

// The status of what the path names, links followed; nullopt when nothing.
// Anything but a regular file is refused here, before it is ever opened:
// opening a FIFO waits for a writer, and opening some devices acts on them.
std::optional<struct stat> RegularOrNothing(const std::string& sPath, const std::string& sShown,
                                            bool bReading) {
    struct stat st {};
    if (::stat(sPath.c_str(), &st) != 0) {
        if (errno == ENOENT) return std::nullopt;
        throw FileError(errno, sShown, bReading);
    }
    if (!S_ISREG(st.st_mode)) throw NotARegularFile(KindOfMode(st.st_mode), sShown);
    return st;
}

// Opens a file for reading that was a regular file a moment ago, and checks
// that it still is one.
Fd OpenRegular(const std::string& sPath, const std::string& sShown, struct stat& st) {
    Fd fd(::open(sPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.Valid()) throw FileError(errno, sShown, true);
    if (::fstat(fd.Get(), &st) != 0) throw FileError(errno, sShown, true);
    if (!S_ISREG(st.st_mode)) throw NotARegularFile(KindOfMode(st.st_mode), sShown);
    return fd;
}

ByteString ReadToEnd(int fd, std::uintmax_t lSize, std::uintmax_t lMaxBytes,
                     const std::string& sShown) {
    if (lSize > lMaxBytes) throw TooLongToRead(sShown, lSize, lMaxBytes);
    ByteString bytes;
    bytes.reserve(static_cast<std::size_t>(lSize));
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw FileError(errno, sShown, true);
        }
        if (got == 0) return bytes;
        // A file that grows while it is read is still held to the limit.
        if (bytes.size() + static_cast<std::size_t>(got) > lMaxBytes)
            throw TooLongToRead(sShown, bytes.size() + static_cast<std::size_t>(got), lMaxBytes);
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
}

// A file the user marked read-only, or may not write, is kept: renaming
// over it would work (that asks only the folder) but is not what they meant.
void RefuseReadOnly(const std::string& sTarget, const struct stat& st, const std::string& sShown) {
    if ((st.st_mode & 0222) == 0) throw ReadOnlyFile(sShown);
    if (::faccessat(AT_FDCWD, sTarget.c_str(), W_OK, AT_EACCESS) == 0) return;
    if (errno == EROFS) throw FileError(EROFS, sShown);
    if (errno == EACCES || errno == EPERM) throw ReadOnlyFile(sShown);
}

// Takes the exclusive lock on an open target, waiting as the rules say.
void LockOpenTarget(int fd, const LockWaitRules& rules, const std::string& sShown) {
    int lError = 0;
    WaitForLock(
        [&] {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
            if (errno == EWOULDBLOCK || errno == EINTR) return false;
            lError = errno;
            return true;
        },
        rules, sShown);
    // Where the file system keeps no locks there is nothing to wait for.
    if (lError != 0 && lError != ENOLCK && lError != EOPNOTSUPP && lError != ENOSYS)
        throw FileError(lError, sShown);
}

// The target opened and locked for as long as the object lives.
struct LockedTarget {
    Fd fd;                           // not valid when there is no file, or it cannot be read
    std::optional<struct stat> info; // the file's status when there is one
};

// Waits for the exclusive lock on the target. Another writer may rename a
// new file over it while this one waits; the lock then guards a file that
// is gone, so the new one is opened and waited for in its turn.
LockedTarget LockTarget(const std::string& sTarget, const std::string& sShown, bool bMustRead,
                        const LockWaitRules& rules) {
    for (;;) {
        LockedTarget locked;
        locked.info = RegularOrNothing(sTarget, sShown, bMustRead);
        if (!locked.info) return locked;
        RefuseReadOnly(sTarget, *locked.info, sShown);
        locked.fd.Reset(::open(sTarget.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        if (!locked.fd.Valid()) {
            const int err = errno;
            if (err == ENOENT) continue; // removed since: look again
            // A file that may be written but not read is replaced unlocked.
            if (!bMustRead && (err == EACCES || err == EPERM)) return locked;
            throw FileError(err, sShown, true);
        }
        struct stat st {};
        if (::fstat(locked.fd.Get(), &st) != 0) throw FileError(errno, sShown, true);
        if (!S_ISREG(st.st_mode)) throw NotARegularFile(KindOfMode(st.st_mode), sShown);
        LockOpenTarget(locked.fd.Get(), rules, sShown);
        struct stat now {};
        if (::stat(sTarget.c_str(), &now) == 0 && now.st_dev == st.st_dev &&
            now.st_ino == st.st_ino) {
            locked.info = st;
            return locked;
        }
    }
}

void SyncFolder(const std::string& sFolder) {
    // So the rename itself survives a power cut; a folder that cannot be
    // opened for this leaves it to the system.
    Fd dir(::open(sFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Valid()) ::fsync(dir.Get());
}

// A side file holding the bytes, on the disk, with the old file's
// permissions (and owner, where the process may give it). A named one is
// removed when the object dies unless it was renamed away first.
class SideFile {
public:
    SideFile(const std::string& sFolder, bool bUnnamed) : m_sFolder(sFolder) {
#ifdef O_TMPFILE
        if (bUnnamed) m_fd.Reset(::open(sFolder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
        // Held before the file can ever have a name.
        if (m_fd.Valid()) HoldSideFile(m_fd.Get());
#else
        (void)bUnnamed;
#endif
    }
    ~SideFile() {
        Discard();
    }
    SideFile(const SideFile&) = delete;
    SideFile& operator=(const SideFile&) = delete;

    void Fill(std::string_view sBytes, const struct stat* old, const Writer& write,
              const std::string& sShown) {
        if (!m_fd.Valid()) CreateNamed(sShown);
        errno = 0;
        if (!write(m_fd.Get(), sBytes)) throw FileError(ErrnoOr(EIO), sShown);
        if (old) {
            if (::geteuid() == 0) (void)!::fchown(m_fd.Get(), old->st_uid, old->st_gid);
            ::fchmod(m_fd.Get(), old->st_mode & 07777);
        }
        if (::fsync(m_fd.Get()) != 0) throw FileError(errno, sShown);
    }

    // Gives an unnamed side file a side-file name to be renamed from; false
    // where that cannot be done (no /proc), and the bytes must be written
    // anew under a name.
    bool GiveName() {
        if (!m_sName.empty()) return true;
        const std::string sSelf = SelfPath();
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string sName = JoinPath(m_sFolder, SideFileName());
            m_guard.Watch(sName);
            if (::linkat(AT_FDCWD, sSelf.c_str(), AT_FDCWD, sName.c_str(), AT_SYMLINK_FOLLOW) ==
                0) {
                m_sName = sName;
                return true;
            }
            if (errno != EEXIST) break;
        }
        m_guard.Forget();
        return false;
    }

    // Gives the side file the target's name where there is no target yet,
    // in one step and without a name of its own in between: true when done,
    // false when a target has appeared, nothing when the file system cannot
    // (no hard links, or no /proc for an unnamed file).
    std::optional<bool> LinkAsNew(const std::string& sTarget) {
        const int rc = m_sName.empty() ? ::linkat(AT_FDCWD, SelfPath().c_str(), AT_FDCWD,
                                                  sTarget.c_str(), AT_SYMLINK_FOLLOW)
                                       : ::link(m_sName.c_str(), sTarget.c_str());
        if (rc == 0) return Done();
        if (errno == EEXIST) return false;
        return std::nullopt;
    }

    // Renames the named side file over the target.
    void RenameOver(const std::string& sTarget, const std::string& sShown) {
        if (::rename(m_sName.c_str(), sTarget.c_str()) != 0) throw FolderOrFileError(errno, sShown);
        m_sName.clear();
        Done();
    }

private:
    void CreateNamed(const std::string& sShown) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const std::string sName = JoinPath(m_sFolder, SideFileName());
            // Watched before it exists, so no moment is left in which a
            // signal could leave it behind.
            m_guard.Watch(sName);
            m_fd.Reset(::open(sName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
            if (m_fd.Valid()) {
                m_sName = sName;
                HoldSideFile(m_fd.Get());
                return;
            }
            if (errno != EEXIST) {
                const int err = errno;
                m_guard.Forget();
                throw FolderOrFileError(err, sShown);
            }
        }
        m_guard.Forget();
        throw FileError(EEXIST, sShown);
    }

    // Making and renaming files is the folder's business: a refusal there
    // names the folder, not the file (which may well be writable).
    AppError FolderOrFileError(int lErrno, const std::string& sShown) const {
        if (lErrno == EACCES || lErrno == EPERM || lErrno == EROFS)
            return FolderNotWritable(FolderNamed(m_sFolder), sShown, lErrno);
        return FileError(lErrno, sShown);
    }

    std::string SelfPath() const {
        return "/proc/self/fd/" + std::to_string(m_fd.Get());
    }

    bool Done() {
        Discard();
        SyncFolder(m_sFolder);
        return true;
    }

    void Discard() {
        m_fd.Reset();
        if (!m_sName.empty()) ::unlink(m_sName.c_str());
        m_sName.clear();
        m_guard.Forget();
    }

    std::string m_sFolder;
    std::string m_sName; // empty while the file has no name
    Fd m_fd;
    SideFileGuard m_guard;
};

// Writes the bytes in place of sTarget (`old`: its status; none when there
// was no file a moment ago). With bOnlyIfMissing nothing is written over a
// file that has appeared meanwhile, and the result is false.
bool WriteOver(const std::string& sTarget, const std::string& sShown, std::string_view sBytes,
               const struct stat* old, bool bOnlyIfMissing, bool bUnnamed, const Writer& write) {
    const std::string sFolder = FolderOf(sTarget);
    RemoveAbandonedSideFiles(sFolder);
    SideFile side(sFolder, bUnnamed);
    side.Fill(sBytes, old, write, sShown);
    if (!old) {
        const std::optional<bool> linked = side.LinkAsNew(sTarget);
        if (linked && (*linked || bOnlyIfMissing)) return *linked;
        // Without hard links a rename is the best there is.
    }
    if (side.GiveName()) {
        side.RenameOver(sTarget, sShown);
        return true;
    }
    SideFile named(sFolder, false);
    named.Fill(sBytes, old, write, sShown);
    named.RenameOver(sTarget, sShown);
    return true;
}

} // namespace

bool LocalFileStore::WriteAll(NativeFile file, std::string_view sBytes) {
    while (!sBytes.empty()) {
        const ssize_t put = ::write(file, sBytes.data(), sBytes.size());
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        sBytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

bool LocalFileStore::Exists(const std::string& sPath) {
    struct stat st {};
    return !sPath.empty() && ::lstat(sPath.c_str(), &st) == 0;
}

FileKind LocalFileStore::KindOf(const std::string& sPath) {
    struct stat st {};
    if (sPath.empty() || ::stat(sPath.c_str(), &st) != 0) return FileKind::Missing;
    return KindOfMode(st.st_mode);
}

std::uintmax_t LocalFileStore::Length(const std::string& sPath) {
    const auto info = RegularOrNothing(sPath, sPath, true);
    if (!info) throw FileError(ENOENT, sPath, true);
    return static_cast<std::uintmax_t>(info->st_size);
}

ByteString LocalFileStore::Read(const std::string& sPath, std::uintmax_t lMaxBytes) {
    if (!RegularOrNothing(sPath, sPath, true)) throw FileError(ENOENT, sPath, true);
    struct stat st {};
    const Fd fd = OpenRegular(sPath, sPath, st);
    return ReadToEnd(fd.Get(), static_cast<std::uintmax_t>(st.st_size), lMaxBytes, sPath);
}

void LocalFileStore::Append(const std::string& sPath, std::string_view sBytes) {
    const auto before = RegularOrNothing(sPath, sPath, false);
    Fd fd(::open(sPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666));
    if (!fd.Valid()) throw FileError(errno, sPath);
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) throw FileError(errno, sPath);
    if (!S_ISREG(st.st_mode)) throw NotARegularFile(KindOfMode(st.st_mode), sPath);
    errno = 0;
    if (!WriteAll(fd.Get(), sBytes)) {
        const int err = ErrnoOr(EIO);
        // Take back what got through, so the file ends where it ended.
        if (before)
            (void)!::ftruncate(fd.Get(), st.st_size);
        else
            ::unlink(sPath.c_str());
        throw FileError(err, sPath);
    }
}

void LocalFileStore::Replace(const std::string& sPath, std::string_view sBytes) {
    const std::string sTarget = FollowLinks(sPath);
    const LockedTarget locked = LockTarget(sTarget, sPath, false, m_wait);
    const Writer write = [this](int fd, std::string_view b) { return WriteAll(fd, b); };
    WriteOver(sTarget, sPath, sBytes, locked.info ? &*locked.info : nullptr, false,
              m_bUnnamedSideFiles, write);
}

void LocalFileStore::Update(const std::string& sPath, const Change& change) {
    const std::string sTarget = FollowLinks(sPath);
    const Writer write = [this](int fd, std::string_view b) { return WriteAll(fd, b); };
    for (;;) {
        const LockedTarget locked = LockTarget(sTarget, sPath, true, m_wait);
        if (!locked.info) {
            // No file yet: the new one appears only if no other writer made
            // one meanwhile, else the change is made again over theirs.
            if (WriteOver(sTarget, sPath, change({}, false), nullptr, true, m_bUnnamedSideFiles,
                          write))
                return;
            continue;
        }
        const ByteString old =
            ReadToEnd(locked.fd.Get(), static_cast<std::uintmax_t>(locked.info->st_size),
                      kMaxUpdateBytes, sPath);
        WriteOver(sTarget, sPath, change(old, true), &*locked.info, false, m_bUnnamedSideFiles,
                  write);
        return;
    }
}

bool LocalFileStore::MakeDirectory(const std::string& sPath) {
    if (sPath.empty()) return false;
    ::mkdir(sPath.c_str(), 0777);
    return DirectoryExists(sPath);
}

bool LocalFileStore::IsDirectoryWritable(const std::string& sPath) {
    if (!DirectoryExists(sPath)) return false;
    const std::string sProbe = JoinPath(sPath, SideFileName());
    SideFileGuard guard(sProbe);
    Fd fd(::open(sProbe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!fd.Valid()) return false;
    fd.Reset();
    ::unlink(sProbe.c_str());
    return true;
}

} // namespace varnex

#endif // !_WIN32
