// Captures of a real floppy made by others, against the sector image
// published with them: a reader checked only against our own writer could
// share its mistakes (a KryoFlux clock twice too fast did, once).

#include "FluxDecode.h"
#include "FluxImageLoader.h"
#include "KryoFluxReader.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <numeric>
#include <string>

namespace varnex {
namespace {

ByteString Gunzipped(const std::string& sName) {
    const std::string sPath = std::string(VARNEX_REAL_CAPTURES) + "/" + sName;
    gzFile in = gzopen(sPath.c_str(), "rb");
    if (!in) throw std::runtime_error("cannot open " + sPath);
    ByteString bytes;
    char buffer[65536];
    int n = 0;
    while ((n = gzread(in, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<std::size_t>(n));
    gzclose(in);
    return bytes;
}

// The published image holds cylinder by cylinder, side 0 then side 1, nine
// sectors of 512 bytes each.
constexpr std::size_t kTrackBytes = 9 * 512;
std::string_view PublishedTrack(const ByteString& image, int cylinder, int head) {
    return std::string_view(image).substr((cylinder * 2 + head) * kTrackBytes, kTrackBytes);
}

TEST(RealCaptures, AnHfeCaptureConvertsToThePublishedImage) {
    const ByteString published = Gunzipped("sector_test_360k.img.gz");
    ASSERT_EQ(published.size(), 368640u);
    const FluxDecodeResult r =
        DecodeFluxBytes(Gunzipped("sector_test_360k.hfe.gz"), FluxContainer::Hfe, "a.hfe");
    EXPECT_FALSE(r.Layout.IsOpus());
    EXPECT_EQ(r.Image.size(), published.size());
    EXPECT_TRUE(r.Image == published) << "the decoded image differs from the published one";
}

TEST(RealCaptures, AKryoFluxStreamReadsAtItsOwnClock) {
    const ByteString published = Gunzipped("sector_test_360k.img.gz");
    struct Track {
        const char* file;
        int cylinder, head;
    };
    const Track tracks[] = {
        {"track00.0.raw.gz", 0, 0}, {"track00.1.raw.gz", 0, 1}, {"track39.1.raw.gz", 39, 1}};
    std::vector<FluxTrack> read;
    for (const Track& t : tracks) {
        read.push_back(ReadKryoFluxStream(Gunzipped(t.file), t.cylinder, t.head));
        // The drive turns at 300 rpm: every revolution lasts 200 ms, give
        // or take the motor's drift (intervals are in nanoseconds).
        ASSERT_FALSE(read.back().Revolutions.empty()) << t.file;
        for (const FluxRevolution& rev : read.back().Revolutions) {
            const double ms = std::accumulate(rev.begin(), rev.end(), 0.0) / 1.0e6;
            EXPECT_NEAR(ms, 200.0, 4.0) << t.file;
        }
    }
    const FluxDecodeResult r = DecodeFluxCapture([&](const FluxTrackSink& sink) {
        for (FluxTrack& t : read)
            sink(std::move(t));
    });
    ASSERT_GE(r.Image.size(), published.size());
    for (const Track& t : tracks) {
        EXPECT_TRUE(PublishedTrack(r.Image, t.cylinder, t.head) ==
                    PublishedTrack(published, t.cylinder, t.head))
            << t.file << " differs from the published image";
    }
}

} // namespace
} // namespace varnex
