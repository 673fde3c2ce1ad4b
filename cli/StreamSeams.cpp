/*
 * Answers the engine's prompts from flags set beforehand: questions are not shown, information is
 * written only when asked for, and critical and exclamation messages fall through to the line
 * written at the end.
 */
#include "StreamSeams.h"

#include <ostream>

namespace varnex {

MessageButton StreamPrompt::Show(const std::string& sText, MessageStyle eStyle,
                                 const std::string& /*sTitle*/) {
    switch (eStyle) {
    case MessageStyle::QuestionYesNo:
        return m_bAgree ? MessageButton::Yes : MessageButton::No;
    case MessageStyle::ExclamationYesNoCancel:
    case MessageStyle::SaveDiscardCancel:
        // These three-way questions are refused with Cancel, not No.
        return m_bAgree ? MessageButton::Yes : MessageButton::Cancel;
    case MessageStyle::InformationOKCancel:
        if (m_bShowInformation) m_out << sText << "\n";
        return m_bAgree ? MessageButton::OK : MessageButton::Cancel;
    case MessageStyle::InformationOK:
        if (m_bShowInformation) m_out << sText << "\n";
        return MessageButton::OK;
    case MessageStyle::CriticalOK:
    case MessageStyle::ExclamationOK:
        break;
    }
    m_out << sText << "\n";
    return MessageButton::OK;
}

} // namespace varnex
