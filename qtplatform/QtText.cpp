#include "QtText.h"

#include "TextEncoding.h"

#include <QStringDecoder>

namespace varnex {

QString ToQString(std::string_view sText) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = utf8.decode(QByteArrayView(sText.data(), qsizetype(sText.size())));
    if (!utf8.hasError()) return decoded;
    const std::string converted = Cp1252ToUtf8(sText);
    return QString::fromUtf8(converted.data(), qsizetype(converted.size()));
}

} // namespace varnex
