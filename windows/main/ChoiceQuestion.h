#pragma once
// A question whose buttons say what they do ("Overwrite", "Save As...",
// "Cancel"), with the one Enter presses and the one Esc or closing the box
// presses: the main window's logic words it, the program shows it in a
// message box, tests answer it.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace varnex {

struct ChoiceQuestion {
    std::string sTitle;
    std::string sText;
    std::vector<std::string> buttons; // captions, with "&" before the access key
    std::size_t lDefault = 0;         // pressed by Enter
    std::size_t lEscape = 0;          // pressed by Esc or by closing the box
};

// The index of the button pressed.
using AskChoice = std::function<std::size_t(const ChoiceQuestion&)>;

} // namespace varnex
