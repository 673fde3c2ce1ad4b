#pragma once
// The real file system behind the file-store seam, for the program and the
// command line.
//
// A replacement is written to a side file in the target's folder (an unnamed
// one where the system offers it, else one named as SideFiles.h says), made
// to hold the old file's permissions, flushed to the disk, and renamed over
// the target; a link is followed to the file it names, so the link stays.
// Whatever happens, the target holds its old bytes or all of the new ones,
// and no side file is left behind (a named one is also removed on SIGINT or
// SIGTERM; an unnamed one vanishes with the process even on SIGKILL).
//
// Replace and Update hold an exclusive lock on the target (flock on POSIX, a
// named mutex per file on Windows) while they work, so two programs writing
// one file take turns; a target renamed over while a writer waited is
// opened afresh, so the waiter works on the newest content. The wait is
// said and bounded as LockWaitRules say.
//
// A file that may not be written (no write permission for anyone, or none
// for this user; the read-only attribute on Windows) is never replaced,
// though renaming over it would succeed: the user marked it so to keep it.
// A side file that a killed writer left beside its target is removed by
// the next write into that folder (SideFiles.h tells ours from others').

#include "LocalFileStoreWait.h"
#include "seams/IFileStore.h"

#include <utility>

namespace varnex {

class LocalFileStore : public IFileStore {
public:
#ifdef _WIN32
    using NativeFile = void*; // a HANDLE
#else
    using NativeFile = int; // a file descriptor
#endif

    bool Exists(const std::string& sPath) override;
    FileKind KindOf(const std::string& sPath) override;
    std::uintmax_t Length(const std::string& sPath) override;
    ByteString Read(const std::string& sPath, std::uintmax_t lMaxBytes) override;
    void Append(const std::string& sPath, std::string_view sBytes) override;
    void Replace(const std::string& sPath, std::string_view sBytes) override;
    void Update(const std::string& sPath, const Change& change) override;
    bool MakeDirectory(const std::string& sPath) override;
    bool IsDirectoryWritable(const std::string& sPath) override;

    // How Replace and Update wait for another program's lock.
    void SetLockWaitRules(LockWaitRules rules) {
        m_wait = std::move(rules);
    }

    // The longest file Update copies: the whole file passes through memory.
    static constexpr std::uintmax_t kMaxUpdateBytes = 64u << 20;

protected:
    // Writes all the bytes to an open file; false (with errno set) when it
    // could not. Tests override it to fail partway or to stop the process
    // in the middle of a write.
    virtual bool WriteAll(NativeFile file, std::string_view sBytes);

    // False makes every side file a named one, as on file systems without
    // unnamed files; tests use it to see named side files removed.
    bool m_bUnnamedSideFiles = true;

private:
    LockWaitRules m_wait;
};

} // namespace varnex
