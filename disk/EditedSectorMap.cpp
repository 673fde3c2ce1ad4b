#include "EditedSectorMap.h"

namespace varnex {

namespace {

// The bytes of one sector, or none where the image ends before them.
std::string_view SectorBytes(std::string_view image, std::size_t lOffset, std::size_t lLength) {
    if (lOffset > image.size() || image.size() - lOffset < lLength) return {};
    return image.substr(lOffset, lLength);
}

} // namespace

SectorMap EditedSectorMap::MapOf(std::string_view image) const {
    SectorMap map = m_map;
    if (map.Geometry.SectorBytes <= 0) return map;
    const auto lLength = static_cast<std::size_t>(map.Geometry.SectorBytes);
    for (SectorReport& report : map.Sectors) {
        const std::size_t lOffset = ImageOffsetOf(map.Geometry, report.Place);
        const std::string_view now = SectorBytes(image, lOffset, lLength);
        const std::string_view then = SectorBytes(m_loaded, lOffset, lLength);
        // A sector that is not whole in both images cannot be matched, so
        // it is taken as rewritten rather than left with old damage.
        if (now.empty() || now != then) report = StoredSectorReport(report.Place);
    }
    return map;
}

} // namespace varnex
