#include "IndexedImage.h"

#include <algorithm>
#include <stdexcept>

namespace pixmosa {

IndexedImage StretchFrame(const Frame& frame, const BitmapInfo& bmi, int zoom) {
    if (zoom < 1) throw std::invalid_argument("zoom below 1");
    IndexedImage img;
    img.width = kScreenWidth * zoom;
    img.height = kScreenHeight * zoom;
    const std::size_t colours =
        std::min<std::size_t>(bmi.bmiHeader.biClrUsed, bmi.bmiColors.size());
    img.palette.assign(bmi.bmiColors.begin(),
                       bmi.bmiColors.begin() + static_cast<std::ptrdiff_t>(colours));
    // A frame index the table does not cover is shown as entry 0 rather than
    // handed to a writer that would index past its palette.
    const auto w = static_cast<std::size_t>(img.width);
    img.pixels.resize(w * static_cast<std::size_t>(img.height));
    for (int y = 0; y < kScreenHeight; ++y) {
        std::uint8_t* row = img.pixels.data() + static_cast<std::size_t>(y * zoom) * w;
        const std::uint8_t* src = frame.data() + static_cast<std::size_t>(y * kScreenWidth);
        for (int x = 0; x < kScreenWidth; ++x) {
            const std::uint8_t v = src[x] < colours ? src[x] : 0;
            std::fill_n(row + static_cast<std::size_t>(x * zoom), zoom, v);
        }
        for (int k = 1; k < zoom; ++k)
            std::copy_n(row, w, row + static_cast<std::size_t>(k) * w);
    }
    return img;
}

} // namespace pixmosa
