#pragma once
// The program's error object: a number and a description, as every trapped
// error is reported in the activity log. A procedure that names no number of
// its own uses the one of ErrorNumber that says what went wrong (5 an
// argument or a position that cannot be taken, 6 a value too large for its
// field, 9 an index outside its range, 53 a file that is not there, ...), so
// the same fault reads the same wherever it is logged.

#include <stdexcept>
#include <string>

namespace varnex {

namespace ErrorNumber {
constexpr long InvalidArgument = 5;
constexpr long Overflow = 6;
constexpr long OutOfMemory = 7;
constexpr long SubscriptOutOfRange = 9;
constexpr long FileNotFound = 53;
constexpr long DeviceIOError = 57;
constexpr long DiskFull = 61;
constexpr long PermissionDenied = 70;
constexpr long PathFileAccessError = 75;
constexpr long PathNotFound = 76;
constexpr long CannotCreateObject = 429;
constexpr long DuplicateKey = 457;
} // namespace ErrorNumber

class AppError : public std::runtime_error {
public:
    AppError(long number, std::string description, std::string source = {})
        : std::runtime_error(description), m_lNumber(number),
          m_sDescription(std::move(description)), m_sSource(std::move(source)) {}

    long Number() const { return m_lNumber; }
    const std::string& Description() const { return m_sDescription; }
    const std::string& Source() const { return m_sSource; }

private:
    long m_lNumber;
    std::string m_sDescription;
    std::string m_sSource;
};

// Error 5, "Invalid procedure call or argument": a call or an argument that
// cannot be taken, such as a byte position past the end of the data. The one
// place that description is spelt.
AppError InvalidArgumentError();

// Turns whatever a failed statement threw into a number and a description:
// an AppError keeps its own, standard exceptions get the number of their kind
// (out of range -> 9, allocation -> 7, anything else -> 5 with its own text).
AppError ToAppError(const std::exception& e);
// What a statement that threw something other than an exception reports:
// error 5 with its usual description.
AppError UnknownAppError();

} // namespace varnex
