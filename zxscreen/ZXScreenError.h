#pragma once
// What the screen control throws to its host: an error number and a
// description, with no source. The control never logs; the host decides.
// Everything is inline so that a host that only loads the library at run
// time can still catch it and read the number.

#include <stdexcept>
#include <string>

// Visible even where the library hides its other symbols, so that the host
// and the library agree on the type being thrown.
#if defined(__GNUC__)
#define PIXMOSA_ERROR_VISIBLE __attribute__((visibility("default")))
#else
#define PIXMOSA_ERROR_VISIBLE
#endif

namespace pixmosa {

class PIXMOSA_ERROR_VISIBLE ZXScreenError : public std::runtime_error {
public:
    ZXScreenError(long number, const std::string& description)
        : std::runtime_error(description), m_lNumber(number) {}

    long Number() const { return m_lNumber; }
    std::string Description() const { return what(); }

private:
    long m_lNumber;
};

} // namespace pixmosa
