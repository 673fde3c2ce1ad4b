#pragma once
// The platform whose path and folder rules apply. Code that follows them
// takes it as a parameter, so the rules of both are tested on either.

namespace varnex {

enum class HostPlatform { Windows, Posix };

#ifdef _WIN32
inline constexpr HostPlatform kHostPlatform = HostPlatform::Windows;
#else
inline constexpr HostPlatform kHostPlatform = HostPlatform::Posix;
#endif

} // namespace varnex
