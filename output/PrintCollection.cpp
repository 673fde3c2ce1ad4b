#include "PrintCollection.h"

#include "AppError.h"
#include "StepRunner.h"

namespace varnex {

namespace {

constexpr int kStepPrinterDialog = 1;
constexpr double kFooterLift = 720; // half an inch above the bottom of the printable area
constexpr int kLinesOfRoom = 10;    // a line goes on a page only with this many line heights left

// The badge's bands from right to left: cyan, green, yellow, red (0x00BBGGRR).
constexpr std::uint32_t kBadgeColours[4] = {0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF};

// One print-out: the printer's current position as the lines advance it.
class CollectionPrinter {
public:
    CollectionPrinter(PrintContext& ctx, const std::string& sTitle, const std::string& sSubTitle)
        : m_ctx(ctx), m_printer(ctx.printer), m_sTitle(sTitle), m_sSubTitle(sSubTitle) {}

    // The step under way, for the log when one fails.
    int Step() const { return m_lStep; }

    PrintResult Run(const std::vector<std::string>& colLines,
                    const std::optional<PrintFont>& oFont) {
        m_lStep = 3;
        m_printer.SetFont(oFont ? *oFont : PrintFont{});

        m_lStep = 4;
        PrintTitle(m_printer.PrintableWidth());

        m_lStep = 5;
        const double width = m_printer.PrintableWidth();
        const auto measure = [this](const std::string& s) { return m_printer.TextWidth(s); };
        std::vector<std::string> tooLong;
        std::vector<std::string> wrapped;
        for (const auto& line : colLines) {
            if (measure(line) > width) {
                tooLong.push_back(line);
                for (auto& piece : WrapLine(line, width, measure))
                    wrapped.push_back(piece);
            } else {
                wrapped.push_back(line);
            }
        }

        m_lStep = 6;
        const std::vector<std::string>* toPrint = &colLines;
        if (!tooLong.empty()) {
            switch (m_ctx.prompt.Show(WrappingQuestion(tooLong),
                                      MessageStyle::ExclamationYesNoCancel,
                                      WrappingQuestionTitle(m_ctx.sAppTitle))) {
            case MessageButton::Yes:
                toPrint = &wrapped;
                break;
            case MessageButton::No:
                break;
            default:
                m_printer.KillDoc();
                m_printer.EndDoc();
                return PrintResult::Cancelled;
            }
        }

        m_lStep = 7;
        bool pageHasLine = false;
        for (const auto& line : *toPrint) {
            while (m_printer.PageHeight() - kLinesOfRoom * m_printer.TextHeight(line) <= m_y) {
                if (!pageHasLine)
                    throw AppError(ErrorNumber::InvalidArgument,
                                   "Page too small to hold a line below the title");
                PrintFooter();
                m_printer.NewPage();
                m_x = m_y = 0;
                PrintTitle(m_printer.PageWidth());
                pageHasLine = false;
                if (m_ctx.doEvents) m_ctx.doEvents();
            }
            m_printer.SetBold(false);
            m_printer.SetUnderline(false);
            PrintLine(line);
            pageHasLine = true;
        }

        m_lStep = 8;
        PrintFooter();

        m_lStep = 9;
        DrawBadge();

        m_lStep = 10;
        m_printer.EndDoc();
        return PrintResult::Printed;
    }

private:
    PrintContext& m_ctx;
    IPrinterSurface& m_printer;
    const std::string& m_sTitle;
    const std::string& m_sSubTitle;
    int m_lStep = 0;
    double m_x = 0;
    double m_y = 0;

    // Prints at the current position, then goes to the start of the next line.
    void PrintLine(const std::string& sText) {
        m_printer.PrintText(m_x, m_y, sText);
        m_y += m_printer.TextHeight(sText);
        m_x = 0;
    }

    // The title, bold and underlined, centred in `dWidth` when it is
    // narrower, then an empty line.
    void PrintTitle(double dWidth) {
        m_printer.SetBold(true);
        m_printer.SetUnderline(true);
        const double titleWidth = m_printer.TextWidth(m_sTitle);
        if (titleWidth < dWidth) m_x = (dWidth - titleWidth) / 2;
        PrintLine(m_sTitle);
        PrintLine("");
    }

    void PrintFooter() {
        const std::string footer = PageFooter(m_sSubTitle, m_ctx.sAppTitle, m_printer.Page());
        m_y = m_printer.PrintableHeight() - m_printer.TextHeight(footer) - kFooterLift;
        PrintLine(footer);
    }

    void DrawBadge() {
        const double w = m_printer.TextWidth("W");
        const double h = m_printer.TextHeight("W");
        const double right = m_printer.PrintableWidth();
        const double bottom = m_printer.PrintableHeight();
        for (int k = 0; k < 4; ++k) {
            const long first = RoundHalfEven(w / 2 * k);
            const long last = RoundHalfEven(w / 2 * (k + 1));
            for (long m = first; m <= last; ++m)
                m_printer.DrawLine(right - w - m, bottom, right - m, bottom - h, kBadgeColours[k]);
        }
    }
};

} // namespace

std::string WrappingQuestion(const std::vector<std::string>& tooLong) {
    // The question must fit on a screen with its buttons in reach: a few of
    // the lines, each cut short, and a count of the rest.
    constexpr std::size_t kLinesShown = 5;
    constexpr std::size_t kCharactersShown = 80;
    std::string text = "There are lines too long to fit in the page:\n";
    for (std::size_t i = 0; i < tooLong.size() && i < kLinesShown; ++i)
        text += "\n" + (tooLong[i].size() > kCharactersShown
                            ? tooLong[i].substr(0, kCharactersShown) + "..."
                            : tooLong[i]);
    if (tooLong.size() > kLinesShown) {
        const std::size_t lMore = tooLong.size() - kLinesShown;
        text += "\n... and " + std::to_string(lMore) + (lMore == 1 ? " more line" : " more lines");
    }
    text += "\n\nSelect YES to print wrapped, NO to print without wrapping, or CANCEL to abort "
            "printing.";
    return text;
}

std::string WrappingQuestionTitle(const std::string& sAppTitle) {
    return sAppTitle + " - Wrapping Needed!";
}

std::string PageFooter(const std::string& sSubTitle, const std::string& sAppTitle, int lPage) {
    const std::string tail = sAppTitle + " - Page " + std::to_string(lPage);
    return sSubTitle.empty() ? tail : sSubTitle + " - " + tail;
}

std::vector<std::string> WrapLine(const std::string& sLine, double dWidth,
                                  const std::function<double(const std::string&)>& measure) {
    std::vector<std::string> pieces;
    std::string rest = sLine;
    while (!rest.empty() && measure(rest) > dWidth) {
        // The shortest leading part that is too wide; the piece is one
        // character shorter, but never empty.
        std::size_t tooWide = 1;
        while (tooWide < rest.size() && measure(rest.substr(0, tooWide)) <= dWidth)
            ++tooWide;
        const std::size_t take = tooWide > 1 ? tooWide - 1 : 1;
        pieces.push_back(rest.substr(0, take));
        rest.erase(0, take);
    }
    if (!rest.empty() || pieces.empty()) pieces.push_back(rest);
    return pieces;
}

PrintResult PrintCollection(const std::string& sTitle, const std::vector<std::string>& colLines,
                            IPrinterDialog& dlgPrinter, const std::string& sSubTitle,
                            const std::optional<PrintFont>& oFont, PrintContext& ctx) {
    StepRunner steps(ctx.log, "PrintCollection", ErrorEnding::HappenedIn);
    // A cancel at the printer dialog ends it all quietly; a dialog that fails
    // is a failure like any other, logged, with nothing begun to drop.
    bool bAccepted = false;
    if (!steps.Run(kStepPrinterDialog, [&] { bAccepted = dlgPrinter.ShowPrinter(); }))
        return PrintResult::Failed;
    if (!bAccepted) return PrintResult::Cancelled;

    BusyGuard busy(ctx.busy);
    CollectionPrinter job(ctx, sTitle, sSubTitle);
    try {
        return job.Run(colLines, oFont);
    } catch (const std::exception& e) {
        steps.Report(ToAppError(e), job.Step());
    } catch (...) {
        steps.Report(UnknownAppError(), job.Step());
    }
    // Whatever was begun is dropped rather than left half-sent.
    try {
        ctx.printer.KillDoc();
    } catch (...) {
    }
    return PrintResult::Failed;
}

} // namespace varnex
