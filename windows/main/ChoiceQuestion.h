#pragma once
// A question whose buttons say what they do ("Overwrite", "Save As...",
// "Cancel"), with the one Enter presses; the last is the way out (Esc,
// closing the box), as for the prompt's Choose that shows it: the main
// window's logic words it, the program's prompt asks it, tests answer it.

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
};

// The index of the button pressed.
using AskChoice = std::function<std::size_t(const ChoiceQuestion&)>;

} // namespace varnex
