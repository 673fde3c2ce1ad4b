#pragma once
// How every screen window test opens its window: on the test disk's screen at
// a chosen zoom, held still, with its menu commands found by name.

#include "ScreenWindowTestSupport.h"
#include "frmScreen.h"

#include <QAction>
#include <QString>
#include <QWidget>

#include <memory>
#include <string>

namespace screentest {

inline QAction* Action(QWidget& w, const char* sName) {
    return w.findChild<QAction*>(QString::fromLatin1(sName));
}

// A window on the disk's screen, opened with the given "DefaultSize" (none
// written when empty), with FLASH switched off so that the picture holds
// still while it is looked at.
inline std::unique_ptr<varnex::frmScreen>
OpenScreen(ScreenDisk& disk, const std::string& sDefaultSize = "", bool bFreeze = true) {
    if (!sDefaultSize.empty()) disk.SetDefaultSize(sDefaultSize);
    auto w = std::make_unique<varnex::frmScreen>(disk.t.ctx);
    if (!w->ShowOpusScreen(disk.iScreen)) return nullptr;
    if (bFreeze) Action(*w, "mnuScreenFLASH")->trigger();
    return w;
}

} // namespace screentest
