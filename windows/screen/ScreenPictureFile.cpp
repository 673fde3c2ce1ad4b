/*
 * Turns a picture into the bytes of a file. For PNG, the picture is first reduced to palette
 * indices and handed to the screen core's writer. For a bitmap, Qt's BMP writer writes into an
 * in-memory buffer. Failures come out as AppError with the description of the cause.
 */
#include "ScreenPictureFile.h"

#include "AppError.h"
#include "PngWriter.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <map>

namespace varnex {

namespace {

// The picture as palette indices for the control's PNG writer. A picture
// the control drew holds at most the 16 colours of its table.
pixmosa::IndexedImage IndexPicture(const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    pixmosa::IndexedImage out;
    out.width = rgb.width();
    out.height = rgb.height();
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    // Colours get indices in the order they first appear: the first pixel's colour is 0, the next
    // new one 1, and so on.
    std::map<QRgb, std::uint8_t> indices;
    std::size_t n = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            // Alpha is forced opaque, so pixels differing only in alpha share one entry.
            const QRgb c = row[x] | 0xFF000000u;
            auto it = indices.find(c);
            if (it == indices.end()) {
                // A palette index is a uint8_t, so 256 entries is the most it can address.
                if (out.palette.size() == 256)
                    throw AppError(ErrorNumber::InvalidArgument,
                                   "The picture holds more than 256 colours");
                it = indices.emplace(c, static_cast<std::uint8_t>(out.palette.size())).first;
                pixmosa::RgbQuad q;
                q.rgbRed = static_cast<std::uint8_t>(qRed(c));
                q.rgbGreen = static_cast<std::uint8_t>(qGreen(c));
                q.rgbBlue = static_cast<std::uint8_t>(qBlue(c));
                out.palette.push_back(q);
            }
            // n runs row-major, equal to y * width + x.
            out.pixels[n++] = it->second;
        }
    }
    return out;
}

} // namespace

std::string EncodePicture(const QImage& picture, bool bPng) {
    if (picture.isNull())
        throw AppError(ErrorNumber::InvalidArgument, "There is no picture to save");
    if (bPng) return pixmosa::EncodePng(IndexPicture(picture));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "BMP");
    // The writer's own error text becomes the error's description.
    if (!writer.write(picture))
        throw AppError(ErrorNumber::InvalidArgument, writer.errorString().toStdString());
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace varnex
