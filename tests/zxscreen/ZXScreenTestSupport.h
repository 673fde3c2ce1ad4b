#pragma once
// What the widget and export tests share: screens to show and the colour a
// picture must have at each of its pixels, worked out from the decoder.

#include "BitmapInfo.h"
#include "DefaultScreen.h"
#include "ScreenDecoder.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <string>

namespace zxtest {

inline QByteArray ToBytes(const std::string& s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// keyboard.scr of the corpus, or an empty array when the corpus is absent.
inline QByteArray CorpusKeyboard() {
    QFile f(QStringLiteral(VARNEX_CORPUS_DIR "/keyboard.scr"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

enum class Shown { Normal, Flash, Mono };

// The first pixel where `picture` differs from `screen` drawn k times
// enlarged in the default palettes, as "x,y: got #rrggbb, want #rrggbb";
// empty when every pixel matches.
inline QString FirstDifference(const QImage& picture, const QByteArray& screen, Shown shown,
                               int k) {
    pixmosa::ScreenFrames frames;
    if (!pixmosa::DecodeScreen(
            std::string_view(screen.constData(), static_cast<std::size_t>(screen.size())), frames))
        return QStringLiteral("screen does not decode");
    pixmosa::BitmapInfo bmi;
    if (shown == Shown::Mono)
        pixmosa::InitMonoBitmapInfo(bmi);
    else
        pixmosa::InitColorBitmapInfo(bmi);
    const pixmosa::Frame& f =
        shown == Shown::Mono ? frames.mono : (shown == Shown::Flash ? frames.flash : frames.normal);
    if (picture.width() != 256 * k || picture.height() != 192 * k)
        return QStringLiteral("size %1x%2").arg(picture.width()).arg(picture.height());
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x) {
            const pixmosa::RgbQuad& q =
                bmi.bmiColors[f[static_cast<std::size_t>((y / k) * 256 + x / k)]];
            const QRgb want = qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue);
            const QRgb got = rgb.pixel(x, y) | 0xFF000000u;
            if (got != want)
                return QStringLiteral("%1,%2: got #%3, want #%4")
                    .arg(x)
                    .arg(y)
                    .arg(got & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                    .arg(want & 0xFFFFFF, 6, 16, QLatin1Char('0'));
        }
    return {};
}

} // namespace zxtest
