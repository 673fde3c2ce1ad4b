#pragma once
// Message boxes, as the pure code asks for them. The program shows a real
// dialog titled with the message title; tests script the button pressed and
// check the text shown.

#include <cstddef>
#include <string>
#include <vector>

namespace varnex {

// The six styles every message of the program uses.
enum class MessageStyle {
    CriticalOK,             // critical icon, OK
    ExclamationOK,          // exclamation icon, OK
    InformationOK,          // information icon, OK
    QuestionYesNo,          // question icon, Yes and No
    InformationOKCancel,    // information icon, OK and Cancel
    ExclamationYesNoCancel, // exclamation icon, Yes, No and Cancel
    SaveDiscardCancel,      // unsaved changes: Save (Yes), Discard (No) and Cancel
};

enum class MessageButton { OK, Cancel, Yes, No };

class IPrompt {
public:
    virtual ~IPrompt() = default;
    virtual MessageButton Show(const std::string& sText, MessageStyle eStyle,
                               const std::string& sTitle) = 0;

    // The message with a "Do not show this again" check box below it;
    // bDoNotShowAgain gets the box's state when the message is closed. A
    // prompt that has no such box shows the message alone and leaves it false.
    virtual MessageButton ShowWithOptOut(const std::string& sText, MessageStyle eStyle,
                                         const std::string& sTitle, bool& bDoNotShowAgain) {
        bDoNotShowAgain = false;
        return Show(sText, eStyle, sTitle);
    }

    // A question answered with one of the caller's own buttons ("Rename",
    // "Skip", "Cancel"): the index of the one pressed. lDefault is the one
    // Enter presses; the last is the way out (Esc, the window's close
    // button), and the answer of a prompt that cannot show such buttons.
    virtual std::size_t Choose(const std::string& sText, const std::vector<std::string>& buttons,
                               std::size_t lDefault, const std::string& sTitle) {
        (void)sText;
        (void)lDefault;
        (void)sTitle;
        return buttons.empty() ? 0 : buttons.size() - 1;
    }
};

} // namespace varnex
