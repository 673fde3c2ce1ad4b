// Each container reader on hand-made broken files: refused with a reason or
// read as far as it makes sense, never a crash, a hang or a runaway
// allocation.

#include "FluxContainerWriters.h"
#include "HfeReader.h"
#include "ImageLoader.h"
#include "KryoFluxReader.h"
#include "LocalFileStore.h"
#include "RecordingLog.h"
#include "ScpReader.h"
#include "ScriptedSeams.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace varnex {
namespace {

// Writes v little-endian over four bytes that the string must already hold.
void PutLE32(ByteString& s, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A small valid SCP of one track of two revolutions, to break.
ByteString SmallScp() {
    // Two revolutions of four and two intervals on cylinder 0 side 0, written for one side.
    FluxTrack t{0, 0, {{4000, 6000, 8000, 4000}, {4000, 4000}}};
    return test::WriteScp({t}, 1);
}
// The first track header follows the 16-byte file header and a table of 168 four-byte track
// offsets that starts at 0x10.
constexpr std::size_t kScpFirstTrackHeader = 0x10 + 168 * 4;

// One track of 4096 cells a side, side 0 all 0s and side 1 all 1s, as version 1.
ByteString SmallHfe() {
    test::HfeTrack t;
    t.Side[0] = test::Cells(4096, 0);
    t.Side[1] = test::Cells(4096, 1);
    return test::WriteHfe({t}, 2, false);
}

enum class Reader { Scp, KryoFlux, Hfe };
enum class Outcome { Refused, ReadsWithoutSectors };

struct BrokenCase {
    const char* name;
    Reader reader;
    ByteString (*make)();
    Outcome outcome;
};

// Gives every track a reader yields to one sink that totals its intervals; the tests check only
// whether reading throws, not the total.
std::size_t ReadAll(Reader r, std::string_view bytes) {
    std::size_t lIntervals = 0;
    const FluxTrackSink count = [&](FluxTrack&& t) {
        for (const auto& rev : t.Revolutions)
            lIntervals += rev.size();
    };
    if (r == Reader::Scp) ReadScpTracks(bytes, count);
    if (r == Reader::Hfe) ReadHfeTracks(bytes, count);
    if (r == Reader::KryoFlux) count(ReadKryoFluxStream(bytes, 0, 0));
    return lIntervals;
}

class BrokenFluxFile : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFluxFile, IsRefusedOrReadSafely) {
    const ByteString bytes = GetParam().make();
    if (GetParam().outcome == Outcome::Refused) {
        EXPECT_THROW(ReadAll(GetParam().reader, bytes), FluxFormatError);
    } else {
        EXPECT_NO_THROW(ReadAll(GetParam().reader, bytes));
    }
}

const BrokenCase kCases[] = {
    {"ScpTruncatedHeader", Reader::Scp, [] { return SmallScp().substr(0, 9); }, Outcome::Refused},
    {"ScpTrackOffsetPastTheEnd", Reader::Scp,
     [] {
         ByteString s = SmallScp();
         // The first track's table entry now points far beyond the file.
         PutLE32(s, 0x10, 0x7FFFFFF0);
         return s;
     },
     Outcome::Refused},
    {"ScpDataOffsetPastTheEnd", Reader::Scp,
     [] {
         ByteString s = SmallScp();
         // After the track header's 4 bytes, each revolution has 12: index time, interval count,
         // data offset; this moves revolution 0's data past the end.
         PutLE32(s, kScpFirstTrackHeader + 4 + 8, 0xFFFFFF00);
         return s;
     },
     Outcome::Refused},
    {"ScpCountBeyondAnyDisk", Reader::Scp,
     [] {
         ByteString s = SmallScp();
         // An interval count no file of this size can hold, to be refused rather than allocated.
         PutLE32(s, kScpFirstTrackHeader + 4 + 4, 0xFFFFFFFF);
         return s;
     },
     Outcome::Refused},
    {"ScpCutInsideTheFlux", Reader::Scp, [] { return SmallScp().substr(0, SmallScp().size() - 3); },
     Outcome::Refused},
    {"ScpZeroLengthTracks", Reader::Scp,
     [] {
         ByteString s = SmallScp();
         // Both revolutions' counts become 0: a well-formed file of empty revolutions, read
         // without error.
         PutLE32(s, kScpFirstTrackHeader + 4 + 4, 0);
         PutLE32(s, kScpFirstTrackHeader + 4 + 16, 0);
         return s;
     },
     Outcome::ReadsWithoutSectors},
    {"ScpNoTrackHeaderWhereTheTableSays", Reader::Scp,
     [] {
         ByteString s = SmallScp();
         // Breaks the first byte of the track header's signature.
         s[kScpFirstTrackHeader] = 'X';
         return s;
     },
     Outcome::Refused},
    {"KryoFluxEndlessOutOfBandBlock", Reader::KryoFlux,
     [] {
         // The block header's length, FFFF, runs far past the three bytes that follow it.
         return ByteString("\x0D\x04\xFF\xFF"
                           "abc",
                           7);
     },
     Outcome::Refused},
    {"KryoFluxCutInsideAValue", Reader::KryoFlux, [] { return ByteString("\x20\x21\x0C\x01", 4); },
     Outcome::Refused},
    {"KryoFluxCutInsideABlockHeader", Reader::KryoFlux,
     [] { return ByteString("\x20\x0D\x02", 3); }, Outcome::Refused},
    {"KryoFluxEmpty", Reader::KryoFlux, [] { return ByteString(); }, Outcome::ReadsWithoutSectors},
    {"KryoFluxIndexesRunningBackwards", Reader::KryoFlux,
     [] {
         ByteString s;
         // Three index blocks whose 12-byte payloads begin with stream positions 900, 5 and 400,
         // each followed by 100 bytes of 0x60: positions that go backwards must not throw.
         for (std::uint32_t pos : {900u, 5u, 400u}) {
             s += ByteString("\x0D\x02\x0C\x00", 4);
             ByteString payload(12, '\0');
             PutLE32(payload, 0, pos);
             s += payload;
             s += ByteString(100, '\x60');
         }
         return s;
     },
     Outcome::ReadsWithoutSectors},
    {"HfeTruncatedHeader", Reader::Hfe, [] { return SmallHfe().substr(0, 12); }, Outcome::Refused},
    {"HfeTrackListPastTheEnd", Reader::Hfe,
     [] {
         ByteString s = SmallHfe();
         // Byte 18 is the low byte of the track list offset, counted in 512-byte blocks: 0x7F puts
         // the list at byte 65024.
         s[18] = '\x7F';
         return s;
     },
     Outcome::Refused},
    {"HfeTrackDataPastTheEnd", Reader::Hfe,
     [] {
         ByteString s = SmallHfe();
         // The track list sits at byte 512 here; this is the low byte of the first track's data
         // offset, in blocks.
         s[512] = '\x70';
         return s;
     },
     Outcome::Refused},
    {"HfeNoBitRate", Reader::Hfe,
     [] {
         ByteString s = SmallHfe();
         // The 16-bit bit rate at bytes 12 and 13 becomes 0.
         s[12] = s[13] = '\0';
         return s;
     },
     Outcome::Refused},
    {"HfeZeroLengthTracks", Reader::Hfe,
     [] {
         ByteString s = SmallHfe();
         // Bytes 514 and 515, the first track's length, become 0.
         s[514] = s[515] = '\0';
         return s;
     },
     Outcome::ReadsWithoutSectors},
};

INSTANTIATE_TEST_SUITE_P(Files, BrokenFluxFile, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BrokenCase>& info) {
                             return info.param.name;
                         });

// A file broken as in ScpTrackOffsetPastTheEnd fails to load, leaves the caller's image unchanged
// and makes exactly one log entry carrying the reader's reason.
TEST(BrokenFluxFile, LoadingOneKeepsTheOldImageAndLogsWhy) {
    test::TempFolder dir;
    ByteString broken = SmallScp();
    PutLE32(broken, 0x10, 0x7FFFFFF0);
    const std::string sPath = dir.Write("cut.scp", broken);
    LocalFileStore files;
    test::RecordingLog log;
    test::ScriptedPrompt prompt;
    ByteString image = "old";
    EXPECT_EQ(LoadImageFile(files, sPath, image, log, prompt, "t").Outcome,
              ImageLoadOutcome::Failed);
    EXPECT_EQ(image, "old");
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].sWhat, "Error 5 ([" + sPath +
                                        "] cannot be read as a flux image: SCP: the file ends "
                                        "inside a track header ) in LoadImageFile at line 3");
}

// A name parses only with a two-digit cylinder, side 0 or 1 and the .raw extension, in either
// case; the prefix keeps the folder, and KryoFluxTrackPath builds a name back from its parts.
TEST(KryoFluxTrackName, SplitsOnlyTrackFileNames) {
    KryoFluxTrackName name;
    ASSERT_TRUE(ParseKryoFluxTrackName("/caps/disk/track07.1.raw", name));
    EXPECT_EQ(name.Prefix, "/caps/disk/track");
    EXPECT_EQ(name.Cylinder, 7);
    EXPECT_EQ(name.Head, 1);
    EXPECT_EQ(KryoFluxTrackPath(name.Prefix, 12, 0), "/caps/disk/track12.0.raw");
    EXPECT_TRUE(ParseKryoFluxTrackName("TRACK79.0.RAW", name));
    // Rejected in turn: a one-digit cylinder, side 2, another extension, no name at all, no dot
    // before raw.
    for (const char* bad : {"track7.0.raw", "track07.2.raw", "track07.0.bin", ".raw", "07.0raw"})
        EXPECT_FALSE(ParseKryoFluxTrackName(bad, name)) << bad;
}

} // namespace
} // namespace varnex
