// libFuzzer target: arbitrary bytes as a flux capture.

#include "FluxFuzzBody.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Hands libFuzzer's bytes to RunFluxDecoders; any fault text it returns goes to stderr and then
// aborts, which libFuzzer records as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string fault =
        varnex::fuzz::RunFluxDecoders(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!fault.empty()) {
        std::fprintf(stderr, "fuzz_flux: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
