#pragma once
// The engine's prompt for front ends without windows (varnex-cli): messages
// become lines on a text stream and questions are answered as told
// beforehand, so nothing ever waits for a keyboard.

#include "seams/IPrompt.h"

#include <iosfwd>
#include <string>

namespace varnex {

class StreamPrompt : public IPrompt {
public:
    // bAgree: Yes (or OK) to every question, else No (or Cancel).
    // bShowInformation: false keeps information messages (a success) quiet;
    // warnings and errors are always written.
    StreamPrompt(std::ostream& out, bool bAgree, bool bShowInformation = true)
        : m_out(out), m_bAgree(bAgree), m_bShowInformation(bShowInformation) {}

    // A plain message is written as a line; a question is not shown, only
    // answered.
    MessageButton Show(const std::string& sText, MessageStyle eStyle,
                       const std::string& sTitle) override;

private:
    std::ostream& m_out;
    bool m_bAgree;
    bool m_bShowInformation;
};

} // namespace varnex
