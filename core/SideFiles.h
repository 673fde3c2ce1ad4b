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
