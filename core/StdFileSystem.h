#pragma once
// The real file store under the name the start-up code of the windows still
// uses for it; everything else names LocalFileStore.

#include "LocalFileStore.h"

namespace varnex {

using StdFileSystem = LocalFileStore;

} // namespace varnex
