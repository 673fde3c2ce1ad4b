#pragma once
// Between positions on the control's drawing surface (pixels from its
// top-left corner) and the Spectrum's graphics coordinates (x from the left,
// y counting up from the bottom edge, as PLOT and POINT count them).

namespace pixmosa {

struct SpectrumPoint {
    float sgX = 0;
    float sgY = 0;
};

struct SurfacePixel {
    int px = 0;
    int py = 0;
};

// The Spectrum coordinates of surface position (X, Y) on a W x H surface.
// Each whole Spectrum pixel covers R(W / 256) surface pixels across and
// R(H / 192) down (R rounds halves to even). A surface so small that one of
// these is 0 maps proportionally instead of dividing by zero.
SpectrumPoint SurfaceToSpectrum(double X, double Y, int W, int H);

// The surface pixel shown at Spectrum coordinates (sgX, sgY) on a W x H
// surface; it may lie outside the surface. Coordinates beyond the range of
// an int, infinite or not a number give a pixel outside every surface.
SurfacePixel SpectrumToSurface(double sgX, double sgY, int W, int H);

} // namespace pixmosa
