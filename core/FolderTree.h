#pragma once
// Creates a folder together with any of its missing ancestors.

#include "HostPlatform.h"
#include "seams/IFileStore.h"

#include <string>

namespace varnex {

// Walks up from sFolder to the nearest existing ancestor, never above the
// path's root ("/", "C:\", "\\server\share\"), then creates the missing
// folders from the top down. Returns whether a folder exists at sFolder
// afterwards; false without creating anything when no ancestor exists at
// all (a path with no separator, an absent drive or share).
bool MakeFolderTree(IFileStore& fs, const std::string& sFolder,
                    HostPlatform ePlatform = kHostPlatform);

} // namespace varnex
