/*
 * Turns exceptions into AppError values, and writes and reads back the one-line error text a
 * StepRunner logs. FormatErrorLine builds the line from the number, description, ending and
 * procedure. ParseErrorLine takes apart a line in any of the three endings. Report logs the line
 * and marks the runner as failed.
 */
#include "StepRunner.h"

#include "Severity.h"

#include <new>
#include <stdexcept>

namespace varnex {

AppError ToAppError(const std::exception& e) {
    // An AppError passes through as it is; out_of_range and bad_alloc get their own numbers, and
    // any other exception keeps its what() text under InvalidArgument.
    if (const auto* app = dynamic_cast<const AppError*>(&e)) return *app;
    if (dynamic_cast<const std::out_of_range*>(&e))
        return AppError(ErrorNumber::SubscriptOutOfRange, "Subscript out of range");
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return AppError(ErrorNumber::OutOfMemory, "Out of memory");
    return AppError(ErrorNumber::InvalidArgument, e.what());
}

AppError InvalidArgumentError() {
    return AppError(ErrorNumber::InvalidArgument, "Invalid procedure call or argument");
}

AppError UnknownAppError() {
    return InvalidArgumentError();
}

std::string FormatErrorLine(long lNumber, std::string_view sDescription, ErrorEnding eEnding,
                            std::string_view sProcedure, int lPosition) {
    std::string line = "Error " + std::to_string(lNumber) + " (";
    line += sDescription;
    switch (eEnding) {
    case ErrorEnding::SpaceParenIn:
        line += " ) in ";
        break;
    case ErrorEnding::HappenedIn:
        line += ") happened in ";
        break;
    case ErrorEnding::ParenIn:
        line += ") in ";
        break;
    }
    line += sProcedure;
    line += " at line " + std::to_string(lPosition);
    return line;
}

std::optional<ErrorLine> ParseErrorLine(std::string_view sLine) {
    constexpr std::string_view kStart = "Error ";
    constexpr std::string_view kAt = " at line ";
    if (sLine.substr(0, kStart.size()) != kStart) return std::nullopt;
    // The last " at line " and the first " (" are taken, so a description may itself hold " at
    // line ", but the number may not hold " (".
    const auto at = sLine.rfind(kAt);
    const auto open = sLine.find(" (");
    if (at == std::string_view::npos || open == std::string_view::npos || open > at)
        return std::nullopt;
    ErrorLine line;
    const auto number = sLine.substr(kStart.size(), open - kStart.size());
    const auto position = sLine.substr(at + kAt.size());
    // A position of nine digits at most (999999999) stays within an int, and the character checks
    // hand stol and stoi nothing but signs and digits.
    if (number.empty() || position.empty() ||
        number.find_first_not_of("-0123456789") != std::string_view::npos ||
        position.find_first_not_of("0123456789") != std::string_view::npos ||
        number.size() > 10 || position.size() > 9)
        return std::nullopt;
    line.lNumber = std::stol(std::string(number));
    line.lPosition = std::stoi(std::string(position));
    // The longest ending first: " ) in " also ends in ") in ".
    const std::string_view head = sLine.substr(0, at);
    for (const std::string_view ending : {") happened in ", " ) in ", ") in "}) {
        const auto end = head.rfind(ending);
        if (end == std::string_view::npos || end < open + 2) continue;
        line.sDescription = std::string(head.substr(open + 2, end - open - 2));
        line.sProcedure = std::string(head.substr(end + ending.size()));
        return line;
    }
    return std::nullopt;
}

void StepRunner::Report(const AppError& err, int lPosition) {
    m_bAnyFailed = true;
    m_log.LogThis(
        FormatErrorLine(err.Number(), err.Description(), m_eEnding, m_sProcedure, lPosition),
        sev_1_Error, false);
}

} // namespace varnex
