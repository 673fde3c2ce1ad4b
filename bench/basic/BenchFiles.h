#pragma once
// The benchmark program as files other tools read: on an Opus disk (file 1)
// and as a tape of its header and data blocks.

#include "ByteString.h"

#include <string>

namespace varnex::bench {

struct BenchFiles {
    ByteString sDiskImage;
    ByteString sTape;
};

BenchFiles MakeBenchFiles();

// Writes bytes to sPath; false when it cannot.
bool WriteBenchFile(const std::string& sPath, const ByteString& bytes);

} // namespace varnex::bench
