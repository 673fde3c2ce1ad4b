#pragma once
// Message boxes for the engine's prompts, parented to a window of the program.

#include "seams/IBusyPointer.h"
#include "seams/IPrompt.h"

#include <string>

class QWidget;

namespace varnex {

// A message as the box shows it: at most kMaxShownLines lines as the box
// wraps them (about kCharactersPerLine characters each), so no box outgrows
// the screen and its buttons stay in reach. bCut: something was left out
// (the box then offers the whole text under its details).
struct ShownMessage {
    static constexpr int kMaxShownLines = 24;
    static constexpr int kCharactersPerLine = 80;
    std::string sText;
    bool bCut = false;
};
ShownMessage ScreenSizedMessage(const std::string& sText);

// Each box is centred on the window it was given, or else on the window
// the user is working in.
class QtPrompt : public IPrompt {
public:
    explicit QtPrompt(QWidget* parent = nullptr) : m_parent(parent) {}
    MessageButton Show(const std::string& sText, MessageStyle eStyle,
                       const std::string& sTitle) override;
    MessageButton ShowWithOptOut(const std::string& sText, MessageStyle eStyle,
                                 const std::string& sTitle, bool& bDoNotShowAgain) override;
    std::size_t Choose(const std::string& sText, const std::vector<std::string>& buttons,
                       std::size_t lDefault, const std::string& sTitle) override;

private:
    MessageButton Run(const std::string& sText, MessageStyle eStyle, const std::string& sTitle,
                      bool* pDoNotShowAgain);

    QWidget* m_parent;
};

// The busy (hourglass) pointer over the whole application.
class QtBusyPointer : public IBusyPointer {
public:
    void SetBusy(bool bBusy) override;
};

} // namespace varnex
