#include "ScreenGeometry.h"

#include "ScreenLayout.h"

#include <cmath>
#include <limits>

namespace pixmosa {

namespace {

// Nearest integer, halves to even (the default rounding mode).
long long R(double v) {
    return std::llrint(v);
}

// A surface pixel from a coordinate the host chose freely: one too large
// for an int, infinite or not a number must stay outside every surface
// rather than wrap round onto it.
int PixelOf(double v) {
    const double r = std::nearbyint(v);
    if (!(r > -1.0)) return -1;
    constexpr int kMax = std::numeric_limits<int>::max();
    return r >= static_cast<double>(kMax) ? kMax : static_cast<int>(r);
}

float Axis(long long pos, int size, int spectrumSize) {
    const long long step = R(static_cast<double>(size) / spectrumSize);
    if (step != 0) return static_cast<float>(pos / step);
    if (size <= 0) return 0;
    return static_cast<float>(pos * spectrumSize / size);
}

} // namespace

SpectrumPoint SurfaceToSpectrum(double X, double Y, int W, int H) {
    return {Axis(R(X), W, kScreenWidth), Axis(R(H - Y), H, kScreenHeight)};
}

SurfacePixel SpectrumToSurface(double sgX, double sgY, int W, int H) {
    return {PixelOf(sgX * W / kScreenWidth), PixelOf((kScreenHeight - sgY) * H / kScreenHeight)};
}

} // namespace pixmosa
