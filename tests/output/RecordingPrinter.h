/*
 * A fake printer surface that records each text, line, page break and document end as an Op
 * stamped with its page, plus a fake print dialog. Text width is the character count times a fixed
 * width, wider when bold, so tests can work out layout by hand. Setting lFailAtText makes one
 * chosen PrintText throw AppError 482, for testing failure paths. Texts, Lines and Count filter
 * the record afterwards.
 */
#pragma once
// A printer that records what it is asked to do. Every character is the same
// width (wider when bold) and every line the same height, so the tests can
// work out positions by hand.

#include "AppError.h"
#include "IPrinterSurface.h"

#include <string>
#include <vector>

namespace varnex::test {

struct RecordingPrinter : IPrinterSurface {
    // Fields that an op's kind does not use keep their zero or empty defaults; Of builds a bare op
    // of a given kind.
    struct Op {
        enum Kind { Text, Line, NewPage, EndDoc, KillDoc } eKind = Text;
        static Op Of(Kind k) {
            Op op;
            op.eKind = k;
            return op;
        }
        double x = 0, y = 0, x2 = 0, y2 = 0;
        std::string sText;
        bool bBold = false, bUnderline = false;
        std::uint32_t lColour = 0;
        int lPage = 0;
    };

    // With these sizes, 11500 / 105 leaves room for 109 plain or 100 bold characters per printable
    // line, and 15000 / 200 for 75 lines per page.
    double dPageWidth = 12500, dPageHeight = 16000;
    double dPrintableWidth = 11500, dPrintableHeight = 15000;
    double dCharWidth = 105, dBoldCharWidth = 115, dLineHeight = 200;
    int lFailAtText = -1; // the text print (from 0) that throws, -1 for none

    std::vector<Op> ops;
    std::vector<PrintFont> fonts;
    // This is the current style, set by SetFont, SetBold and SetUnderline, and copied onto every
    // text op.
    bool bBold = false, bUnderline = false;
    // NewPage records its op before counting up, so the break itself carries no page and later ops
    // carry the new one.
    int lPage = 1;
    int lTexts = 0;

    double PageWidth() override { return dPageWidth; }
    double PageHeight() override { return dPageHeight; }
    double PrintableWidth() override { return dPrintableWidth; }
    double PrintableHeight() override { return dPrintableHeight; }
    void SetFont(const PrintFont& font) override {
        fonts.push_back(font);
        bBold = font.bBold;
        bUnderline = font.bUnderline;
    }
    void SetBold(bool b) override { bBold = b; }
    void SetUnderline(bool b) override { bUnderline = b; }
    // For example, "ABC" measures 3 * 105 = 315 plain and 345 bold.
    double TextWidth(const std::string& s) override {
        return static_cast<double>(s.size()) * (bBold ? dBoldCharWidth : dCharWidth);
    }
    double TextHeight(const std::string&) override { return dLineHeight; }
    void PrintText(double x, double y, const std::string& s) override {
        // The count is compared before it goes up, so 0 fails the first call. The failing call
        // records nothing, and only that one call throws.
        if (lTexts++ == lFailAtText) throw AppError(482, "Printer error");
        Op op = Op::Of(Op::Text);
        op.x = x;
        op.y = y;
        op.sText = s;
        op.bBold = bBold;
        op.bUnderline = bUnderline;
        op.lPage = lPage;
        ops.push_back(op);
    }
    void DrawLine(double x1, double y1, double x2, double y2, std::uint32_t colour) override {
        Op op = Op::Of(Op::Line);
        op.x = x1;
        op.y = y1;
        op.x2 = x2;
        op.y2 = y2;
        op.lColour = colour;
        op.lPage = lPage;
        ops.push_back(op);
    }
    void NewPage() override {
        ops.push_back(Op::Of(Op::NewPage));
        ++lPage;
    }
    int Page() override { return lPage; }
    void EndDoc() override { ops.push_back(Op::Of(Op::EndDoc)); }
    void KillDoc() override { ops.push_back(Op::Of(Op::KillDoc)); }

    std::vector<Op> Texts() const {
        std::vector<Op> out;
        for (const auto& op : ops)
            if (op.eKind == Op::Text) out.push_back(op);
        return out;
    }
    std::vector<Op> Lines() const {
        std::vector<Op> out;
        for (const auto& op : ops)
            if (op.eKind == Op::Line) out.push_back(op);
        return out;
    }
    int Count(Op::Kind k) const {
        int n = 0;
        for (const auto& op : ops)
            n += op.eKind == k;
        return n;
    }
};

// Each ShowPrinter call is counted, then either throws (bFail) or returns bAccept, which stands
// for OK versus Cancel.
struct FakeDialog : IPrinterDialog {
    bool bAccept = true;
    bool bFail = false; // throws as a dialog that cannot be shown
    int lShown = 0;
    bool ShowPrinter() override {
        ++lShown;
        if (bFail) throw AppError(482, "Printer error");
        return bAccept;
    }
};

} // namespace varnex::test
