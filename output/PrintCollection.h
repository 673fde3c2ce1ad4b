#pragma once
// Printing of an ordered list of text lines: a bold, underlined title on top
// of every page, the lines one per printed line (optionally wrapped when
// wider than the page), a footer with the page number at the bottom of every
// page, and a small badge of four slanted colour bands in the bottom right
// corner of the last page.

#include "IPrinterSurface.h"
#include "Rounding.h"
#include "seams/IBusyPointer.h"
#include "seams/ILogSink.h"
#include "seams/IPrompt.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace varnex {

struct PrintContext {
    IPrinterSurface& printer;
    IPrompt& prompt;
    ILogSink& log;
    IBusyPointer* busy = nullptr;
    std::string sAppTitle;            // AppTitle + AppVersion
    std::function<void()> doEvents{}; // lets the user interface breathe between pages
};

enum class PrintResult {
    Printed,
    Cancelled, // at the printer dialog or the wrapping question; nothing printed
    Failed,    // logged: the printer dialog failed, or the document was abandoned
};

// The texts of the wrapping question: the first five lines too long (each
// cut to 80 characters) and how many more there are.
std::string WrappingQuestion(const std::vector<std::string>& tooLong);
std::string WrappingQuestionTitle(const std::string& sAppTitle);

// The footer of a page: "[subtitle - ]application title - Page n".
std::string PageFooter(const std::string& sSubTitle, const std::string& sAppTitle, int lPage);

// Cuts a line wider than `dWidth` into pieces, each the longest leading part
// that still fits, at any character. A piece always takes at least one
// character, so a width narrower than one character gives one character per
// piece rather than no end.
std::vector<std::string> WrapLine(const std::string& sLine, double dWidth,
                                  const std::function<double(const std::string&)>& measure);

// A page that cannot take a single line below its title (the ten line
// heights of room every line needs are more than the page) is refused: the
// document is abandoned and the failure logged, instead of starting new
// pages without end.
PrintResult PrintCollection(const std::string& sTitle, const std::vector<std::string>& colLines,
                            IPrinterDialog& dlgPrinter, const std::string& sSubTitle,
                            const std::optional<PrintFont>& oFont, PrintContext& ctx);

} // namespace varnex
