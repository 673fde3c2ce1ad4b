#include "StepRunner.h"

#include "Severity.h"

#include <new>
#include <stdexcept>

namespace varnex {

AppError ToAppError(const std::exception& e) {
    if (const auto* app = dynamic_cast<const AppError*>(&e)) return *app;
    if (dynamic_cast<const std::out_of_range*>(&e))
        return AppError(ErrorNumber::SubscriptOutOfRange, "Subscript out of range");
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return AppError(ErrorNumber::OutOfMemory, "Out of memory");
    return AppError(ErrorNumber::InvalidArgument, e.what());
}

AppError UnknownAppError() {
    return AppError(ErrorNumber::InvalidArgument, "Invalid procedure call or argument");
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

void StepRunner::Report(const AppError& err, int lPosition) {
    m_bAnyFailed = true;
    m_log.LogThis(
        FormatErrorLine(err.Number(), err.Description(), m_eEnding, m_sProcedure, lPosition),
        sev_1_Error, false);
}

} // namespace varnex
