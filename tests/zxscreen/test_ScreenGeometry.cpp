// Mouse positions to Spectrum coordinates and back, and the member id table.

#include "ScreenGeometry.h"
#include "ZXScreenMembers.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <utility>

using namespace pixmosa;

namespace {

// W and H are the surface size, X and Y the mouse position on it, and sgX, sgY the Spectrum point
// expected.
struct MouseCase {
    int W, H;
    double X, Y;
    float sgX, sgY;
};

void PrintTo(const MouseCase& c, std::ostream* os) {
    *os << "(" << c.X << "," << c.Y << ") on " << c.W << "x" << c.H;
}

class SurfaceToSpectrumCases : public testing::TestWithParam<MouseCase> {};

// Spectrum y counts down from 192 at the top. Each expectation fits X·256/W and 192 − Y·192/H cut
// toward zero: on 512 × 384, Y = 1 gives 191.5 and expects 191, and Y = 383 gives 0.5 and expects
// 0.
TEST_P(SurfaceToSpectrumCases, CountsYUpFromTheBottom) {
    const MouseCase c = GetParam();
    const SpectrumPoint p = SurfaceToSpectrum(c.X, c.Y, c.W, c.H);
    EXPECT_EQ(p.sgX, c.sgX);
    EXPECT_EQ(p.sgY, c.sgY);
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, SurfaceToSpectrumCases,
    testing::Values(MouseCase{256, 192, 0, 0, 0, 192}, MouseCase{256, 192, 255, 191, 255, 1},
                    MouseCase{512, 384, 0, 0, 0, 192}, MouseCase{512, 384, 0, 1, 0, 191},
                    MouseCase{512, 384, 0, 382, 0, 1}, MouseCase{512, 384, 511, 383, 255, 0},
                    MouseCase{768, 576, 0, 0, 0, 192}, MouseCase{768, 576, 767, 575, 255, 0},
                    MouseCase{768, 576, 384.5, 288, 128, 96}, // 384.5 rounds to 384
                    MouseCase{768, 576, -5, 600, -1, -8}),    // dragged outside: towards zero
    [](const auto& info) { return "case" + std::to_string(info.index); });

// A surface of size 0 leaves nothing to scale by. For every size tried, the point must still lie
// within 0 to 256 across and 0 to 192 up.
TEST(SurfaceToSpectrum, TinySurfacesDoNotDivideByZero) {
    for (int size : {0, 1, 100, 128}) {
        const SpectrumPoint p = SurfaceToSpectrum(size / 2.0, size / 2.0, size, size);
        EXPECT_GE(p.sgX, 0) << size;
        EXPECT_LE(p.sgX, 256) << size;
        EXPECT_GE(p.sgY, 0) << size;
        EXPECT_LE(p.sgY, 192) << size;
    }
}

// The reverse mapping sends y 192 to surface row 0, and y 0 one row past a 192-row surface. On 768
// × 576 the scale is 3, so (255, 1) gives 255·3 = 765 and (192 − 1)·3 = 573.
TEST(SpectrumToSurface, TopRowIsSurfaceRowZeroAndYZeroFallsBelow) {
    const SurfacePixel top = SpectrumToSurface(0, 192, 256, 192);
    EXPECT_EQ(top.px, 0);
    EXPECT_EQ(top.py, 0);
    const SurfacePixel below = SpectrumToSurface(0, 0, 256, 192);
    EXPECT_EQ(below.py, 192);
    const SurfacePixel big = SpectrumToSurface(255, 1, 768, 576);
    EXPECT_EQ(big.px, 765);
    EXPECT_EQ(big.py, 573);
}

TEST(SpectrumToSurface, WildCoordinatesStayOutsideTheSurface) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each would wrap round onto pixel 0 if cast to an int unchecked.
    const std::pair<double, double> wild[] = {
        {1e30, 192}, {4294967296.0, 192}, {inf, 192}, {-inf, 192}, {nan, 192},
        {0, -1e30},  {0, 4294967488.0},   {0, nan},   {0, -inf}};
    // Each of these must map to a pixel outside the 768 × 576 surface.
    for (const auto& [sgX, sgY] : wild) {
        const SurfacePixel p = SpectrumToSurface(sgX, sgY, 768, 576);
        EXPECT_TRUE(p.px < 0 || p.px >= 768 || p.py < 0 || p.py >= 576)
            << sgX << "," << sgY << " gave " << p.px << "," << p.py;
    }
}

// Names must be unique, while ids need only be unique together with their kind. Each entry must be
// found again both by name and by id with kind.
TEST(ZXScreenMembers, NamesAndIdsAreUniqueAndFindable) {
    std::set<std::string_view> names;
    std::set<std::pair<std::uint32_t, int>> ids;
    for (const auto& m : kZXScreenMembers) {
        EXPECT_TRUE(names.insert(m.name).second) << m.name;
        EXPECT_TRUE(ids.insert({m.id, static_cast<int>(m.kind)}).second) << m.name;
        EXPECT_EQ(FindMemberByName(m.name)->id, m.id);
        EXPECT_EQ(FindMemberById(m.id, m.kind)->name, m.name);
    }
    EXPECT_EQ(FindMemberById(0x68030003, MemberKind::Property)->name, "SCRBytes");
    EXPECT_EQ(FindMemberById(0x60030016, MemberKind::Method)->name, "Point");
    EXPECT_EQ(FindMemberById(4, MemberKind::Event)->name, "PictureChanged");
    // Id 4 exists as an event but not as a method, so a lookup by id depends on the kind.
    EXPECT_FALSE(FindMemberById(4, MemberKind::Method).has_value());
    // An unknown name gives an empty optional.
    EXPECT_FALSE(FindMemberByName("Refresh").has_value());
}

} // namespace
