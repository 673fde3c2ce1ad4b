#pragma once
// Procedures that trap their own errors run their statements as numbered
// steps. A step that throws is logged at ERROR level in the procedure's own
// wording, with the step's number as the position, and the procedure goes on
// with its next step; its result is whatever it had reached.

#include "AppError.h"
#include "seams/ILogSink.h"

#include <optional>
#include <string>
#include <string_view>

namespace varnex {

// The three ways procedures word a trapped error after "Error n (description".
enum class ErrorEnding {
    SpaceParenIn, // " ) in "        GetDiskFiles, LoadImageFile, ReadSingleTrack, ...
    HappenedIn,   // ") happened in " SaveTAP, PrintCollection, AnalyzeBlock, ...
    ParenIn,      // ") in "         the screen window's save command
};

std::string FormatErrorLine(long lNumber, std::string_view sDescription, ErrorEnding eEnding,
                            std::string_view sProcedure, int lPosition);

// A logged error line taken apart again, for front ends that show the
// error in other words than the log's.
struct ErrorLine {
    long lNumber = 0;
    std::string sDescription;
    std::string sProcedure;
    int lPosition = 0;
};

// The parts of a line FormatErrorLine made (in any of its endings); nothing
// for any other text.
std::optional<ErrorLine> ParseErrorLine(std::string_view sLine);

class StepRunner {
public:
    StepRunner(ILogSink& log, std::string sProcedure, ErrorEnding eEnding)
        : m_log(log), m_sProcedure(std::move(sProcedure)), m_eEnding(eEnding) {}

    // Runs one step; returns false (after logging) when it threw.
    template <typename F> bool Run(int lPosition, F&& step) {
        try {
            step();
            return true;
        } catch (const std::exception& e) {
            Report(ToAppError(e), lPosition);
        } catch (...) {
            Report(UnknownAppError(), lPosition);
        }
        return false;
    }

    // Logs an error found without an exception, in the same form.
    void Report(const AppError& err, int lPosition);

    bool AnyFailed() const { return m_bAnyFailed; }

private:
    ILogSink& m_log;
    std::string m_sProcedure;
    ErrorEnding m_eEnding;
    bool m_bAnyFailed = false;
};

} // namespace varnex
