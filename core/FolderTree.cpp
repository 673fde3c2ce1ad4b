#include "FolderTree.h"

#include "PathRoots.h"

#include <vector>

namespace varnex {

bool MakeFolderTree(IFileStore& fs, const std::string& sFolder, HostPlatform ePlatform) {
    if (sFolder.empty()) return false;
    // The missing folders are leading parts of sFolder itself, so each is
    // made under the very name (separators and all) the caller wrote.
    std::vector<std::string> missing;
    std::string head = sFolder;
    // Every turn makes head strictly shorter or ends, so the walk ends for
    // any path.
    while (!fs.DirectoryExists(head)) {
        missing.push_back(head);
        head = ParentFolder(head, ePlatform);
        if (head.empty()) return false;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        if (!fs.MakeDirectory(*it)) break;
    return fs.DirectoryExists(sFolder);
}

} // namespace varnex
