#pragma once
// Helpers shared by the output tests: records and a reader of tapes through
// Debian's tzxlist (scripted seams and the scratch folder come from the
// shared test support).

#include "OpusFileInfo.h"
#include "PeerTools.h"
#include "ScriptedSeams.h"
#include "TempFolder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace varnex::test {

inline OpusFileInfo MakeRecord(int type, const std::string& sRawName, const std::string& sData,
                               int param1 = 0, int param2 = 0) {
    OpusFileInfo f;
    f.EntryKind = 1;
    f.Entry.RawName = sRawName;
    f.Entry.Name = sRawName;
    f.FileType = type;
    f.DataLength = static_cast<int>(sData.size());
    f.Param1 = param1;
    f.Param2 = param2;
    f.Data = sData;
    return f;
}

// What tzxlist made of a tape: its whole text and its verdicts.
struct TzxListing {
    bool bAvailable = false;
    std::string sText;
    int lBlocks = 0;
    int lPasses = 0;
    int lFails = 0;
};

inline int CountOf(const std::string& sText, const std::string& sWhat) {
    int n = 0;
    for (auto p = sText.find(sWhat); p != std::string::npos; p = sText.find(sWhat, p + 1))
        ++n;
    return n;
}

inline TzxListing RunTzxlist(const std::string& sPath) {
    TzxListing listing;
    if (!OnPath("tzxlist")) return listing;
    listing.bAvailable = true;
    listing.sText = CaptureOutput("tzxlist '" + sPath + "' 2>&1");
    listing.lBlocks = CountOf(listing.sText, "--= Block #");
    listing.lPasses = CountOf(listing.sText, "(PASS)");
    listing.lFails = CountOf(listing.sText, "FAIL");
    return listing;
}

} // namespace varnex::test

// Every tape a test writes goes through tzxlist too: each block must be seen
// and pass its checksum.
#define EXPECT_TAPE_READS_BACK(path, blocks)                                                       \
    do {                                                                                           \
        const auto listing_ = ::varnex::test::RunTzxlist(path);                                    \
        if (!listing_.bAvailable) {                                                                \
            std::printf("tzxlist not installed (fuse-emulator-utils); tape not cross-checked\n");  \
            break;                                                                                 \
        }                                                                                          \
        EXPECT_EQ(listing_.lBlocks, (blocks)) << listing_.sText;                                   \
        EXPECT_EQ(listing_.lPasses, (blocks)) << listing_.sText;                                   \
        EXPECT_EQ(listing_.lFails, 0) << listing_.sText;                                           \
    } while (0)
