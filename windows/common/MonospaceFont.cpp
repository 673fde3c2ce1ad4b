#include "MonospaceFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

namespace varnex {

QString InstalledFamilyOrMonospace(const QString& sWanted) {
    if (QFontDatabase::hasFamily(sWanted)) return sWanted;
    if (QFontInfo(QFont(sWanted)).fixedPitch()) return sWanted;
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

} // namespace varnex
