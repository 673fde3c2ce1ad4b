// Main's start-up steps: the settings and the log, the missing driver's
// warning and its "Do not show this again", the image of the command line.

#include "DiskWindowHarness.h"
#include "modMain.h"

#include <QTest>

#include <filesystem>

using namespace varnex;
using namespace varnex::test;

namespace {

// What Main is given in a test: a scratch program folder, a fixed clock,
// scripted message boxes and the real files.
struct MainRig {
    TempFolder folder;
    FakeEnvironment env;
    FakeClock clock;
    ScriptedPrompt prompt;
    LocalFileStore files;
    MainRig() { env.sExeFolder = folder.Path(); }
};

} // namespace

class tst_ProgramStart : public QObject {
    Q_OBJECT
private slots:
    void mainStartsTheProgram();
    void driverWarningCanBeHiddenForGood();
    void mainWithoutALogEnds();
};

void tst_ProgramStart::mainStartsTheProgram() {
    MainRig rig;
    auto& [folder, env, clock, prompt, files] = rig;
    const std::string sImage = (std::filesystem::path(folder.Path()) / "demo.opd").string();
    WriteFile(sImage, MixedDisk("Demo"));

    struct Case {
        bool bDriver;
        std::uint32_t lVersion;
    };
    for (const Case c : {Case{false, 0}, Case{true, 0x0100ABCDu}}) {
        prompt.shown.clear();
        ViewerOpeners openers;
        openers.driverMissingMessage = [](bool& bOptional) {
            bOptional = true;
            return std::string("No driver here.");
        };
        openers.probeDriver = [c](AppContext&, std::uint32_t& v) {
            v = c.lVersion;
            return c.bDriver;
        };
        Program program;
        QVERIFY(program.Main({env, files, clock, prompt, nullptr}, openers,
                             ParseStartOptions({"varnex", "--floppy-image", "x.img",
                                                "--floppy-faults", "crc=1:3", sImage})));
        // The warning comes once, before the window; with a driver, none.
        QCOMPARE(prompt.shown.size(), std::size_t(c.bDriver ? 0 : 1));
        if (!c.bDriver) QCOMPARE(prompt.shown[0].sText, std::string("No driver here."));
        QVERIFY(program.MainWindow()->isVisible());
        QCOMPARE(program.MainWindow()->windowTitle(), QString("Varnex v2.0.0 - [Demo      ]"));
        QCOMPARE(program.IniFilePath(),
                 (std::filesystem::path(folder.Path()) / "Varnex.Ini").string());
    }
    // Both runs wrote their start line; the second its driver version.
    std::string sLog;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
        if (entry.is_regular_file() && entry.path().extension() != ".opd" &&
            entry.path().filename() != "Varnex.Ini")
            sLog += ReadFile(entry.path().string());
    QVERIFY(QString::fromStdString(sLog).count(">>>>Varnex v2.0.0 START------------") == 2);
    QVERIFY(sLog.find("Detected FDRawCmd Driver version: 0x0100ABCD") != std::string::npos);
}

void tst_ProgramStart::driverWarningCanBeHiddenForGood() {
    MainRig rig;
    auto& [folder, env, clock, prompt, files] = rig;
    ViewerOpeners openers;
    bool bAskedFor = false; // a drive named on the command line that cannot be used
    openers.probeDriver = [](AppContext&, std::uint32_t&) { return false; };
    openers.driverMissingMessage = [&](bool& bOptional) {
        bOptional = !bAskedFor;
        return std::string(bAskedFor ? "Simulated drive: File not found." : "No driver here.");
    };
    const auto run = [&] {
        prompt.shown.clear();
        Program program;
        QVERIFY(program.Main({env, files, clock, prompt, nullptr}, openers));
    };
    run(); // shown with the check box, left unticked
    QCOMPARE(prompt.shown.size(), std::size_t(1));
    QVERIFY(prompt.shown[0].bOptOutOffered);
    prompt.optOuts = {true};
    run(); // shown again, and ticked this time
    QCOMPARE(prompt.shown.size(), std::size_t(1));
    const std::string sIni =
        ReadFile((std::filesystem::path(folder.Path()) / "Varnex.Ini").string());
    QVERIFY2(sIni.find("[Warnings]") != std::string::npos &&
                 sIni.find("HideDriverMissing=1") != std::string::npos,
             sIni.c_str());
    run(); // remembered: not shown
    QVERIFY(prompt.shown.empty());
    bAskedFor = true;
    run(); // a drive asked for by name is always reported, without the box
    QCOMPARE(prompt.shown.size(), std::size_t(1));
    QCOMPARE(prompt.shown[0].sText, std::string("Simulated drive: File not found."));
    QVERIFY(!prompt.shown[0].bOptOutOffered);
}

void tst_ProgramStart::mainWithoutALogEnds() {
    TempFolder folder;
    FakeEnvironment env;
    // The program's folder is a plain file, so no log folder can be made
    // below it (whoever runs the test), and no user folder is set either.
    env.sExeFolder = folder.Path() + "/not-a-folder";
    WriteFile(env.sExeFolder, "x");
    env.vars.clear();
    FakeClock clock;
    ScriptedPrompt prompt;
    LocalFileStore files;
    Program program;
    QVERIFY(!program.Main({env, files, clock, prompt, nullptr}, ViewerOpeners{}));
    QCOMPARE(prompt.shown.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(prompt.shown[0].sText)
                .startsWith("Varnex cannot start: its activity log cannot be written in [" +
                            QString::fromStdString(env.sExeFolder)));
    QCOMPARE(prompt.shown[0].eStyle, MessageStyle::CriticalOK);
    QVERIFY(program.MainWindow() == nullptr);
}

QTEST_MAIN(tst_ProgramStart)
#include "tst_ProgramStart.moc"
