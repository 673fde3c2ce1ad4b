/*
 * Parses the short fault form into a FloppyFaults, throwing an AppError that quotes the item on
 * the first thing it cannot read. ParseFloppyFaults splits the text on ';' and dispatches on each
 * item's name. AddPlaces expands a place list into one FloppyFault per place. Number reads and
 * range-checks every numeric field, so no number outside its stated range reaches the result.
 */
#include "FloppyFaults.h"

#include "AppError.h"
#include "AsciiText.h"
#include "FloppyPort.h"

#include <charconv>
#include <string>

namespace varnex {

namespace {

// Every parse error goes through here, so each message has the same shape and error number.
[[noreturn]] void Bad(std::string_view sItem, std::string_view sWhy) {
    throw AppError(ErrorNumber::InvalidArgument,
                   "Bad floppy fault \"" + std::string(sItem) + "\": " + std::string(sWhy));
}

// A whole number in decimal, or in hex after 0x, within [lLow, lHigh].
long long Number(std::string_view sText, long long lLow, long long lHigh, std::string_view sItem) {
    sText = TrimBlanks(sText);
    int lBase = 10;
    // The prefix needs a digit after it: a bare "0x" is read as decimal, stops at the x and is
    // rejected as not a number.
    if (sText.size() > 2 && sText[0] == '0' && (sText[1] == 'x' || sText[1] == 'X')) {
        sText.remove_prefix(2);
        lBase = 16;
    }
    long long lValue = 0;
    const auto [end, ec] =
        std::from_chars(sText.data(), sText.data() + sText.size(), lValue, lBase);
    // Trailing text fails as well as an empty value, so "12a" and "" are both rejected; a leading
    // '-' parses but then fails the range test.
    if (sText.empty() || ec != std::errc() || end != sText.data() + sText.size())
        Bad(sItem, "\"" + std::string(sText) + "\" is not a number");
    if (lValue < lLow || lValue > lHigh) Bad(sItem, std::to_string(lValue) + " is out of range");
    return lValue;
}

void AddPlaces(FloppyFaults& out, std::string_view sPlaces, std::uint32_t lCode,
               std::string_view sItem) {
    // Takes one comma-separated place per pass and stops after the last one, when no comma is
    // left; an empty place, as in "0:1,,0:2" or after a trailing comma, throws.
    for (bool bMore = true; bMore;) {
        const auto comma = sPlaces.find(',');
        std::string_view sPlace = TrimBlanks(sPlaces.substr(0, comma));
        bMore = comma != std::string_view::npos;
        if (bMore) sPlaces = sPlaces.substr(comma + 1);
        if (sPlace.empty()) Bad(sItem, "no place given");

        FloppyFault fault;
        fault.lCode = lCode;
        // A repeat count comes off the end first, so "1:39x2" leaves "1:39" with lTimes 2; without
        // one, lTimes stays -1.
        if (const auto x = sPlace.find_first_of("xX"); x != std::string_view::npos) {
            fault.lTimes = static_cast<int>(Number(sPlace.substr(x + 1), 1, 1000000, sItem));
            sPlace = sPlace.substr(0, x);
        }
        const auto c1 = sPlace.find(':');
        if (c1 == std::string_view::npos) Bad(sItem, "a place is HEAD:TRACK[:SECTOR]");
        const auto c2 = sPlace.find(':', c1 + 1);
        fault.lHead = static_cast<int>(Number(sPlace.substr(0, c1), 0, 1, sItem));
        // With no second colon the track runs to the end and the sector stays -1: "0:12" is head
        // 0, track 12, every sector, while "0:12:3" adds sector 3.
        fault.lTrack = static_cast<int>(Number(
            sPlace.substr(c1 + 1, c2 == std::string_view::npos ? c2 : c2 - c1 - 1), 0, 79, sItem));
        if (c2 != std::string_view::npos)
            fault.lSector = static_cast<int>(Number(sPlace.substr(c2 + 1), 0, 17, sItem));
        out.faults.push_back(fault);
    }
}

} // namespace

FloppyFaults ParseFloppyFaults(std::string_view sSpec) {
    FloppyFaults out;
    while (!sSpec.empty()) {
        const auto semi = sSpec.find(';');
        const std::string_view sItem = TrimBlanks(sSpec.substr(0, semi));
        sSpec = semi == std::string_view::npos ? std::string_view{} : sSpec.substr(semi + 1);
        // Empty items, from ";;" or a trailing ';', are skipped rather than rejected.
        if (sItem.empty()) continue;

        const auto eq = sItem.find('=');
        const std::string sName = LowerAscii(TrimBlanks(sItem.substr(0, eq)));
        const bool bHasValue = eq != std::string_view::npos;
        const std::string_view sValue =
            bHasValue ? TrimBlanks(sItem.substr(eq + 1)) : std::string_view{};
        auto needValue = [&] {
            if (!bHasValue || sValue.empty()) Bad(sItem, "needs a value");
        };

        if (sName == "nodisk") {
            out.lNoDiskChecks =
                bHasValue ? static_cast<int>(Number(sValue, 1, 1000000, sItem)) : -1;
        } else if (sName == "crc") {
            needValue();
            AddPlaces(out, sValue, DriveError::CRC, sItem);
        } else if (sName == "missing") {
            needValue();
            AddPlaces(out, sValue, DriveError::SectorNotFound, sItem);
        } else if (sName == "error") {
            needValue();
            const auto at = sValue.find('@');
            if (at == std::string_view::npos) Bad(sItem, "write error=CODE@PLACES");
            // Code 0 is excluded because Control reports success as 0, so it could never read as a
            // failure.
            const auto lCode =
                static_cast<std::uint32_t>(Number(sValue.substr(0, at), 1, 0xFFFFFFFF, sItem));
            AddPlaces(out, sValue.substr(at + 1), lCode, sItem);
        } else if (sName == "slow") {
            needValue();
            out.lSeekMs = static_cast<int>(Number(sValue, 0, 60000, sItem));
        } else if (sName == "nodriver") {
            if (bHasValue) Bad(sItem, "takes no value");
            out.bNoDriver = true;
        } else if (sName == "version") {
            needValue();
            std::string sHex(sValue);
            // The value is always hex: "0100" becomes "0x0100", while "0x0100" is kept as it is.
            if (sHex.size() < 2 || (sHex[1] != 'x' && sHex[1] != 'X')) sHex = "0x" + sHex;
            out.lVersion = static_cast<std::uint32_t>(Number(sHex, 0, 0xFFFFFFFF, sItem));
        } else if (sName == "drive") {
            needValue();
            // needValue has already made sValue non-empty, so its first character can be read
            // before the length check; "b" gives drive 1.
            const char c = UpperAscii(sValue[0]);
            if (sValue.size() != 1 || c < 'A' || c > 'Z')
                Bad(sItem, "a drive is one letter A to Z");
            out.byDrive = static_cast<std::uint8_t>(c - 'A');
        } else if (sName == "cylinders") {
            needValue();
            // The range test rejects everything outside 40 to 80; the next line rejects everything
            // between them.
            out.lCylinders = static_cast<int>(Number(sValue, 40, 80, sItem));
            if (out.lCylinders != 40 && out.lCylinders != 80)
                Bad(sItem, "a drive has 40 or 80 cylinders");
        } else {
            Bad(sItem, "unknown fault");
        }
    }
    return out;
}

} // namespace varnex
