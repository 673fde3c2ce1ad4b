#pragma once
// The printer as the printing engine sees it. Every position and size is in
// twips (1/1440 inch); positions are relative to the top left corner of the
// printable area. A failing printer throws an AppError from any member.

#include <cstdint>
#include <string>

namespace varnex {

struct PrintFont {
    std::string sName = "Courier New";
    double dSize = 8; // points
    bool bBold = false;
    bool bItalic = false;
    bool bUnderline = false;
    bool bStrikeThrough = false;
};

class IPrinterSurface {
public:
    virtual ~IPrinterSurface() = default;

    // The whole sheet, and the part of it the printer can reach.
    virtual double PageWidth() = 0;
    virtual double PageHeight() = 0;
    virtual double PrintableWidth() = 0;
    virtual double PrintableHeight() = 0;

    // The font everything after it is printed and measured in; bold and
    // underline can be switched on their own.
    virtual void SetFont(const PrintFont& font) = 0;
    virtual void SetBold(bool bBold) = 0;
    virtual void SetUnderline(bool bUnderline) = 0;

    // Extent of a text in the current font. The height of one line, the
    // empty one included, is the font's line height. A text may hold line
    // breaks (CR LF, CR or LF): its height counts its lines and its width is
    // that of its widest line.
    virtual double TextWidth(const std::string& sText) = 0;
    virtual double TextHeight(const std::string& sText) = 0;

    // Prints 8-bit program text with its top left corner at x, y; a line
    // after a break starts at the left edge.
    virtual void PrintText(double x, double y, const std::string& sText) = 0;
    // A straight line in a colour laid out 0x00BBGGRR.
    virtual void DrawLine(double x1, double y1, double x2, double y2, std::uint32_t lColour) = 0;

    virtual void NewPage() = 0;
    virtual int Page() = 0; // the current page, from 1
    // Sends the document to the printer.
    virtual void EndDoc() = 0;
    // Drops the document begun so far: nothing of it is printed.
    virtual void KillDoc() = 0;
};

// The printer dialog the user chooses and sets up the printer in.
class IPrinterDialog {
public:
    virtual ~IPrinterDialog() = default;
    // False when the user cancelled; throws when the dialog fails.
    virtual bool ShowPrinter() = 0;
};

} // namespace varnex
