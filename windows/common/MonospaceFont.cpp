#include "MonospaceFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

namespace varnex {

QString InstalledFamilyOrMonospace(const QString& sWanted) {
    if (QFontDatabase::hasFamily(sWanted)) return sWanted;
    if (QFontInfo(QFont(sWanted)).fixedPitch()) return sWanted;
    // Only a stand-in that really is fixed-pitch is worth the change; on a
    // machine with none (Wine ships none) the name asked for stays, drawn
    // in the system's own substitute.
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    return QFontInfo(fixed).fixedPitch() ? fixed.family() : sWanted;
}

} // namespace varnex
