#pragma once
// Qt's key events in the terms the grid's events use: virtual key codes, the
// Shift state bits (1 Shift, 2 Ctrl, 4 Alt) and typed character codes.

#include <Qt>

class QKeyEvent;

namespace vor {

// 0 for keys that have no virtual key code of their own.
short VirtualKeyFor(const QKeyEvent& e);
short ShiftStateFor(Qt::KeyboardModifiers modifiers);
// The character a key types, as its code; 0 when it types none. Ctrl and Alt
// combinations and Delete type nothing here, so they never open an editor.
int CharCodeFor(const QKeyEvent& e);

} // namespace vor
