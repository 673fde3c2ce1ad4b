#pragma once
// The side files a replacement is written to before it is renamed over its
// target. Their names are short (".vx" + ten random letters and digits +
// ".tmp", 17 characters), so they fit beside a target whose own name already
// takes the longest length a folder allows, and never the name of a file the
// user made. While a side file has a name, SIGINT and SIGTERM (and on POSIX
// SIGHUP) remove it before the process ends, as any failure path does.

#include <string>

namespace varnex {

// A fresh side-file name (without a folder).
std::string SideFileName();

// True for a name SideFileName could have made (".vx", ten lower-case
// letters or digits, ".tmp"): a user's own files never look like it.
bool IsSideFileName(std::string_view sName);

// Removes the abandoned side files in sFolder: those with a side file's
// name, a regular file, unchanged for a moment and held by no live writer.
// Where the file system keeps no locks, only one unchanged for an hour
// counts as abandoned (no write of ours takes that long); on Windows, where
// a live writer's file cannot be removed while it is open, one unchanged
// for a minute. Never throws: what cannot be removed stays.
void RemoveAbandonedSideFiles(const std::string& sFolder);

#ifndef _WIN32
// Takes the lock that marks a side file as a live writer's (the open file
// fd); false where the file system keeps no locks.
bool HoldSideFile(int fd);
#endif

// Keeps a path on the list of side files removed when the process is
// interrupted by a signal, for the guard's lifetime. The signal handlers are
// installed with the first guard, and only for signals nobody else handles.
class SideFileGuard {
public:
    SideFileGuard() = default;
    explicit SideFileGuard(const std::string& sPath) { Watch(sPath); }
    ~SideFileGuard() { Forget(); }
    SideFileGuard(const SideFileGuard&) = delete;
    SideFileGuard& operator=(const SideFileGuard&) = delete;

    // Watches sPath instead of whatever was watched before.
    void Watch(const std::string& sPath);
    void Forget();

private:
    int m_lSlot = -1;
};

} // namespace varnex
