#pragma once
// What the screen window tests share: a disk with a screen on it, screens
// that show every attribute, and a way to wait for the picture to settle.

#include "OpusImageWriter.h"
#include "WindowTestContext.h"
#include "ZXScreen.h"

#include <QByteArray>

#include <string>

namespace screentest {

// A screen that uses every attribute value (so BRIGHT, FLASH and all ink and
// paper pairs), over a bitmap without runs; its top pixel row alternates
// black and white pixels.
inline std::string TestScreen() {
    std::string s(6912, '\0');
    unsigned v = 12345;
    for (std::size_t i = 0; i < 6144; ++i) {
        v = v * 1103515245u + 12345u;
        s[i] = static_cast<char>(v >> 16);
    }
    for (std::size_t i = 0; i < 768; ++i)
        s[6144 + i] = static_cast<char>(i & 0xFF);
    for (std::size_t col = 0; col < 32; ++col)
        s[col] = static_cast<char>(0xAA); // pixel row 0
    s[6144] = 0x38;                       // its first cell: black ink on white paper
    for (std::size_t c = 1; c < 32; ++c)
        s[6144 + c] = 0x38;
    return s;
}

inline QByteArray ToBytes(const std::string& s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// The disk: "screen" (6912 bytes), "short" (6911), "empty" (no bytes), and
// "plain", the blank screen the control starts with.
struct ScreenDisk {
    varnex::test::WindowTestContext t;
    int iScreen = -1;
    int iShort = -1;
    int iEmpty = -1;

    ScreenDisk() {
        varnex::OpusImageWriter w("Screens");
        w.AddFile(3, 16384, 0x8000, "screen", TestScreen());
        w.AddFile(3, 16384, 0x8000, "short", std::string(6911, '\x07'));
        w.AddFile(3, 16384, 0x8000, "empty", std::string());
        t.LoadDisk(w.Build());
        for (std::size_t i = 0; i < t.ctx.DiskFiles.size(); ++i) {
            const std::string& name = t.ctx.DiskFiles[i].Entry.Name;
            if (name.rfind("screen", 0) == 0) iScreen = static_cast<int>(i);
            if (name.rfind("short", 0) == 0) iShort = static_cast<int>(i);
            if (name.rfind("empty", 0) == 0) iEmpty = static_cast<int>(i);
        }
    }

    void SetDefaultSize(const std::string& sValue) {
        t.ctx.Ini.WriteIniValue("ScreenViewer", "DefaultSize", sValue, "");
    }
};

} // namespace screentest
