// The pieces every window shares, offscreen: the program's save dialog
// answered as a user would (a name typed without an extension, a choice of
// file type), the open dialog and the one-line question, the rules behind
// them, the viewers' File menu commands and the guard their menu commands
// run in.

#include "AppError.h"
#include "CommandGuard.h"
#include "CommonDialogs.h"
#include "ElidedLabel.h"
#include "MonospaceFont.h"
#include "SaveDialog.h"
#include "ViewerFileMenu.h"
#include "WindowTestContext.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace varnex;

namespace {

const QString kTwoKinds =
    QStringLiteral("ZX Spectrum Tape Files (*.tap)|*.tap|ZX Spectrum Binary Files (*.bin)|*.bin|");

} // namespace

class tst_WindowsCommon : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Shows the program's save dialog in the test folder, picks the choice
    // sFilter (when given), types sTyped and presses Enter.
    std::optional<SaveDialogChoice> Answer(const SaveDialogRequest& request, const QString& sTyped,
                                           const QString& sFilter, QStringList* shown = nullptr) {
        bool bAnswered = false;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            if (shown) *shown = dlg->nameFilters();
            dlg->setDirectory(m_dir.path());
            if (!sFilter.isEmpty()) {
                auto* types = dlg->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                QVERIFY(types);
                types->setCurrentIndex(types->findText(sFilter));
                // The combo box tells the dialog as a user's choice would.
                emit types->activated(types->currentIndex());
            }
            auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(sTyped);
            QTest::keyClick(name, Qt::Key_Return);
            bAnswered = true;
        });
        const auto choice = AskSaveFile(nullptr, request);
        [&] { QVERIFY(bAnswered); }();
        return choice;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // A name typed without an extension gets the one of the chosen file type.
    void typedNameTakesTheChosenExtension_data() {
        QTest::addColumn<QString>("sFilter"); // empty: the first, as offered
        QTest::addColumn<QString>("sTyped");
        QTest::addColumn<QString>("sSaved");
        QTest::addColumn<int>("lFilterIndex");
        QTest::newRow("tape, as offered") << ""
                                          << "game"
                                          << "game.tap" << 1;
        QTest::newRow("binary chosen") << "ZX Spectrum Binary Files (*.bin)"
                                       << "game"
                                       << "game.bin" << 2;
        QTest::newRow("own extension kept") << "ZX Spectrum Binary Files (*.bin)"
                                            << "game.tap"
                                            << "game.tap" << 2;
        QTest::newRow("trailing dot") << ""
                                      << "game."
                                      << "game.tap" << 1;
    }
    void typedNameTakesTheChosenExtension() {
        QFETCH(QString, sFilter);
        QFETCH(QString, sTyped);
        QFETCH(QString, sSaved);
        QFETCH(int, lFilterIndex);
        QStringList shown;
        const auto choice =
            Answer({QStringLiteral("Save"), QStringLiteral("suggested"), kTwoKinds, 1, false},
                   sTyped, sFilter, &shown);
        QVERIFY(choice);
        QCOMPARE(QFileInfo(choice->sPath).fileName(), sSaved);
        QCOMPARE(QFileInfo(choice->sPath).absolutePath(), QDir(m_dir.path()).absolutePath());
        QCOMPARE(choice->lFilterIndex, lFilterIndex);
        // Lower case, so no dialog doubles an extension in another case.
        QCOMPARE(shown, QStringList({"ZX Spectrum Tape Files (*.tap)",
                                     "ZX Spectrum Binary Files (*.bin)"}));
    }

    void cancelledGivesNothing() {
        QTimer::singleShot(0, [] {
            if (auto* dlg = QApplication::activeModalWidget()) dlg->close();
        });
        QVERIFY(!AskSaveFile(nullptr, {QStringLiteral("Save"), {}, kTwoKinds, 2, false}));
    }

    // The open dialog lists the same filter text as the save dialog, and
    // hands back the file the user picked.
    void openDialogTakesTheSaveDialogsFilterText() {
        QFile existing(QDir(m_dir.path()).filePath("game.tap"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        QStringList shown;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            shown = dlg->nameFilters();
            auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText("game.tap");
            QTest::keyClick(name, Qt::Key_Return);
        });
        const QStringList chosen = AskOpenFiles(
            nullptr,
            {QStringLiteral("Open"), m_dir.path(),
             QStringLiteral("Tapes and Any File|*|Tapes (*.tap *.tzx)|*.tap;*.tzx|"), true});
        QCOMPARE(shown, QStringList({"Tapes and Any File (*)", "Tapes (*.tap *.tzx)"}));
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(QFileInfo(chosen[0]).fileName(), QString("game.tap"));
        QTimer::singleShot(0, [] {
            if (auto* dlg = QApplication::activeModalWidget()) dlg->close();
        });
        QVERIFY(AskOpenFiles(nullptr, {QStringLiteral("Open"), m_dir.path(), kTwoKinds}).isEmpty());
    }

    // A one-line question: the text typed, or nothing when cancelled.
    void textQuestionAnswersOrCancels() {
        QTimer::singleShot(0, [] {
            auto* edit = QApplication::activeModalWidget()->findChild<QLineEdit*>();
            QVERIFY(edit);
            QCOMPARE(edit->text(), QString("start"));
            edit->setText("typed");
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QCOMPARE(AskText(nullptr, "Find", "Find what:", "start"), std::optional<QString>("typed"));
        QTimer::singleShot(0, [] {
            if (auto* dlg = QApplication::activeModalWidget()) dlg->close();
        });
        QVERIFY(!AskText(nullptr, "Find", "Find what:"));
    }

    void extensionRules() {
        QCOMPARE(FilterExtension("Opus Image Files (*.opd *.opu)"), QString("opd"));
        QCOMPARE(FilterExtension("All Files (*)"), QString());
        QCOMPARE(FilterExtension("Anything (*.*)"), QString());
        QCOMPARE(WithExtension("/a/b/game", "tap"), QString("/a/b/game.tap"));
        QCOMPARE(WithExtension("/a/b.c/game", "tap"), QString("/a/b.c/game.tap"));
        QCOMPARE(WithExtension("C:\\a\\game.bin", "tap"), QString("C:\\a\\game.bin"));
        QCOMPARE(WithExtension("/a/.hidden", "tap"), QString("/a/.hidden.tap"));
        QCOMPARE(WithExtension("/a/game", ""), QString("/a/game"));
        QCOMPARE(SaveDialogNameFilters("Images|*.opd;*.opu|A (*.a)|*.a|B"),
                 QStringList({"Images (*.opd *.opu)", "A (*.a)"}));
        QVERIFY(SaveDialogNameFilters("").isEmpty());
    }

    // Close (Ctrl+W) closes the viewer; Show Disk Window appears only while
    // the main window is away and hands back the viewer's own disk.
    void viewerFileCommands() {
        bool bMainShown = true;
        ByteString shownDisk;
        RegisteredDiskWindow() = {[&] { return bMainShown; },
                                  [&](const ByteString& image) { shownDisk = image; }};
        QMainWindow viewer;
        const ByteString disk = "the viewer's disk";
        QMenu* file = viewer.menuBar()->addMenu(QStringLiteral("&File"));
        AddViewerFileCommands(&viewer, file, disk);
        auto* show = viewer.findChild<QAction*>(QStringLiteral("mnuFileShowDiskWindow"));
        auto* close = viewer.findChild<QAction*>(QStringLiteral("mnuFileClose"));
        QVERIFY(show && close);
        QCOMPARE(close->shortcut(), QKeySequence(QStringLiteral("Ctrl+W")));
        QVERIFY(!show->isVisible());
        bMainShown = false;
        emit file->aboutToShow();
        QVERIFY(show->isVisible());
        show->trigger();
        QCOMPARE(shownDisk, disk);

        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer));
        QTest::keyClick(&viewer, Qt::Key_Escape);
        QVERIFY(viewer.isVisible());
        close->trigger();
        QVERIFY(!viewer.isVisible());
        RegisteredDiskWindow() = {};
    }

    // A font the machine lacks gives way to a fixed-pitch one that it has;
    // a machine with none at all (Wine ships none) keeps the name.
    // A failing command is logged and shown in the same words, naming the
    // procedure and the step it had reached.
    void commandGuardLogsAndTellsInOneWay_data() {
        QTest::addColumn<bool>("bNumbered"); // false: an object that is no exception
        QTest::addColumn<int>("lStep");
        QTest::addColumn<QString>("sLine");
        QTest::newRow("numbered error")
            << true << 3
            << "Error 57 (Device I/O error) happened in frmTest.mnuFileBoom_Click at line 3";
        QTest::newRow("anything else") << false << 0
                                       << "Error 5 (Invalid procedure call or argument) happened "
                                          "in frmTest.mnuFileBoom_Click at line 0";
    }
    void commandGuardLogsAndTellsInOneWay() {
        QFETCH(bool, bNumbered);
        QFETCH(int, lStep);
        QFETCH(QString, sLine);
        test::WindowTestContext t;
        QVERIFY(!RunGuarded(t.ctx, "frmTest.mnuFileBoom_Click", [&](int& lReached) {
            lReached = lStep;
            if (bNumbered) throw AppError(57, "Device I/O error");
            throw 42;
        }));
        QCOMPARE(t.prompt.shown.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(t.prompt.shown[0].sText), sLine);
        QCOMPARE(t.prompt.shown[0].eStyle, MessageStyle::CriticalOK);
        QCOMPARE(t.log.entries.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(t.log.entries[0].sWhat), sLine);
    }

    // A menu command connected through the guard is named after its window
    // and its action; the window carries on, and the next command runs.
    void guardedMenuCommandCarriesOn() {
        test::WindowTestContext t;
        QMainWindow window;
        window.setObjectName("frmTest");
        QAction* boom = window.menuBar()->addAction("Boom");
        boom->setObjectName("mnuFileBoom");
        int lRuns = 0;
        ConnectGuarded(boom, &window, t.ctx, [&] {
            if (++lRuns == 1) throw AppError(61, "Disk full");
        });
        boom->trigger();
        QCOMPARE(t.prompt.shown.size(), std::size_t(1));
        QCOMPARE(
            t.prompt.shown[0].sText,
            std::string("Error 61 (Disk full) happened in frmTest.mnuFileBoom_Click at line 0"));
        boom->trigger();
        QCOMPARE(lRuns, 2);
        QCOMPARE(t.prompt.shown.size(), std::size_t(1));
    }

    void missingFontFallsBackToAFixedPitchOne() {
        const QString sMissing = QStringLiteral("No Such Font At All");
        const QString sFamily = InstalledFamilyOrMonospace(sMissing);
        if (QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).fixedPitch()) {
            QVERIFY(QFontDatabase::hasFamily(sFamily) || QFontInfo(QFont(sFamily)).fixedPitch());
            QVERIFY(QFontInfo(QFont(sFamily)).fixedPitch());
        } else {
            QCOMPARE(sFamily, sMissing);
        }
        // A font it has is kept, fixed-pitch or not (the user may want one).
        const QString sOwn = QFontDatabase::families().value(0);
        QCOMPARE(InstalledFamilyOrMonospace(sOwn), sOwn);
    }

    void elidedLabelKeepsTheWholeTextInItsTip() {
        ElidedLabel label;
        label.SetFullText(QStringLiteral("A rather long line that cannot fit in a narrow label"));
        label.resize(80, 20);
        label.show();
        QTRY_VERIFY(label.text().endsWith(QChar(0x2026)));
        QCOMPARE(label.toolTip(), label.FullText());
        label.resize(2000, 20);
        QTRY_COMPARE(label.text(), label.FullText());
    }
};

QTEST_MAIN(tst_WindowsCommon)
#include "tst_WindowsCommon.moc"
