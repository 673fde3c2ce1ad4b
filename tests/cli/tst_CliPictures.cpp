// varnex-cli's picture export of a SCREEN$, run as the real program, read
// back with Qt's own image readers and compared pixel by pixel with the
// decoder.

#include "CliRunner.h"
#include "OpusImageWriter.h"
#include "PalettePresets.h"
#include "ScreenErrors.h"
#include "ZXScreenTestSupport.h"

#include <QTest>

#include <set>

using namespace varnex;
using namespace varnex::test;
using namespace zxtest;

namespace {

// The screen as file 1, a screen one byte short as file 2.
std::string WriteDisk(const TempFolder& dir, const QByteArray& screen) {
    // Both entries are added with the same first three arguments, so the two files differ only in
    // name and length.
    OpusImageWriter writer("pictures");
    const ByteString bytes(screen.constData(), static_cast<std::size_t>(screen.size()));
    writer.AddFile(3, 16384, 0, "screen", bytes);
    // substr keeps all but the last byte; with the built-in screen that leaves 6911 bytes, the
    // length refusesAScreenOfAnotherLength expects in its error text.
    writer.AddFile(3, 16384, 0, "short", bytes.substr(0, bytes.size() - 1));
    return dir.Write("pictures.opd", writer.Build());
}

// Each option becomes a space and then the quoted option, so an empty list adds nothing and
// {"--zoom", "2"} adds two separately quoted words; the leading space lets the result follow the
// output path directly.
std::string Words(const QStringList& list) {
    std::string words;
    for (const QString& s : list)
        words += " " + Quoted(s.toStdString());
    return words;
}

} // namespace

class TestCliPictures : public QObject {
    Q_OBJECT

private slots:
    // Runs once before any test and skips the whole class when the program's executable is absent,
    // instead of failing every row.
    void initTestCase() {
        if (!std::filesystem::exists(CliProgram())) QSKIP("varnex-cli not built");
    }

    // The extension of name picks the picture format, k is the zoom the picture must have, and
    // shown is the Shown mode FirstDifference renders for comparison. The rows cover upper and
    // mixed case extensions, both the "--zoom 2" and "--zoom=3" spellings, and that --mono decides
    // the result when --flash is also given.
    void picturesMatchTheDecoder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("shown");
        QTest::newRow("bmp 1x") << "k.bmp" << QStringList{} << 1 << int(Shown::Normal);
        QTest::newRow("BMP 2x upper case")
            << "k.BMP" << QStringList{"--zoom", "2"} << 2 << int(Shown::Normal);
        QTest::newRow("bmp 3x flash")
            << "k.bmp" << QStringList{"--flash", "--zoom=3"} << 3 << int(Shown::Flash);
        QTest::newRow("png 1x mono") << "k.png" << QStringList{"--mono"} << 1 << int(Shown::Mono);
        QTest::newRow("Png 3x") << "k.Png" << QStringList{"--zoom", "3"} << 3 << int(Shown::Normal);
        QTest::newRow("png 2x mono wins over flash")
            << "k.png" << QStringList{"--flash", "--mono", "--zoom", "2"} << 2 << int(Shown::Mono);
    }

    void picturesMatchTheDecoder() {
        QFETCH(QString, name);
        QFETCH(QStringList, options);
        QFETCH(int, k);
        QFETCH(int, shown);
        // When the corpus screen cannot be found the row is skipped, not failed.
        const QByteArray keyboard = CorpusKeyboard();
        if (keyboard.isEmpty()) QSKIP("keyboard.scr not found in " VARNEX_CORPUS_DIR);
        TempFolder dir;
        const std::string disk = WriteDisk(dir, keyboard);
        const std::string path = dir / name.toStdString();
        const CliRun r =
            RunCli(dir, "export " + Quoted(disk) + " 1 " + Quoted(path) + Words(options));
        // Besides exit status 0, stderr must be completely empty, so even a warning fails the row.
        QCOMPARE(r.status, 0);
        QCOMPARE(QString::fromStdString(r.err), QString());
        // A null image means Qt could not decode what the program wrote.
        const QImage picture(QString::fromStdString(path));
        QVERIFY2(!picture.isNull(), "Qt cannot read the written file");
        // FirstDifference gives an empty text when every pixel matches at zoom k; any other text
        // becomes the failure message.
        QCOMPARE(FirstDifference(picture, keyboard, static_cast<Shown>(shown), k), QString());
    }

    // Besides one row per preset, tagged with its name, two rows pass names typed as a user might;
    // the row tagged gif also makes the test write a .gif file.
    void palettePresetsColourThePicture_data() {
        QTest::addColumn<QString>("name");
        for (const pixmosa::PalettePreset& p : pixmosa::PalettePresets())
            QTest::newRow(p.sName.c_str()) << QString::fromStdString(p.sName);
        QTest::newRow("another name, other case") << "0xc0/0xff";
        QTest::newRow("gif") << "grey-scale";
    }

    void palettePresetsColourThePicture() {
        QFETCH(QString, name);
#ifndef VARNEX_HAVE_GIF
        // Without giflib the gif row is skipped rather than failing for want of a writer.
        if (QTest::currentDataTag() == QString("gif")) QSKIP("built without giflib");
#endif
        // The built-in screen shows every attribute, so all sixteen colours.
        TempFolder dir;
        const std::string disk = WriteDisk(dir, ToBytes(pixmosa::DefaultScreen()));
        // Only the gif tag writes a .gif; every other row writes a .png.
        const std::string path =
            dir / (QTest::currentDataTag() == QString("gif") ? "p.gif" : "p.png");
        const CliRun r = RunCli(dir, "export " + Quoted(disk) + " 1 " + Quoted(path) +
                                         " --palette " + Quoted(name.toStdString()));
        QCOMPARE(r.status, 0);
        // Converting to RGB32 lets pixel() return the same form whether the file was decoded as
        // indexed or true colour.
        const QImage picture =
            QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
        QVERIFY(!picture.isNull());
        std::set<QRgb> seen;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                seen.insert(picture.pixel(x, y) | 0xFF000000u);
        std::set<QRgb> want;
        // The lookup result is dereferenced unchecked, so every row's name, including the two
        // extra ones, must resolve to a preset.
        for (const pixmosa::RgbQuad& q : pixmosa::FindPalettePreset(name.toStdString())->colours)
            want.insert(qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue));
        // Set equality requires the picture to use exactly the preset's colours, none missing and
        // none extra; a colour listed twice in a preset counts once.
        QCOMPARE(seen, want);
    }

    // File 2 is the screen one byte short: the export must exit with status 2, not the 1 of a
    // usage error, print the length message and leave no output file behind.
    void refusesAScreenOfAnotherLength() {
        TempFolder dir;
        const std::string disk = WriteDisk(dir, ToBytes(pixmosa::DefaultScreen()));
        const std::string path = dir / "x.bmp";
        const CliRun r = RunCli(dir, "export " + Quoted(disk) + " 2 " + Quoted(path));
        QCOMPARE(r.status, 2);
        QCOMPARE(
            QString::fromStdString(r.err),
            QString::fromStdString("varnex-cli export: " + pixmosa::WrongLengthText(6911) + "\n"));
        QVERIFY(!QFile::exists(QString::fromStdString(path)));
    }

    // said is only a prefix of stderr; the no extension row stops at "Extension [" so whatever the
    // program prints after it is not checked.
    void badUsage_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("said");
        QTest::newRow("zoom 4") << "x.bmp" << QStringList{"--zoom", "4"}
                                << "varnex-cli export: --zoom must be 1, 2 or 3, not '4'";
        QTest::newRow("zoom 0") << "x.bmp" << QStringList{"--zoom=0"}
                                << "varnex-cli export: --zoom must be 1, 2 or 3, not '0'";
        QTest::newRow("zoom missing") << "x.bmp" << QStringList{"--zoom"}
                                      << "varnex-cli export: --zoom needs a value of 1, 2 or 3";
        QTest::newRow("zoom 2.5") << "x.png" << QStringList{"--zoom", "2.5"}
                                  << "varnex-cli export: --zoom must be 1, 2 or 3, not '2.5'";
        QTest::newRow("other extension")
            << "x.jpg" << QStringList{} << "varnex-cli export: Extension [JPG] not recognized.";
        QTest::newRow("no extension") << "bmp" << QStringList{} << "varnex-cli export: Extension [";
        QTest::newRow("zoom on a raw file") << "x.scr" << QStringList{"--zoom", "2"}
                                            << "varnex-cli export: --zoom applies to pictures";
        QTest::newRow("unknown palette") << "x.png" << QStringList{"--palette", "vivid"}
                                         << "varnex-cli export: --palette must be one of Default";
        QTest::newRow("palette with mono") << "x.png" << QStringList{"--palette=Default", "--mono"}
                                           << "varnex-cli export: --palette colours";
        QTest::newRow("palette on a listing") << "x.txt" << QStringList{"--palette", "Default"}
                                              << "varnex-cli export: --palette applies to pictures";
        QTest::newRow("flash on a gif") << "x.gif" << QStringList{"--flash"}
                                        << "varnex-cli export: --flash does not apply to .gif";
    }

    // Every usage error must exit with status 1 and write nothing, even when the message is right;
    // QVERIFY2 prints the whole stderr when the prefix does not match.
    void badUsage() {
        QFETCH(QString, name);
        QFETCH(QStringList, options);
        QFETCH(QString, said);
        TempFolder dir;
        const std::string disk = WriteDisk(dir, ToBytes(pixmosa::DefaultScreen()));
        const std::string path = dir / name.toStdString();
        const CliRun r =
            RunCli(dir, "export " + Quoted(disk) + " 1 " + Quoted(path) + Words(options));
        QCOMPARE(r.status, 1);
        QVERIFY2(QString::fromStdString(r.err).startsWith(said), r.err.c_str());
        QVERIFY(!QFile::exists(QString::fromStdString(path)));
    }

    // The output folder does not exist under the root, so saving fails after the screen is read;
    // status 2 and the exact message, with its closing period and newline, are checked.
    void unwritablePathFails() {
        TempFolder dir;
        const std::string disk = WriteDisk(dir, ToBytes(pixmosa::DefaultScreen()));
        const CliRun r = RunCli(dir, "export " + Quoted(disk) + " 1 /nonexistent-folder/x.png");
        QCOMPARE(r.status, 2);
        QCOMPARE(QString::fromStdString(r.err),
                 QStringLiteral("varnex-cli export: Could not save the file: Path not found: "
                                "/nonexistent-folder/x.png.\n"));
    }
};

QTEST_MAIN(TestCliPictures)
#include "tst_CliPictures.moc"
