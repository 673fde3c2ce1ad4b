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
        bool bOptOutOffered = false;      // shown with a "Do not show this again" box
        std::vector<std::string> buttons; // a choice's own buttons (its icon is a question's)
    };
    std::deque<MessageButton> answers; // taken in order; OK when none is left
    std::deque<bool> optOuts;          // the check box's state, in order; unticked when none
    // A choice's button to press, by its words, in order; the way out (the
    // last button) when none is left or the words are not offered.
    std::deque<std::string> choices;
    std::vector<Shown> shown;
    const RecordingBusy* busy = nullptr;

    MessageButton Show(const std::string& sText, MessageStyle eStyle,
                       const std::string& sTitle) override {
        shown.push_back({sText, eStyle, sTitle, busy && busy->bBusy, false, {}});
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

    std::size_t Choose(const std::string& sText, const std::vector<std::string>& offered,
                       std::size_t, const std::string& sTitle) override {
        shown.push_back(
            {sText, MessageStyle::QuestionYesNo, sTitle, busy && busy->bBusy, false, offered});
        std::size_t lPressed = offered.empty() ? 0 : offered.size() - 1;
        if (!choices.empty()) {
            for (std::size_t i = 0; i < offered.size(); ++i)
                if (offered[i] == choices.front()) lPressed = i;
            choices.pop_front();
        }
        return lPressed;
    }
};

} // namespace varnex::test
