#pragma once
// The error object the grid control hands to its host: a number and a
// description, never a log line. The numbers are the classic run-time ones so
// a host can log them like its own errors.

#include <stdexcept>
#include <string>

namespace vor {

namespace VorErrorNumber {
constexpr long InvalidArgument = 5;
constexpr long OutOfMemory = 7;
constexpr long SubscriptOutOfRange = 9;
constexpr long DuplicateKey = 457;
} // namespace VorErrorNumber

class VorEditableGridError : public std::runtime_error {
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
