#include "FolderTree.h"

#include "PathSeparator.h"

#include <vector>

namespace varnex {

namespace {
bool StartsWithTwoSeparators(const std::string& s) {
    return s.size() >= 2 && IsPathSeparator(s[0]) && IsPathSeparator(s[1]);
}
} // namespace

bool MakeFolderTree(IFileStore& fs, const std::string& sFolder) {
    if (sFolder.empty()) return false;
    std::string head = sFolder;
    std::vector<std::string> missing;
    // Every turn makes head strictly shorter or ends, so the walk ends for
    // any path.
    while (!fs.DirectoryExists(head)) {
        const auto pos = LastSeparator(head);
        if (pos == std::string::npos) return false;
        std::string name = head.substr(pos + 1);
        if (!name.empty()) missing.insert(missing.begin(), std::move(name));
        // Cutting "/a" leaves the root "/" rather than nothing.
        std::string parent = head.substr(0, pos == 0 ? 1 : pos);
        if (parent == head) return false;
        // A network path ("\\server\share\...") whose share is missing must
        // not fall back to the root of the current drive.
        if (StartsWithTwoSeparators(sFolder) && parent.size() <= 2) return false;
        head = std::move(parent);
    }
    std::string path = head;
    for (const auto& name : missing) {
        path = JoinPath(path, name);
        if (!fs.MakeDirectory(path)) break;
    }
    return fs.DirectoryExists(sFolder);
}

} // namespace varnex
