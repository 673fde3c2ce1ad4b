#pragma once
// <windows.h> as the whole tree includes it: without the rarely used parts
// of the API, and without the min/max macros that break std::min/std::max.

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif
