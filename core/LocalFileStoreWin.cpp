// The Windows file store; LocalFileStore.cpp holds the POSIX one. Paths are
// the program's UTF-8 text and reach the wide-character calls through
// WidePath, the one conversion every file operation shares.
#ifdef _WIN32

#include "LocalFileStore.h"

#include "FileErrors.h"
#include "PathSeparator.h"
#include "SideFiles.h"
#include "WidePath.h"
#include "WindowsApi.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <utility>

namespace varnex {

namespace fs = std::filesystem;

namespace {

// Bound on symbolic-link hops FollowLinks takes before it gives up with ELOOP, so that links
// pointing at each other cannot loop forever.
constexpr int kMaxLinkHops = 40;
// Handles opened with this share mode let other programs go on reading, writing, renaming or
// deleting the file while this one holds it open.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Maps a Windows error code to the errno value FileError takes, so both platforms word their
// messages alike: ERROR_SHARING_VIOLATION becomes EACCES, for example. Codes not listed become
// EINVAL.
int ErrnoOf(DWORD lError) {
    switch (lError) {
    case ERROR_FILE_NOT_FOUND:
        return ENOENT;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
        return ENOTDIR;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EACCES;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_GEN_FAILURE:
        return EIO;
    default:
        return EINVAL;
    }
}

// Must run right after the failing call, before any other system call can overwrite the thread's
// last-error value.
AppError LastError(const std::string& sShown, bool bReading = false) {
    return FileError(ErrnoOf(::GetLastError()), sShown, bReading);
}

// Move-only owner of a Windows handle that closes it when destroyed or reset. Declaring the move
// constructor deletes the implicit copy, so one handle is never closed twice.
class Handle {
public:
    Handle() = default;
    explicit Handle(HANDLE h) : m_h(h) {}
    Handle(Handle&& other) noexcept : m_h(std::exchange(other.m_h, INVALID_HANDLE_VALUE)) {}
    ~Handle() { Reset(); }
    Handle& operator=(Handle&& other) noexcept {
        Reset(std::exchange(other.m_h, INVALID_HANDLE_VALUE));
        return *this;
    }
    HANDLE Get() const { return m_h; }
    // Both values count as no handle: CreateFileW reports failure with INVALID_HANDLE_VALUE, while
    // CreateMutexW reports it with a null handle.
    bool Valid() const { return m_h != INVALID_HANDLE_VALUE && m_h != nullptr; }
    void Reset(HANDLE h = INVALID_HANDLE_VALUE) {
        // Closes the handle it held before taking the new one; if nothing valid was held, it only
        // takes the new one.
        if (Valid()) ::CloseHandle(m_h);
        m_h = h;
    }

private:
    HANDLE m_h = INVALID_HANDLE_VALUE;
};

FileKind KindOfPath(const std::string& sPath) {
    const DWORD attributes = ::GetFileAttributesW(WidePath(sPath).c_str());
    // Any failure to read attributes counts as Missing, not only a name that is absent.
    if (attributes == INVALID_FILE_ATTRIBUTES) return FileKind::Missing;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return FileKind::Directory;
    // Asking for no access opens a device without acting on it.
    Handle h(
        ::CreateFileW(WidePath(sPath).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, 0, nullptr));
    // A file that cannot be opened, for instance one held without sharing, is still taken as
    // Regular, since it exists and is no folder.
    if (!h.Valid()) return FileKind::Regular;
    switch (::GetFileType(h.Get())) {
    case FILE_TYPE_CHAR:
        return FileKind::CharacterDevice;
    case FILE_TYPE_PIPE:
        return FileKind::Fifo;
    case FILE_TYPE_DISK:
        return FileKind::Regular;
    default:
        return FileKind::Other;
    }
}

// NTFS and FAT take names of 255 UTF-16 units at most; the system reports a
// longer one as a missing folder (Wine) or a bad name (Windows), so it is
// refused here, as the POSIX calls refuse it, before anything is made.
void RefuseOverlongNames(const std::string& sPath) {
    const std::wstring wide = WidePath(sPath);
    std::size_t lRun = 0;
    for (wchar_t ch : wide) {
        // Counts UTF-16 units since the last separator of either kind. A part of 256 units throws;
        // a part of 255 passes.
        lRun = (ch == L'\\' || ch == L'/') ? 0 : lRun + 1;
        if (lRun > 255) throw FileError(ENAMETOOLONG, sPath);
    }
}

// True when a regular file is there, false when nothing; anything else is
// refused.
bool RegularOrNothing(const std::string& sPath, const std::string& sShown) {
    const FileKind eKind = KindOfPath(sPath);
    if (eKind == FileKind::Missing) return false;
    if (eKind != FileKind::Regular) throw NotARegularFile(eKind, sShown);
    return true;
}

std::string FollowLinks(const std::string& sPath) {
    // Each hop starts from the path the previous one reached.
    fs::path path = FsPath(sPath);
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::error_code ec;
        // The name is handed back as given while it is no link.
        if (!fs::is_symlink(path, ec)) return hop == 0 ? sPath : PathText(path);
        const fs::path target = fs::read_symlink(path, ec);
        if (ec) throw FileError(ec.value(), sPath);
        // A relative link target is resolved against the folder holding the link, not against the
        // current folder.
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    throw FileError(ELOOP, sPath);
}

ByteString ReadAllOf(HANDLE h, std::uintmax_t lMaxBytes, const std::string& sShown) {
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(h, &size)) throw LastError(sShown, true);
    const auto lSize = static_cast<std::uintmax_t>(size.QuadPart);
    // Refuses before reading a single byte when the reported size is already over the limit.
    if (lSize > lMaxBytes) throw TooLongToRead(sShown, lSize, lMaxBytes);
    ByteString bytes;
    bytes.reserve(static_cast<std::size_t>(lSize));
    char chunk[65536];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(h, chunk, sizeof chunk, &got, nullptr)) throw LastError(sShown, true);
        if (got == 0) return bytes;
        // Checked again on every chunk, because the file can grow between the size query and the
        // reads.
        if (bytes.size() + got > lMaxBytes)
            throw TooLongToRead(sShown, bytes.size() + got, lMaxBytes);
        bytes.append(chunk, got);
    }
}

// Two programs writing one file take turns through a mutex named after the
// file's full path, which every Varnex on the machine finds by that name.
class FileMutex {
public:
    // Mutex names are built from the full path, lower-cased, so two spellings of one file
    // differing in letter case or relative form share one mutex. When the full path cannot be had,
    // the path as given is used.
    FileMutex(const std::string& sTarget, const LockWaitRules& rules, const std::string& sShown) {
        const std::wstring wide = WidePath(sTarget);
        std::wstring full = FullPathOf(wide);
        if (full.empty()) full = wide;
        ::CharLowerBuffW(full.data(), static_cast<DWORD>(full.size()));
        std::uint64_t hash = 1469598103934665603ull; // FNV-1a
        for (wchar_t ch : full) {
            hash ^= static_cast<std::uint64_t>(ch);
            hash *= 1099511628211ull;
        }
        wchar_t name[64];
        ::swprintf(name, 64, L"Local\\Varnex.File.%016llx", static_cast<unsigned long long>(hash));
        m_h.Reset(::CreateMutexW(nullptr, FALSE, name));
        // When no mutex can be made, the constructor returns without waiting, and the destructor
        // has nothing to release.
        if (!m_h.Valid()) return;
        WaitForLock(
            [this] {
                // A zero timeout makes this a single look at the mutex, so WaitForLock sets the
                // pace and decides when to give up.
                const DWORD lGot = ::WaitForSingleObject(m_h.Get(), 0);
                // An owner that ended without letting go leaves it to us.
                if (lGot == WAIT_OBJECT_0 || lGot == WAIT_ABANDONED) m_bOwned = true;
                // Any answer other than a timeout ends the wait, but only an acquired or abandoned
                // mutex is marked owned and later released.
                return lGot != WAIT_TIMEOUT;
            },
            rules, sShown);
    }
    ~FileMutex() {
        if (m_bOwned) ::ReleaseMutex(m_h.Get());
    }
    // Not copyable: the waiting lambda captured this, and ownership must be released exactly once.
    FileMutex(const FileMutex&) = delete;
    FileMutex& operator=(const FileMutex&) = delete;

private:
    Handle m_h;
    bool m_bOwned = false;
};

// A file with the read-only attribute is kept: the user set it to keep it.
void RefuseReadOnly(const std::string& sTarget, const std::string& sShown) {
    const DWORD lAttributes = ::GetFileAttributesW(WidePath(sTarget).c_str());
    if (lAttributes != INVALID_FILE_ATTRIBUTES && (lAttributes & FILE_ATTRIBUTE_READONLY))
        throw ReadOnlyFile(sShown);
}

// Writes the bytes to a side file beside sTarget and moves it over the
// target (bOnlyIfMissing: only while there is none; false when one appeared).
// The side file is made with CREATE_NEW, never with fopen's "x" mode, which
// the C runtime MinGW links refuses.
bool WriteOver(const std::string& sTarget, const std::string& sShown, std::string_view sBytes,
               bool bOnlyIfMissing, const std::function<bool(HANDLE, std::string_view)>& write) {
    // A bare file name has no parent, so the side file then goes into the current folder.
    const fs::path parent = FsPath(sTarget).parent_path();
    const std::string sFolder = parent.empty() ? std::string(".") : PathText(parent);
    RemoveAbandonedSideFiles(sFolder);
    SideFileGuard guard;
    std::wstring sSide;
    Handle h;
    // Each attempt draws a fresh side-file name. Only a name clash (ERROR_FILE_EXISTS) leads to
    // another try; after 100 clashes the write fails with EEXIST.
    for (int attempt = 0; attempt < 100 && !h.Valid(); ++attempt) {
        const std::string sName = JoinPath(sFolder, SideFileName());
        // The guard watches every name tried, so a side file left behind can be found by name.
        guard.Watch(sName);
        sSide = WidePath(sName);
        // Share mode 0 keeps every other program out of the side file while it is being filled.
        h.Reset(::CreateFileW(sSide.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
        if (h.Valid()) break;
        const DWORD lError = ::GetLastError();
        // Making a file is the folder's business: a refusal names it.
        if (lError == ERROR_ACCESS_DENIED) throw FolderNotWritable(sFolder, sShown, EACCES);
        if (lError != ERROR_FILE_EXISTS) throw LastError(sShown);
    }
    if (!h.Valid()) throw FileError(EEXIST, sShown);
    // Whatever ends the write early, an error or an exception from the
    // writer, takes the side file with it.
    struct Discard {
        Handle& h;
        const std::wstring& sSide;
        bool bArmed = true;
        ~Discard() {
            if (!bArmed) return;
            h.Reset();
            ::DeleteFileW(sSide.c_str());
        }
    } discard{h, sSide};
    // Cleared first so an errno set by the writer can be told apart from a failure that only the
    // last-error value reports.
    errno = 0;
    if (!write(h.Get(), sBytes) || !::FlushFileBuffers(h.Get())) {
        const int err = errno != 0 ? errno : ErrnoOf(::GetLastError());
        throw FileError(err, sShown);
    }
    // Closed before the move: the side file was opened sharing nothing, so it could not be moved
    // while still open.
    h.Reset();
    // Write-through makes the move return only once it has reached the disk. Without
    // REPLACE_EXISTING, an existing target makes the move fail, which the caller reads as a file
    // having appeared.
    const DWORD flags = MOVEFILE_WRITE_THROUGH | (bOnlyIfMissing ? 0 : MOVEFILE_REPLACE_EXISTING);
    if (::MoveFileExW(sSide.c_str(), WidePath(sTarget).c_str(), flags)) {
        discard.bArmed = false;
        return true;
    }
    const DWORD lError = ::GetLastError();
    if (bOnlyIfMissing && (lError == ERROR_ALREADY_EXISTS || lError == ERROR_FILE_EXISTS))
        return false;
    throw FileError(ErrnoOf(lError), sShown);
}

} // namespace

// WriteFile takes a 32-bit count, so the bytes go out in pieces of at most 1 GiB: 3 GiB takes
// three calls. remove_prefix(put) also carries on after a short write.
bool LocalFileStore::WriteAll(NativeFile file, std::string_view sBytes) {
    while (!sBytes.empty()) {
        const DWORD lChunk = static_cast<DWORD>(std::min<std::size_t>(sBytes.size(), 1u << 30));
        DWORD put = 0;
        if (!::WriteFile(file, sBytes.data(), lChunk, &put, nullptr)) {
            errno = ErrnoOf(::GetLastError());
            return false;
        }
        sBytes.remove_prefix(put);
    }
    return true;
}

bool LocalFileStore::Exists(const std::string& sPath) {
    // An empty path counts as absent. A folder counts as existing.
    return !sPath.empty() &&
           ::GetFileAttributesW(WidePath(sPath).c_str()) != INVALID_FILE_ATTRIBUTES;
}

FileKind LocalFileStore::KindOf(const std::string& sPath) {
    return sPath.empty() ? FileKind::Missing : KindOfPath(sPath);
}

std::uintmax_t LocalFileStore::Length(const std::string& sPath) {
    // Missing is reported as a read error naming the path; a folder or device throws inside
    // RegularOrNothing.
    if (!RegularOrNothing(sPath, sPath)) throw FileError(ENOENT, sPath, true);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!::GetFileAttributesExW(WidePath(sPath).c_str(), GetFileExInfoStandard, &data))
        throw LastError(sPath, true);
    // The size is joined from its high and low 32-bit halves.
    return (static_cast<std::uintmax_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

ByteString LocalFileStore::Read(const std::string& sPath, std::uintmax_t lMaxBytes) {
    if (!RegularOrNothing(sPath, sPath)) throw FileError(ENOENT, sPath, true);
    Handle h(::CreateFileW(WidePath(sPath).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h.Valid()) throw LastError(sPath, true);
    return ReadAllOf(h.Get(), lMaxBytes, sPath);
}

void LocalFileStore::Append(const std::string& sPath, std::string_view sBytes) {
    RefuseOverlongNames(sPath);
    // Only refuses a folder or device here; a missing file is created by OPEN_ALWAYS below.
    RegularOrNothing(sPath, sPath);
    Handle h(::CreateFileW(WidePath(sPath).c_str(), GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h.Valid()) throw LastError(sPath);
    // After a successful OPEN_ALWAYS, this value tells whether the file already existed. It must
    // be read before any other call overwrites it.
    const bool bExisted = ::GetLastError() == ERROR_ALREADY_EXISTS;
    LARGE_INTEGER end{};
    // The end offset is kept so that a failed append can cut the file back to its old length.
    if (!::SetFilePointerEx(h.Get(), LARGE_INTEGER{}, &end, FILE_END)) throw LastError(sPath);
    errno = 0;
    if (!WriteAll(h.Get(), sBytes)) {
        const int err = errno != 0 ? errno : EIO;
        // A failed write leaves an existing file at its old length and removes a file this call
        // made, so nothing half-appended remains.
        if (bExisted) {
            ::SetFilePointerEx(h.Get(), end, nullptr, FILE_BEGIN);
            ::SetEndOfFile(h.Get());
        } else {
            // Closed before the delete, because the handle did not share delete access.
            h.Reset();
            ::DeleteFileW(WidePath(sPath).c_str());
        }
        throw FileError(err, sPath);
    }
}

void LocalFileStore::Replace(const std::string& sPath, std::string_view sBytes) {
    RefuseOverlongNames(sPath);
    // Links are followed so that the target file is replaced and the link itself stays a link.
    const std::string sTarget = FollowLinks(sPath);
    // The read-only attribute is checked only when a regular file is there; a missing target
    // passes.
    if (RegularOrNothing(sTarget, sPath)) RefuseReadOnly(sTarget, sPath);
    // Held for the whole of WriteOver and released when the function returns.
    const FileMutex lock(sTarget, m_wait, sPath);
    WriteOver(sTarget, sPath, sBytes, false,
              [this](HANDLE h, std::string_view b) { return WriteAll(h, b); });
}

void LocalFileStore::Update(const std::string& sPath, const Change& change) {
    RefuseOverlongNames(sPath);
    const std::string sTarget = FollowLinks(sPath);
    if (RegularOrNothing(sTarget, sPath)) RefuseReadOnly(sTarget, sPath);
    const FileMutex lock(sTarget, m_wait, sPath);
    const auto write = [this](HANDLE h, std::string_view b) { return WriteAll(h, b); };
    for (;;) {
        // With no file present, the write is made only if none has appeared meanwhile. When one
        // has, the loop goes round and applies the change to its contents instead.
        if (!RegularOrNothing(sTarget, sPath)) {
            if (WriteOver(sTarget, sPath, change({}, false), true, write)) return;
            continue;
        }
        ByteString old;
        {
            Handle h(::CreateFileW(WidePath(sTarget).c_str(), GENERIC_READ, kShareAll, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
            if (!h.Valid()) throw LastError(sPath, true);
            old = ReadAllOf(h.Get(), kMaxUpdateBytes, sPath);
        }
        // Change receives true with the old contents when a file was there, and false with empty
        // bytes when none was.
        WriteOver(sTarget, sPath, change(old, true), false, write);
        return;
    }
}

bool LocalFileStore::MakeDirectory(const std::string& sPath) {
    if (sPath.empty()) return false;
    ::CreateDirectoryW(WidePath(sPath).c_str(), nullptr);
    return DirectoryExists(sPath);
}

bool LocalFileStore::IsDirectoryWritable(const std::string& sPath) {
    if (!DirectoryExists(sPath)) return false;
    const std::string sProbe = JoinPath(sPath, SideFileName());
    // The probe file is removed by the system when h closes at return, so testing a folder leaves
    // nothing in it.
    Handle h(::CreateFileW(WidePath(sProbe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
    return h.Valid();
}

} // namespace varnex

#endif // _WIN32
