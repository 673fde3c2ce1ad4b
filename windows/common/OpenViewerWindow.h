#pragma once
// How every viewer window is opened by its opener: made over the program's
// context (a control that cannot be loaded is reported as any failed
// command is, as "WINDOW.Form_Load"), set to go when closed, then asked to
// show file lIndex; a window that refuses the file (having told the user
// why) is gone again at once. A file with sectors that were not read whole
// says so in its window's caption, so a picture striped with filler is
// never taken for the file as saved.

#include "AppContext.h"
#include "CommandGuard.h"
#include "FileDamage.h"
#include "QtText.h"

#include <QWidget>

#include <string>

namespace varnex {

template <class Window>
bool OpenViewerWindow(AppContext& ctx, const char* sWindow, bool (Window::*show)(int lIndex),
                      int lIndex) {
    Window* window = nullptr;
    if (!RunGuarded(ctx, std::string(sWindow) + ".Form_Load",
                    [&](int&) { window = new Window(ctx); }))
        return false;
    window->setAttribute(Qt::WA_DeleteOnClose);
    if ((window->*show)(lIndex)) {
        const std::vector<std::string> damage = FileDamageTexts(ctx.DiskImage, ctx.DiskDetails);
        if (lIndex >= 0 && static_cast<std::size_t>(lIndex) < damage.size() &&
            !damage[static_cast<std::size_t>(lIndex)].empty())
            window->setWindowTitle(window->windowTitle() + " (" +
                                   ToQString(damage[static_cast<std::size_t>(lIndex)]) + ")");
        return true;
    }
    delete window;
    return false;
}

} // namespace varnex
