/*
 * Runs the snapshot mode. TakeSnapshots grabs the main window, then opens each disk file's viewer
 * as its kind selects, saves every top-level window that became visible as a PNG, and finally
 * closes all windows. SnapshotPrompt replaces questions with a line on the error stream and a
 * negative answer. Settle pumps the event loop before each grab so layout and painting are done.
 */
#include "Snapshot.h"

#include "DiskWindowLogic.h"
#include "frmDisk.h"
#include "modMain.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QSet>
#include <QWidget>

#include <iostream>

namespace varnex {

namespace {

// Lets windows lay themselves out and paint before they are grabbed.
void Settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

bool Save(QWidget* window, const QString& sPath) {
    Settle();
    // A failed write is reported and returned, not thrown.
    const bool bOk = window->grab().save(sPath, "PNG");
    std::cerr << (bOk ? "wrote " : "could not write ") << sPath.toStdString() << "\n";
    return bOk;
}

QSet<QWidget*> VisibleTopLevels() {
    QSet<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) out.insert(w);
    return out;
}

} // namespace

// The title is ignored. Yes/No and Yes/No/Cancel styles get No, OK/Cancel gets Cancel, and every
// other style gets OK.
MessageButton SnapshotPrompt::Show(const std::string& sText, MessageStyle eStyle,
                                   const std::string&) {
    std::cerr << "varnex: " << sText << "\n";
    switch (eStyle) {
    case MessageStyle::QuestionYesNo:
    case MessageStyle::ExclamationYesNoCancel:
    case MessageStyle::SaveDiscardCancel:
        return MessageButton::No;
    case MessageStyle::InformationOKCancel:
        return MessageButton::Cancel;
    default:
        return MessageButton::OK;
    }
}

int TakeSnapshots(Program& program, const ViewerOpeners& openers, const QString& sFolder) {
    QDir().mkpath(sFolder);
    const QDir dir(sFolder);
    frmDisk* main = program.MainWindow();
    AppContext* ctx = program.Context();
    // Without a main window or context nothing is drawn, and the run reports 2, the same status as
    // a failed picture.
    if (!main || !ctx) return 2;
    bool bAllWritten = Save(main, dir.filePath("main-window.png"));

    // Entry 0 of DiskFiles is never opened here.
    for (std::size_t i = 1; i < ctx->DiskFiles.size(); ++i) {
        const ViewerOpener* opener = nullptr;
        const char* sKind = "";
        switch (ViewerForFile(ctx->DiskFiles[i])) {
        case ViewerKind::Program:
            opener = &openers.program;
            sKind = "basic";
            break;
        case ViewerKind::Bytes:
            opener = &openers.bytes;
            sKind = "bytes";
            break;
        case ViewerKind::Screen:
            opener = &openers.screen;
            sKind = "screen";
            break;
        case ViewerKind::None:
            break;
        }
        // Kinds with no viewer, and unset slots in the table, produce no picture.
        if (!opener || !*opener) continue;
        // Only windows that were not visible before the opener ran are saved, so earlier viewers
        // and the main window are not grabbed again.
        const QSet<QWidget*> before = VisibleTopLevels();
        (*opener)(*ctx, static_cast<int>(i));
        Settle();
        int lWindow = 0;
        for (QWidget* w : VisibleTopLevels()) {
            if (before.contains(w)) continue;
            // The first new window gets the plain name, such as file3-basic.png. Any later one
            // adds its object name, such as file3-basic-NAME.png.
            const QString sName = QString("file%1-%2%3.png")
                                      .arg(i)
                                      .arg(sKind)
                                      .arg(lWindow++ ? "-" + w->objectName() : QString());
            // Save runs before the && so that every picture is still attempted after one fails.
            bAllWritten = Save(w, dir.filePath(sName)) && bAllWritten;
        }
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        w->close();
    return bAllWritten ? 0 : 2;
}

} // namespace varnex
