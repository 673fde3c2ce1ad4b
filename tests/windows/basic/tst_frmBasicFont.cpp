// The BASIC window's listing font: read from the settings file, chosen in
// its dialog (cancelled or confirmed and saved), the dialog itself and the
// platform's chooser, and the variables' columns after a larger font.

#include "BasicWindowFixture.h"

#include "ListingFontDialog.h"
#include "MonospaceFont.h"
#include "frmBasic.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QTreeView>

using namespace varnex;
using namespace basictest;

// The slots read the fixture's dialogs object after ChooseListingFont: sFontTitle and fontStart
// hold what the window passed to the font dialog, and fontChoice is the answer handed back, empty
// meaning cancelled.
class TestFrmBasicFont : public basictest::BasicWindowFixture {
    Q_OBJECT

private slots:
    // Booleans read True, -1 and 1 as set and False as clear. &HFF& is 255 in the low byte, which
    // is red, so it gives QColor(255,0,0); 16711680 is 0xFF0000, 255 in the high byte, which gives
    // blue. Section and key names match in any case.
    void listingFontFromTheSettingsFile_data() {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("strike");
        QTest::addColumn<bool>("underline");
        QTest::addColumn<QColor>("color");
        QTest::newRow("no file") << ""
                                 << "Courier New" << 8.25 << false << false << false << false
                                 << QColor(0, 0, 0);
        QTest::newRow("every key")
            << "[Basic Listing]\nFont Name=DejaVu Sans Mono\nFont Bold=True\n"
               "Font Italic=-1\nFont Size=10\nFont Strikethru=1\n"
               "Font Underline=False\nFont Color=&HFF&\n"
            << "DejaVu Sans Mono" << 10.0 << true << true << true << false << QColor(255, 0, 0);
        // Values that cannot be parsed fall back to the "no file" defaults: an empty name gives
        // Courier New, "ten" gives 8.25 and "blue" gives black. "yes please" reads as clear, while
        // the readable Underline=1 still counts.
        QTest::newRow("unreadable")
            << "[Basic Listing]\nFont Name=\nFont Bold=yes please\n"
               "Font Size=ten\nFont Color=blue\nFont Underline=1\n"
            << "Courier New" << 8.25 << false << false << false << true << QColor(0, 0, 0);
        // A font the machine lacks gives way to its fixed-pitch font.
        QTest::newRow("missing font, decimal colour")
            << "[basic listing]\nfont name=No Such Font At All\nfont color=16711680\n"
            << InstalledFamilyOrMonospace(QStringLiteral("No Such Font At All")) << 8.25 << false
            << false << false << false << QColor(0, 0, 255);
    }

    // An empty ini writes no settings file, so the window starts from its defaults. The listing
    // and the variables views are checked alike because both take the listing font and the text
    // colour.
    void listingFontFromTheSettingsFile() {
        QFETCH(QString, ini);
        QFETCH(QString, family);
        QFETCH(double, size);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(bool, strike);
        QFETCH(bool, underline);
        QFETCH(QColor, color);
        if (!ini.isEmpty()) test::WriteFile(t->ctx.IniFilePath(), ini.toStdString());
        auto w = OpenDemo();
        QVERIFY(w);
        for (QWidget* view :
             {static_cast<QWidget*>(w->ListingView()), static_cast<QWidget*>(w->VariablesView())}) {
            const QFont f = view->font();
            QCOMPARE(f.family(), family);
            QCOMPARE(f.pointSizeF(), size);
            QCOMPARE(f.bold(), bold);
            QCOMPARE(f.italic(), italic);
            QCOMPARE(f.strikeOut(), strike);
            QCOMPARE(f.underline(), underline);
            QCOMPARE(view->palette().color(QPalette::Text), color);
        }
        // Whatever the file says, the listing is drawn in a fixed-pitch
        // font when the named one is not on the system.
        const QFontMetricsF metrics(w->ListingView()->font());
        // Six narrow and six wide letters have equal advances only in a fixed-pitch font; in a
        // proportional font "iiiiii" is the narrower.
        QCOMPARE(metrics.horizontalAdvance("iiiiii"), metrics.horizontalAdvance("WWWWWW"));
    }

    // The font dialog is still shown with its title and the default ListingFont, since there is no
    // settings file, but the cancel writes no file, keeps the font and shows no message.
    void fontDialogCancelledWritesNothing() {
        auto w = OpenDemo();
        QVERIFY(w);
        const QFont before = w->ListingView()->font();
        dialogs.fontChoice.reset();
        w->ChooseListingFont();
        QCOMPARE(dialogs.sFontTitle, QString("Varnex v2.0.0 - Select listing font..."));
        QVERIFY(dialogs.fontStart);
        QCOMPARE(*dialogs.fontStart, ListingFont{});
        QVERIFY(!QFile::exists(QString::fromStdString(t->ctx.IniFilePath())));
        QCOMPARE(w->ListingView()->font(), before);
        QVERIFY(t->prompt.shown.empty());
    }

    void fontDialogConfirmedIsSavedAndApplied() {
        // The stored colour &H8000& has to reach the dialog as its starting lColor, 0x8000; the
        // chosen 0xFF then replaces it.
        test::WriteFile(t->ctx.IniFilePath(), "[Basic Listing]\r\nFont Color=&H8000&\r\n");
        auto w = OpenDemo();
        QVERIFY(w);
        // The fields are in this order: name, bold, italic, size, strikethrough, underline,
        // colour. The saved entries below list them in the same order.
        dialogs.fontChoice = ListingFont{"DejaVu Sans Mono", false, true, 10.5, false, true, 0xFF};
        w->ChooseListingFont();
        QVERIFY(dialogs.fontStart);
        QCOMPARE(dialogs.fontStart->lColor, std::uint32_t(0x8000)); // from the current colour
        const std::string ini = test::ReadFile(t->ctx.IniFilePath());
        // Booleans are written as True or False and colours in &H..& form, the same forms the
        // reader takes.
        for (const char* entry :
             {"Font Name=DejaVu Sans Mono", "Font Bold=False", "Font Italic=True", "Font Size=10.5",
              "Font Strikethru=False", "Font Underline=True", "Font Color=&HFF&"})
            QVERIFY2(ini.find(entry) != std::string::npos, entry);
        for (QWidget* view :
             {static_cast<QWidget*>(w->ListingView()), static_cast<QWidget*>(w->VariablesView())}) {
            QCOMPARE(view->font().family(), QString("DejaVu Sans Mono"));
            QCOMPARE(view->font().pointSizeF(), 10.5);
            QVERIFY(view->font().italic());
            QVERIFY(view->font().underline());
            QCOMPARE(view->palette().color(QPalette::Text), QColor(255, 0, 0));
        }
        // A second window opens in the saved font.
        auto second = OpenDemo();
        // A new window reads the file that was just written, so this size shows the font was saved
        // and not only applied to the first window.
        QCOMPARE(second->ListingView()->font().pointSizeF(), 10.5);
    }

    void theFontDialogItself() {
        ListingFont start; // "Courier New" is not on every system
        start.lColor = 0x123456;
        ListingFontDialog dialog(start, "T - Select listing font...");
        QCOMPARE(dialog.windowTitle(), QString("T - Select listing font..."));
        QCOMPARE(dialog.Choice(), start); // unchanged, the missing font name kept
        auto* styles = dialog.findChild<QListWidget*>("lstStyle");
        auto* colors = dialog.findChild<QComboBox*>("cboColor");
        auto* families = dialog.findChild<QListWidget*>("lstFamily");
        QVERIFY(styles && colors && families);
        // 0x123456 matches no named colour in the list, so the list shows Custom.
        QCOMPARE(colors->currentText(), QString("Custom"));
        // Row 3 of the style list gives both bold and italic, as checked below.
        styles->setCurrentRow(3);
        // Red comes back as 0x0000FF, with red in the low byte as in the settings file.
        colors->setCurrentIndex(colors->findText("Red"));
        // The family may not be installed. In that case value(0) gives null, nothing is selected,
        // and the name check at the end is skipped.
        QListWidgetItem* mono = families->findItems("DejaVu Sans Mono", Qt::MatchExactly).value(0);
        if (mono) families->setCurrentItem(mono);
        const ListingFont chosen = dialog.Choice();
        QVERIFY(chosen.bBold && chosen.bItalic);
        QCOMPARE(chosen.lColor, std::uint32_t(0x0000FF));
        // The size was never touched, so the starting 8.25 stays.
        QCOMPARE(chosen.dSize, 8.25);
        if (mono) QCOMPARE(chosen.sName, std::string("DejaVu Sans Mono"));

        // The platform's chooser: cancelling gives nothing back.
        bool bSeen = false;
        // The timer fires inside chooseFont's modal loop. It records the dialog's title and
        // rejects the dialog so that the call returns.
        QTimer::singleShot(50, [&] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                bSeen = d->windowTitle() == "T - Font";
                d->reject();
            }
        });
        // A rejected chooser gives back an empty result, which tests as false.
        QVERIFY(!PlatformBasicWindowDialogs().chooseFont(nullptr, start, "T - Font"));
        QVERIFY(bSeen);
    }

    // After a larger font the variables' columns still show their texts whole.
    void variableColumnsFitTheFont() {
        auto w = OpenDemo();
        QVERIFY(w);
        // The variables tab is shown first so that its columns are laid out before the font
        // changes.
        w->SelectTab("VARIABLES");
        // At 20 points the texts are far wider than at 8.25, so columns still sized for the old
        // font would fail the check below.
        dialogs.fontChoice = ListingFont{"DejaVu Sans Mono", false, false, 20, false, false, 0};
        w->ChooseListingFont();
        QTreeView* vars = w->VariablesView();
        const QFontMetrics metrics(vars->font());
        // In each row, the first two columns must be at least as wide as their text measured in
        // the new font.
        for (int i = 0; i < vars->model()->rowCount(); ++i)
            for (int c = 0; c < 2; ++c)
                QVERIFY2(vars->columnWidth(c) >= metrics.horizontalAdvance(Text(vars, i, c)),
                         qPrintable(Text(vars, i, c)));
    }
};

QTEST_MAIN(TestFrmBasicFont)
#include "tst_frmBasicFont.moc"
