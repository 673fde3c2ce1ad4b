#pragma once
// The file store under the name the start-up code of the windows still uses
// for it; everything else names IFileStore.

#include "seams/IFileStore.h"

namespace varnex {

using IFileSystem = IFileStore;

} // namespace varnex
