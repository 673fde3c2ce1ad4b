/*
 * Converts program text to a QString by way of UTF-8, which Qt then decodes.
 */
#include "QtText.h"

#include "TextEncoding.h"

namespace varnex {

QString ToQString(std::string_view sText) {
    const std::string utf8 = ProgramTextToUtf8(sText);
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

} // namespace varnex
