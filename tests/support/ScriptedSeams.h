#pragma once
// Scripted stand-ins for the message boxes and the busy pointer: the prompt
// answers as a test tells it and remembers every message it was shown (and
// whether the busy pointer was up at the time); the pointer records its changes.

#include "seams/IBusyPointer.h"
#include "seams/IPrompt.h"

#include <deque>
#include <string>
#include <vector>

namespace varnex::test {

struct RecordingBusy : IBusyPointer {
    std::vector<bool> changes;
    bool bBusy = false;
    void SetBusy(bool b) override {
        changes.push_back(b);
        bBusy = b;
    }
};

struct ScriptedPrompt : IPrompt {
    struct Shown {
        std::string sText;
        MessageStyle eStyle;
        std::string sTitle;
        bool bBusyAtTheTime;
        bool bOptOutOffered = false; // shown with a "Do not show this again" box
    };
    std::deque<MessageButton> answers; // taken in order; OK when none is left
    std::deque<bool> optOuts;          // the check box's state, in order; unticked when none
    std::vector<Shown> shown;
    const RecordingBusy* busy = nullptr;

    MessageButton Show(const std::string& sText, MessageStyle eStyle,
                       const std::string& sTitle) override {
        shown.push_back({sText, eStyle, sTitle, busy && busy->bBusy});
        if (answers.empty()) return MessageButton::OK;
        const MessageButton b = answers.front();
        answers.pop_front();
        return b;
    }

    MessageButton ShowWithOptOut(const std::string& sText, MessageStyle eStyle,
                                 const std::string& sTitle, bool& bDoNotShowAgain) override {
        const MessageButton b = Show(sText, eStyle, sTitle);
        shown.back().bOptOutOffered = true;
        bDoNotShowAgain = !optOuts.empty() && optOuts.front();
        if (!optOuts.empty()) optOuts.pop_front();
        return b;
    }
};

} // namespace varnex::test
