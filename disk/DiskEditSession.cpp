/*
 * Keeps every image from before a change on a stack: Apply pushes the old image only after the
 * change has succeeded, Undo pops it back, and Reset clears the stack.
 */
#include "DiskEditSession.h"

namespace varnex {

void DiskEditSession::Apply(const std::function<void(OpusDiskEditor&)>& change) {
    OpusDiskEditor editor(m_sImage);
    change(editor);
    ByteString changed = editor.Image();
    m_history.push_back(std::move(m_sImage));
    m_sImage = std::move(changed);
}

bool DiskEditSession::Undo() {
    if (m_history.empty()) return false;
    m_sImage = std::move(m_history.back());
    m_history.pop_back();
    return true;
}

void DiskEditSession::Reset(ByteString sImage, bool bSaved) {
    m_sImage = std::move(sImage);
    m_sSaved = bSaved ? m_sImage : ByteString();
    m_history.clear();
}

} // namespace varnex
