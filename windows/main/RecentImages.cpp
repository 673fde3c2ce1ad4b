/*
 * Keeps the recent-images list in the settings file, reading it back through Paths on every
 * change. Add and Remove rebuild the whole list from Paths and write it with Store, so the stored
 * keys are the only state. Paths are made absolute both on the way in and on the way out, so
 * comparisons hold however a path was typed.
 */
#include "RecentImages.h"

#include "PathRoots.h"
#include "PathSeparator.h"
#include "WidePath.h"

#include <algorithm>
#include <system_error>

namespace varnex {

namespace {
constexpr const char* kSection = "Recent Files";
std::string KeyOf(int i) {
    return "File" + std::to_string(i + 1);
}
} // namespace

std::string AbsoluteImagePath(const std::string& sPath) {
    if (sPath.empty()) return sPath;
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(FsPath(sPath), ec);
    // When the path cannot be made absolute it is kept as given. Otherwise lexically_normal
    // removes "." and ".." parts without consulting the disk.
    if (ec) return sPath;
    return PathText(absolute.lexically_normal());
}

std::vector<std::string> RecentImages::Paths() const {
    std::vector<std::string> paths;
    for (int i = 0; i < kMaxImages; ++i) {
        std::string sPath = AbsoluteImagePath(m_ini.ReadIniValue(kSection, KeyOf(i), "", ""));
        // A hand-edited file may repeat a path or leave a gap.
        if (!sPath.empty() && std::find(paths.begin(), paths.end(), sPath) == paths.end())
            paths.push_back(std::move(sPath));
    }
    return paths;
}

void RecentImages::Add(const std::string& sGiven) {
    if (sGiven.empty()) return;
    const std::string sPath = AbsoluteImagePath(sGiven);
    std::vector<std::string> paths = Paths();
    paths.erase(std::remove(paths.begin(), paths.end(), sPath), paths.end());
    paths.insert(paths.begin(), sPath);
    // Adding an entry that is already listed moves it to the front; a new one pushes the oldest
    // past the eighth slot.
    if (paths.size() > kMaxImages) paths.resize(kMaxImages);
    Store(paths);
}

void RecentImages::Remove(const std::string& sGiven) {
    const std::string sPath = AbsoluteImagePath(sGiven);
    std::vector<std::string> paths = Paths();
    const auto before = paths.size();
    paths.erase(std::remove(paths.begin(), paths.end(), sPath), paths.end());
    // Nothing is written when the path was not in the list.
    if (paths.size() != before) Store(paths);
}

void RecentImages::Store(const std::vector<std::string>& paths) {
    for (int i = 0; i < kMaxImages; ++i) {
        const std::string sValue = i < static_cast<int>(paths.size()) ? paths[i] : std::string();
        // Keys past the list are written empty only where a value was kept
        // before, so a short list adds no empty keys to the file.
        if (!sValue.empty() || !m_ini.ReadIniValue(kSection, KeyOf(i), "", "").empty())
            m_ini.WriteIniValue(kSection, KeyOf(i), sValue, "");
    }
}

std::string RecentImageCaption(int lNumber, const std::string& sPath) {
    const std::size_t lSlash = LastSeparator(sPath);
    const std::string sName = lSlash == std::string::npos ? sPath : sPath.substr(lSlash + 1);
    std::string sShown;
    for (const char ch : sName)
        sShown += ch == '&' ? std::string("&&") : std::string(1, ch);
    std::string sText = "&" + std::to_string(lNumber) + " " + sShown;
    if (lSlash != std::string::npos) {
        std::string sFolder;
        for (const char ch : ShownPath(ParentFolder(sPath)))
            sFolder += ch == '&' ? std::string("&&") : std::string(1, ch);
        sText += "  (in " + sFolder + ")";
    }
    return sText;
}

} // namespace varnex
