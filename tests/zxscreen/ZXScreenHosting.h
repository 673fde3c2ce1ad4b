#pragma once
// The ZXScreen control as a host gets it: the library loaded by its file, the
// control created through its factory by identifier, its inner parts, and
// screens to feed it.

#include "ZXScreen.h"
#include "ZXScreenTestSupport.h"

#include "OpusCatalogue.h"
#include "RecordingLog.h"
#include "ScreenErrors.h"

#include <QFile>
#include <QLibrary>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zxtest {

using namespace pixmosa;

using Factory = QWidget* (*)(const char*, QWidget*);

inline Factory ResolveFactory() {
    static QLibrary library(QStringLiteral(PIXMOSA_LIBRARY_FILE));
    return reinterpret_cast<Factory>(library.resolve("CreateControl"));
}

// A control as a host gets it: by identifier, then sized.
inline std::unique_ptr<ZXScreen> HostedControl(int k = 1) {
    Factory create = ResolveFactory();
    if (!create) return nullptr;
    std::unique_ptr<ZXScreen> c(qobject_cast<ZXScreen*>(create("Pixmosa.ZXScreen", nullptr)));
    if (c) {
        c->resize(256 * k, 192 * k);
        c->show();
    }
    return c;
}

inline QWidget* Surface(ZXScreen& c) {
    return c.findChild<QWidget*>(QStringLiteral("picScr"));
}
inline QTimer* FlashTimer(ZXScreen& c) {
    return c.findChild<QTimer*>(QStringLiteral("tmrFlash"));
}

// A screen with one ink pixel at the top-left corner, bright red on black
// in the first cell and bright blue on black in the second.
inline QByteArray MarkedScreen() {
    std::string s = BlankScreen();
    s[0] = '\x80';
    s[1] = '\xFF';
    s[AttributeOffset(0, 0)] = 0x42;
    s[AttributeOffset(0, 1)] = 0x41;
    return ToBytes(s);
}

inline long ErrorNumberOf(const std::function<void()>& f, QString* description = nullptr) {
    try {
        f();
    } catch (const ZXScreenError& e) {
        if (description) *description = QString::fromStdString(e.Description());
        return e.Number();
    }
    return 0;
}

// The SCREEN$ of the demo disk that comes with the program, found by its
// name through the catalogue decoder.
inline QByteArray DemoDiskScreen() {
    QFile f(QStringLiteral(VARNEX_SOURCE_DIR "/samples/demo.opd"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray image = f.readAll();
    std::vector<varnex::OpusFileInfo> files;
    varnex::test::RecordingLog log;
    varnex::GetDiskFiles(
        std::string_view(image.constData(), static_cast<std::size_t>(image.size())), files, log);
    for (const auto& file : files)
        if (file.EntryKind == 1 && file.Entry.Name.rfind("screen", 0) == 0)
            return ToBytes(file.Data);
    return {};
}

// Runs the FLASH timer fast until a draw of `type` has happened, then stops it.
inline bool DrawPhase(ZXScreen& c, int type) {
    QSignalSpy drawn(&c, &ZXScreen::PictureChanged);
    FlashTimer(c)->setInterval(1);
    c.SetFlashEnabled(true);
    const bool ok = QTest::qWaitFor([&] {
        for (const auto& args : drawn)
            if (args.at(0).toInt() == type) return true;
        return false;
    });
    c.SetFlashEnabled(false);
    FlashTimer(c)->setInterval(ZXScreen::kFlashIntervalMs);
    return ok && c.ScreenType() == type;
}

} // namespace zxtest
