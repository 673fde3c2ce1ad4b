#pragma once
// The sector map of a disk while it is being edited. What a load found of
// each sector (filler where nothing was read, a vote, a later try) describes
// the bytes as they were loaded; a sector an edit has rewritten holds what
// the edit wrote, so that damage is no longer its own. The image as loaded
// is kept beside its map, so a sector is judged by its bytes: undoing an
// edit puts the loaded bytes back, and their damage with them.

#include "ByteString.h"
#include "SectorMap.h"

#include <string_view>

namespace varnex {

class EditedSectorMap {
public:
    // No map known: every disk is then as stored.
    EditedSectorMap() = default;
    // `loaded` is the image as `map` describes it (in image file order).
    EditedSectorMap(ByteString loaded, SectorMap map)
        : m_loaded(std::move(loaded)), m_map(std::move(map)) {}

    // The map of `image`, an edited copy of the loaded disk: each sector
    // whose bytes are still those loaded keeps its report, every other one
    // is as stored (good). A map that was never known stays empty.
    SectorMap MapOf(std::string_view image) const;

private:
    ByteString m_loaded;
    SectorMap m_map;
};

} // namespace varnex
