// libFuzzer target: any bytes as the data of a BASIC file. The analysis must
// end, read nothing past the data, and list only text the listing can hold,
// in every form a listing is written.

#include "BasicAnalysis.h"
#include "ZXUnicode.h"
#include "ZmakebasText.h"
#include "seams/ILogSink.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

struct NullLog : varnex::ILogSink {
    bool LogThis(const std::string&, int, bool) override { return true; }
};

void CheckText(const std::string& s) {
    for (const char c : s) {
        const auto b = static_cast<unsigned char>(c);
        if ((b < 32 || b > 126) && b != 0xA9) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    NullLog log;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const varnex::BASICAnalysis a = varnex::AnalyzeBlock(bytes, log);
    for (const auto& line : a.Lines) {
        CheckText(line.oLine.ExpandedLine());
        CheckText(line.oLine.UnexpandedLine());
        // The forms made to share: tokeniser input is printable ASCII, the
        // Unicode text holds no control character.
        for (const char c : varnex::ZmakebasBASICLine(line.oLine.LineNumber(), line.oLine.Bytes()))
            if (c < 32 || c > 126) std::abort();
        for (const char c :
             varnex::UnicodeBASICLine(line.oLine.LineNumber(), line.oLine.Bytes(), true))
            if (static_cast<unsigned char>(c) < 32 || c == 127) std::abort();
    }
    // Names keep their bytes with bit 7 cleared, whatever they are; the
    // contents go through the Spectrum text expansion.
    for (const auto& var : a.Variables)
        CheckText(var.VariableValues());
    if (a.VariablesOffset && *a.VariablesOffset >= size) std::abort();
    return 0;
}
