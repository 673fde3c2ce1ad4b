#include "ScreenGeometry.h"

#include "ScreenLayout.h"

#include <cmath>

namespace pixmosa {

namespace {

// Nearest integer, halves to even (the default rounding mode).
long long R(double v) {
    return std::llrint(v);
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
    return {static_cast<int>(R(sgX * W / kScreenWidth)),
            static_cast<int>(R((kScreenHeight - sgY) * H / kScreenHeight))};
}

} // namespace pixmosa
