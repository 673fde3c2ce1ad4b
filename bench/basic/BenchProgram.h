#pragma once
// The program the BASIC benchmarks decode: about 45 KB of 600 lines with
// hidden numbers in every line, followed by a saved variables area of every
// kind.

#include "ByteString.h"

namespace varnex::bench {

ByteString BenchProgramArea();
ByteString BenchVariablesArea();

} // namespace varnex::bench
