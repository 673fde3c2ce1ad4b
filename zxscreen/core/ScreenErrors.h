#pragma once
// The error numbers and texts the screen control reports to its host. They
// live in the pure core so that every front end refusing a screen (the
// control, the command-line export) says the same thing.

#include <cstddef>
#include <string>

namespace pixmosa {

namespace ScreenError {
constexpr long WrongLength = -32768; // a screen string neither empty nor 6912 bytes
constexpr long Failed = -32767;      // a bad file length, or a decoding step that failed
} // namespace ScreenError

inline std::string WrongLengthText(std::size_t n) {
    return "Invalid SCRBytes length: " + std::to_string(n) + " bytes (a SCREEN$ has 6912).";
}

inline std::string InvalidFileLengthText(unsigned long long n) {
    return "Invalid file length: " + std::to_string(n) + " bytes.";
}

inline constexpr const char* kFailedMainBufferText = "Failed call SetMainBufferFromString.";

} // namespace pixmosa
