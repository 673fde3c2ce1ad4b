#pragma once
// Listings and dumps are read in columns, so they need a fixed-pitch font.
// A font the machine lacks ("Courier New" on a Windows without it, or under
// Wine) would otherwise be drawn in the system's proportional default, which
// clips the dump's cells and wrecks the listing's columns.

#include <QString>

namespace varnex {

// sWanted when the machine has it, or stands in for it with a fixed-pitch
// font of its own (a Courier clone); otherwise the system's fixed-pitch font.
QString InstalledFamilyOrMonospace(const QString& sWanted);

} // namespace varnex
