/*
 * Translates Qt key events into the grid's key terms: VirtualKeyFor gives the code for KeyDown,
 * ShiftStateFor packs the modifiers into shift bits, and CharCodeFor gives the character code for
 * KeyPress. keyPressEvent uses all three, raising KeyDown before KeyPress.
 */
#include "FlexGridKeys.h"

#include "core/GridRules.h"

#include <QKeyEvent>

namespace vor {

short VirtualKeyFor(const QKeyEvent& e) {
    const int key = e.key();
    // Qt numbers letters and digits by their uppercase ASCII codes, so Qt::Key_A passes through as
    // 65 whatever the Shift state.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<short>(key); // the same codes in both worlds
    // Function keys count up from VKey::F1: F5 gives VKey::F1 + 4.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return static_cast<short>(VKey::F1 + (key - Qt::Key_F1));
    switch (key) {
    case Qt::Key_Backspace:
        return VKey::Back;
    case Qt::Key_Tab:
    // Shift+Tab arrives as Backtab and still reports Tab; the Shift shows only in the shift state.
    case Qt::Key_Backtab:
        return VKey::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VKey::Return;
    case Qt::Key_Shift:
        return VKey::Shift;
    case Qt::Key_Control:
        return VKey::Control;
    case Qt::Key_Alt:
        return VKey::Menu;
    case Qt::Key_Escape:
        return VKey::Escape;
    case Qt::Key_Space:
        return VKey::Space;
    case Qt::Key_PageUp:
        return VKey::Prior;
    case Qt::Key_PageDown:
        return VKey::Next;
    case Qt::Key_End:
        return VKey::End;
    case Qt::Key_Home:
        return VKey::Home;
    case Qt::Key_Left:
        return VKey::Left;
    case Qt::Key_Up:
        return VKey::Up;
    case Qt::Key_Right:
        return VKey::Right;
    case Qt::Key_Down:
        return VKey::Down;
    case Qt::Key_Insert:
        return VKey::Insert;
    case Qt::Key_Delete:
        return VKey::Delete;
    // Keys without a VKey name map to fixed numeric codes; any key not listed gives 0 and raises
    // no KeyDown.
    case Qt::Key_Menu:
        return 93;
    case Qt::Key_Semicolon:
        return 186;
    case Qt::Key_Equal:
        return 187;
    case Qt::Key_Comma:
        return 188;
    case Qt::Key_Minus:
        return 189;
    case Qt::Key_Period:
        return 190;
    case Qt::Key_Slash:
        return 191;
    case Qt::Key_QuoteLeft:
        return 192;
    case Qt::Key_BracketLeft:
        return 219;
    case Qt::Key_Backslash:
        return 220;
    case Qt::Key_BracketRight:
        return 221;
    case Qt::Key_Apostrophe:
        return 222;
    default:
        return 0;
    }
}

short ShiftStateFor(Qt::KeyboardModifiers modifiers) {
    short shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= kShiftMask;
    if (modifiers & Qt::ControlModifier) shift |= kCtrlMask;
    if (modifiers & Qt::AltModifier) shift |= kAltMask;
    return shift;
}

int CharCodeFor(const QKeyEvent& e) {
    // With Ctrl or Alt held no character is typed, whatever text Qt attaches to the event.
    if (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return 0;
    switch (e.key()) {
    // Return, Escape and Backspace get their key codes here, before the text is looked at; Delete
    // and Tab type nothing.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VKey::Return;
    case Qt::Key_Escape:
        return VKey::Escape;
    case Qt::Key_Backspace:
        return VKey::Back;
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return 0;
    default:
        break;
    }
    const QString text = e.text();
    if (text.isEmpty()) return 0;
    // Only the first character counts; control characters below 32 and 127 give 0, so typing a
    // gives 97 and Shift+a gives 65.
    const int code = text.at(0).unicode();
    return (code >= 32 && code != 127) ? code : 0;
}

} // namespace vor
