#pragma once
// The images opened last, newest first, kept in the settings file in a
// section of their own ("Recent Files", keys "File1" to "File8") so that a
// new copy of the program, or the next run, offers the same list.

#include "IniMgr.h"

#include <string>
#include <vector>

namespace varnex {

// The path in full from the file system's root, with "." and ".." parts
// resolved, so one image is one entry however it was named (the command
// line may give it relative to the folder the program started in).
std::string AbsoluteImagePath(const std::string& sPath);

// The Recent Images entry of a path: "&1 games.opd  (in /home/me/disks)",
// so that two images of one name in different folders can be told apart;
// an "&" of the name shows as itself.
std::string RecentImageCaption(int lNumber, const std::string& sPath);

class RecentImages {
public:
    static constexpr int kMaxImages = 8;

    explicit RecentImages(IniMgr& ini) : m_ini(ini) {}

    // The stored paths, absolute, newest first, without gaps or repeats.
    std::vector<std::string> Paths() const;
    // Puts sPath (made absolute) first, dropping an older mention of it and
    // the ninth path.
    void Add(const std::string& sPath);
    void Remove(const std::string& sPath);

private:
    void Store(const std::vector<std::string>& paths);
    IniMgr& m_ini;
};

} // namespace varnex
