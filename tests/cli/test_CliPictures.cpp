// varnex-cli's picture export of a SCREEN$, read back with Qt's own image
// readers and compared pixel by pixel with the decoder.

#include "ScreenExport.h"
#include "ZXScreenTestSupport.h"

#include "ScreenErrors.h"

#include <QTemporaryDir>
#include <QTest>

#include <sstream>

using namespace varnex;
using namespace zxtest;

namespace {

// Wraps raw bytes as a catalogue entry with the kind, type and start address used for a screen, so
// ExportScreenPicture can be called without a disk image. DataLength is the byte count narrowed to
// 32 bits.
OpusFileInfo ScreenFile(const QByteArray& bytes) {
    OpusFileInfo f;
    f.EntryKind = 1;
    f.FileType = 3;
    f.DataLength = static_cast<std::int32_t>(bytes.size());
    f.Param1 = 16384;
    f.Data.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return f;
}

// Turns Qt option strings into the std::string argument list the command parser takes, keeping
// their order.
cli::CommandArgs Args(const QStringList& options) {
    cli::CommandArgs args;
    for (const QString& o : options)
        args.push_back(o.toStdString());
    return args;
}

} // namespace

class TestScreenExport : public QObject {
    Q_OBJECT

private slots:
    // Each row gives the output name, the options, the zoom factor k the picture must have and the
    // rendering it must match. The names check that the case of the extension does not matter, and
    // the options use both the --zoom N and --zoom=N forms.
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
        // When both --mono and --flash are given, the mono rendering is expected.
        QTest::newRow("png 2x mono wins over flash")
            << "k.png" << QStringList{"--flash", "--mono", "--zoom", "2"} << 2 << int(Shown::Mono);
    }

    void picturesMatchTheDecoder() {
        QFETCH(QString, name);
        QFETCH(QStringList, options);
        QFETCH(int, k);
        QFETCH(int, shown);
        const QByteArray keyboard = CorpusKeyboard();
        // The keyboard screen comes from the corpus folder; without it the test is skipped rather
        // than failed.
        if (keyboard.isEmpty()) QSKIP("keyboard.scr not found in " VARNEX_CORPUS_DIR);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        std::ostringstream err;
        // A successful export returns ExitOk and prints nothing on the error stream.
        QCOMPARE(
            cli::ExportScreenPicture(ScreenFile(keyboard), path.toStdString(), Args(options), err),
            int(cli::ExitOk));
        QCOMPARE(QString::fromStdString(err.str()), QString());
        // The file is read back by Qt's own readers, so a malformed BMP or PNG fails here even
        // when the exporter reported success.
        const QImage picture(path);
        QVERIFY2(!picture.isNull(), "Qt cannot read the written file");
        // FirstDifference returns an empty string when every pixel at zoom k matches the decoder's
        // rendering, so any text here names the first mismatch.
        QCOMPARE(FirstDifference(picture, keyboard, static_cast<Shown>(shown), k), QString());
    }

    void refusesScreensOfOtherLengths() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.bmp"));
        // An empty screen and two other lengths must each be refused with ExitFailure. The message
        // must contain the length text the decoder builds for that size.
        for (int n : {0, 6911, 6913}) {
            std::ostringstream err;
            QCOMPARE(cli::ExportScreenPicture(ScreenFile(QByteArray(n, '\0')), path.toStdString(),
                                              {}, err),
                     int(cli::ExitFailure));
            QVERIFY2(err.str().find(pixmosa::WrongLengthText(static_cast<std::size_t>(n))) !=
                         std::string::npos,
                     err.str().c_str());
            // The same path is used for every length, so this also shows that no earlier refused
            // run left a file behind.
            QVERIFY(!QFile::exists(path));
        }
    }

    void badUsage_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("options");
        // These must all be refused as wrong usage: zoom factors outside the 1 to 3 that the valid
        // rows use, a missing or fractional zoom, and names whose extension is neither bmp nor
        // png. The name "bmp" alone has no extension at all.
        QTest::newRow("zoom 4") << "x.bmp" << QStringList{"--zoom", "4"};
        QTest::newRow("zoom 0") << "x.bmp" << QStringList{"--zoom=0"};
        QTest::newRow("zoom missing") << "x.bmp" << QStringList{"--zoom"};
        QTest::newRow("zoom 2.5") << "x.png" << QStringList{"--zoom", "2.5"};
        QTest::newRow("other extension") << "x.gif" << QStringList{};
        QTest::newRow("no extension") << "bmp" << QStringList{};
    }

    void badUsage() {
        QFETCH(QString, name);
        QFETCH(QStringList, options);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        std::ostringstream err;
        // The default screen is valid data, so only the arguments can cause the refusal, and no
        // file may be created.
        QCOMPARE(cli::ExportScreenPicture(ScreenFile(zxtest::ToBytes(pixmosa::DefaultScreen())),
                                          path.toStdString(), Args(options), err),
                 int(cli::ExitUsage));
        QVERIFY(!err.str().empty());
        QVERIFY(!QFile::exists(path));
    }

    // A folder that does not exist is a write failure, reported with ExitFailure rather than as
    // wrong usage.
    void unwritablePathFails() {
        std::ostringstream err;
        QCOMPARE(cli::ExportScreenPicture(ScreenFile(zxtest::ToBytes(pixmosa::DefaultScreen())),
                                          "/nonexistent-folder/x.png", {}, err),
                 int(cli::ExitFailure));
        QVERIFY(!err.str().empty());
    }
};

QTEST_MAIN(TestScreenExport)
#include "test_ScreenExport.moc"
