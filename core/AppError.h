#pragma once
// The program's error object: a number and a description, as every trapped
// error is reported in the activity log. Where no number is given by the
// procedure itself the classic BASIC run-time numbers apply (see ErrorNumber).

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

// Turns whatever a failed statement threw into a number and a description:
// an AppError keeps its own, standard exceptions get the matching classic
// number (out of range -> 9, allocation -> 7, anything else -> 5).
AppError ToAppError(const std::exception& e);
AppError UnknownAppError();

} // namespace varnex
