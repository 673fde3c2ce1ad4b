#pragma once
// The error object the grid control hands to its host: a number and a
// description, never a log line. The numbers are those a host already logs
// for the same faults: 5 an invalid argument, 7 out of memory, 9 a row or
// column out of range, 457 a key already in a collection.
// Everything is inline so that a host that only loads the library at run
// time can still catch it and read the number.

#include <stdexcept>
#include <string>

// Visible even where the library hides its other symbols, so that the host
// and the library agree on the type being thrown.
#if defined(__GNUC__)
#define VOREDITABLEGRID_ERROR_VISIBLE __attribute__((visibility("default")))
#else
#define VOREDITABLEGRID_ERROR_VISIBLE
#endif

namespace vor {

namespace VorErrorNumber {
constexpr long InvalidArgument = 5;
constexpr long OutOfMemory = 7;
constexpr long SubscriptOutOfRange = 9;
constexpr long DuplicateKey = 457;
} // namespace VorErrorNumber

class VOREDITABLEGRID_ERROR_VISIBLE VorEditableGridError : public std::runtime_error {
public:
    VorEditableGridError(long number, const std::string& description)
        : std::runtime_error(description), m_lNumber(number), m_sDescription(description) {}

    long Number() const { return m_lNumber; }
    const std::string& Description() const { return m_sDescription; }

    static VorEditableGridError OutOfRange() {
        return {VorErrorNumber::SubscriptOutOfRange, "Subscript out of range"};
    }
    static VorEditableGridError InvalidArgument() {
        return {VorErrorNumber::InvalidArgument, "Invalid procedure call or argument"};
    }
    static VorEditableGridError OutOfMemory() {
        return {VorErrorNumber::OutOfMemory, "Out of memory"};
    }

private:
    long m_lNumber;
    std::string m_sDescription;
};

} // namespace vor
