#pragma once
// A disk being edited in a window: the image as it is now, the images it
// was before each change (so Undo is going back to the previous image), and
// whether it differs from what was last saved (the window's "*"). Plain
// logic, so the window only wires its commands to it.

#include "ByteString.h"
#include "OpusDiskEditor.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace varnex {

class DiskEditSession {
public:
    // sImage as it was opened or saved: not modified.
    explicit DiskEditSession(ByteString sImage = {}) : m_sImage(std::move(sImage)) {}

    const ByteString& Image() const { return m_sImage; }
    bool IsModified() const { return m_sImage != m_sSaved; }
    bool CanUndo() const { return !m_history.empty(); }

    // Makes one change through an editor of the present image. What `change`
    // throws (an AppError saying why) leaves the session as it was.
    void Apply(const std::function<void(OpusDiskEditor&)>& change);

    // Back to the image before the last change; false when there is none.
    bool Undo();

    // The present image is what the file now holds.
    void MarkSaved() { m_sSaved = m_sImage; }

    // A new image replaces everything (another disk opened, a new disk).
    void Reset(ByteString sImage, bool bSaved = true);

    // The window's caption: the name, and "*" after it while modified.
    std::string Caption(const std::string& sName) const {
        return sName + (IsModified() ? "*" : "");
    }

private:
    ByteString m_sImage;
    ByteString m_sSaved = m_sImage;
    std::vector<ByteString> m_history;
};

} // namespace varnex
