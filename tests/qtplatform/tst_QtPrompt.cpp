/*
 * Drives the Qt message box wrapper QtPrompt through Qt Test. Each test arms a zero-delay timer
 * before the blocking call. The timer finds the modal QMessageBox, copies what it shows and
 * presses a button or key, so the call returns. Table rows check that each message style gives an
 * icon, a set of standard buttons and an answer. Other tests check that long text fits the screen,
 * the opt-out check box, choices of the caller's own buttons, which window becomes the box's
 * parent, and text conversion by ToQString.
 */
#include "PrintCollection.h"
#include "QtPrompt.h"
#include "QtText.h"

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest/QtTest>

using namespace varnex;

// Each private slot is one Qt Test case; styles_data feeds styles one row at a time, under the
// row's name.
class TestQtPrompt : public QObject {
    Q_OBJECT

private slots:
    // Every column is an int so that QMessageBox, MessageStyle and MessageButton values compare as
    // plain numbers: press is the standard button the timer clicks, and expected is the
    // MessageButton that Show must return for it.
    void styles_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("press");
        QTest::addColumn<int>("expected");
        using B = QMessageBox;
        QTest::newRow("critical") << int(MessageStyle::CriticalOK) << int(B::Critical) << int(B::Ok)
                                  << int(B::Ok) << int(MessageButton::OK);
        QTest::newRow("exclamation") << int(MessageStyle::ExclamationOK) << int(B::Warning)
                                     << int(B::Ok) << int(B::Ok) << int(MessageButton::OK);
        QTest::newRow("information") << int(MessageStyle::InformationOK) << int(B::Information)
                                     << int(B::Ok) << int(B::Ok) << int(MessageButton::OK);
        QTest::newRow("question no") << int(MessageStyle::QuestionYesNo) << int(B::Question)
                                     << int(B::Yes | B::No) << int(B::No) << int(MessageButton::No);
        QTest::newRow("ok cancel")
            << int(MessageStyle::InformationOKCancel) << int(B::Information)
            << int(B::Ok | B::Cancel) << int(B::Cancel) << int(MessageButton::Cancel);
        QTest::newRow("yes no cancel")
            << int(MessageStyle::ExclamationYesNoCancel) << int(B::Warning)
            << int(B::Yes | B::No | B::Cancel) << int(B::Yes) << int(MessageButton::Yes);
        // Unsaved changes: the buttons say what they do, answered as Yes and No.
        for (const auto& [press, expected] :
             {std::pair{B::Save, MessageButton::Yes}, std::pair{B::Discard, MessageButton::No},
              std::pair{B::Cancel, MessageButton::Cancel}})
            QTest::addRow("save discard cancel %d", int(press))
                << int(MessageStyle::SaveDiscardCancel) << int(B::Warning)
                << int(B::Save | B::Discard | B::Cancel) << int(press) << int(expected);
    }

    // The lambda copies the box's state into locals rather than comparing there: a failing QVERIFY
    // inside a lambda only returns from the lambda, so the QCOMPAREs after Show are what fail the
    // test.
    void styles() {
        QFETCH(int, style);
        QFETCH(int, icon);
        QFETCH(int, buttons);
        QFETCH(int, press);
        QFETCH(int, expected);
        QString seenTitle, seenText;
        int seenIcon = -1, seenButtons = -1;
        // A zero delay runs the lambda when control next reaches an event loop, which first
        // happens inside the modal box's own loop, while Show is still blocked.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            seenTitle = box->windowTitle();
            seenText = box->text();
            seenIcon = box->icon();
            seenButtons = int(box->standardButtons());
            // Casting press back to StandardButton picks the button this row names; the click
            // closes the box and lets Show return its answer.
            box->button(QMessageBox::StandardButton(press))->click();
        });
        QtPrompt prompt;
        const auto answer = prompt.Show("File load ignored.", MessageStyle(style), "Varnex v2.0.0");
        QCOMPARE(int(answer), expected);
        QCOMPARE(seenTitle, QString("Varnex v2.0.0"));
        QCOMPARE(seenText, QString("File load ignored."));
        QCOMPARE(seenIcon, icon);
        QCOMPARE(seenButtons, buttons);
    }

    // Each line is its number, 400 x's and a newline: 300 × 401 bytes plus 790 digits give a text
    // of 121,090 bytes, far beyond any screen.
    void longMessagesFitTheScreen() {
        // 300 lines of 400 characters: the box keeps to the screen, its
        // buttons can be clicked, and the whole text is under its details.
        std::string sText;
        for (int i = 0; i < 300; ++i)
            sText += std::to_string(i) + std::string(400, 'x') + "\n";
        QWidget owner;
        owner.setGeometry(100, 100, 300, 200);
        owner.show();
        // The owner must be exposed before Show so that it can become the box's parent and
        // owner.screen() below gives its screen.
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        QRect seen;
        QWidget* seenParent = nullptr;
        QString seenDetails;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            seen = box->geometry(); // the window manager adds its frame
            seenParent = box->parentWidget();
            seenDetails = box->detailedText();
            box->button(QMessageBox::Ok)->click();
        });
        QtPrompt prompt(&owner);
        QCOMPARE(prompt.Show(sText, MessageStyle::InformationOK, "Varnex"), MessageButton::OK);
        // The box is measured against the available area of the owner's screen, the region windows
        // may use.
        const QRect screen = owner.screen()->availableGeometry();
        QVERIFY2(seen.height() <= screen.height() && seen.width() <= screen.width(),
                 qPrintable(QString("box %1x%2 on a screen of %3x%4")
                                .arg(seen.width())
                                .arg(seen.height())
                                .arg(screen.width())
                                .arg(screen.height())));
        QCOMPARE(seenParent, &owner); // centred on the window that asked
        QCOMPARE(seenDetails, QString::fromStdString(sText));

        // ScreenSizedMessage is also checked on its own, away from the box; bCut says the text was
        // shortened.
        const ShownMessage shown = ScreenSizedMessage(sText);
        QVERIFY(shown.bCut);
        // 400 characters wrap to six lines of 80: four of them fill the box.
        QCOMPARE(QString::fromStdString(shown.sText).split('\n').size(), 4 + 1);

        // An empty sShown means the text is kept unchanged and bCut stays false; otherwise sShown
        // is the exact shortened text and bCut is true.
        const struct {
            std::string sText;
            std::string sShown; // empty: shown as it is
        } cases[] = {
            {"File load ignored.", ""},
            // A long sentence is left whole for the box to wrap.
            {std::string(1000, 'w'), ""},
            {"a\n\nb\r\n", ""},
            // Short lines: the first 24, then a line of dots.
            {[] {
                 std::string s;
                 for (int i = 0; i < 30; ++i)
                     s += "line " + std::to_string(i) + "\n";
                 return s;
             }(),
             [] {
                 // The expected text keeps the first 24 lines, each with its newline, so the "..."
                 // marker ends up on a line of its own.
                 std::string s;
                 for (int i = 0; i < 24; ++i)
                     s += "line " + std::to_string(i) + "\n";
                 return s + "...";
             }()},
            // A cut inside a line keeps its letters whole.
            {[] {
                 std::string s;
                 for (int i = 0; i < 3000; ++i)
                     s += "\xC3\xA9";
                 return s;
             }(),
             [] {
                 std::string s;
                 // Each two-byte pair counts as one letter, so 24 rows of 80 give 1,920 pairs,
                 // that is 3,840 bytes, before the dots; a cut through the middle of a pair would
                 // not match.
                 for (int i = 0; i < 24 * 80; ++i)
                     s += "\xC3\xA9";
                 return s + "...";
             }()},
        };
        // Each case checks both the flag and the text, so a shortened text wrongly reported as
        // whole fails as well.
        for (const auto& c : cases) {
            const ShownMessage got = ScreenSizedMessage(c.sText);
            QCOMPARE(got.bCut, !c.sShown.empty());
            QCOMPARE(QString::fromStdString(got.sText),
                     QString::fromStdString(c.sShown.empty() ? c.sText : c.sShown));
        }
    }

    // Each listing line is its number, PRINT, a quote, 300 x's and a closing quote.
    // WrappingQuestion builds the question from the list and WrappingQuestionTitle builds the
    // box's title.
    void wrappingQuestionOfALongListingFitsAndAnswers() {
        // A listing of 500 lines too long for the page: the question names
        // the first ones, stays on the screen and its buttons answer.
        std::vector<std::string> tooLong;
        for (int i = 0; i < 500; ++i)
            tooLong.push_back(std::to_string(i) + " PRINT \"" + std::string(300, 'x') + "\"");
        QRect seen;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            seen = box->geometry();
            // Here the answer comes through a real mouse click rather than click(), so it only
            // lands if the No button is visible and lies within the box, which the two checks
            // before it require.
            QPushButton* no = qobject_cast<QPushButton*>(box->button(QMessageBox::No));
            QVERIFY(no && no->isVisible());
            QVERIFY(box->rect().contains(no->geometry()));
            QTest::mouseClick(no, Qt::LeftButton);
        });
        QtPrompt prompt;
        QCOMPARE(prompt.Show(WrappingQuestion(tooLong), MessageStyle::ExclamationYesNoCancel,
                             WrappingQuestionTitle("Varnex v2.0.0")),
                 MessageButton::No);
        // The box is measured against the available area of the primary screen.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(seen.height() <= screen.height() && seen.width() <= screen.width());
    }

    // bDoNotShowAgain starts as the opposite of the tick the timer sets. A pass on both rounds
    // therefore shows that ShowWithOptOut writes the box's final state back into the reference.
    void optOutCheckBox() {
        for (const bool bTick : {false, true}) {
            QString seenCheck;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box && box->checkBox());
                seenCheck = box->checkBox()->text();
                // The check box is set before the click so that its state is final when the box
                // closes.
                box->checkBox()->setChecked(bTick);
                box->button(QMessageBox::Ok)->click();
            });
            QtPrompt prompt;
            bool bDoNotShowAgain = !bTick;
            QCOMPARE(prompt.ShowWithOptOut("No driver.", MessageStyle::ExclamationOK, "Varnex",
                                           bDoNotShowAgain),
                     MessageButton::OK);
            QCOMPARE(seenCheck, QString("Do not show this again"));
            QCOMPARE(bDoNotShowAgain, bTick);
        }
    }

    // A choice shows the caller's buttons in order, Enter on the default
    // one, and answers with the index of the one pressed; Esc is the last.
    void choiceOfTheCallersOwnButtons() {
        // Choose takes the caller's labels, the index of the default button (0, Rename) and a
        // title, and returns the index of the button pressed. Esc must give 3, the last button.
        const std::vector<std::string> buttons{"Rename", "Skip", "Replace", "Cancel"};
        for (const auto& [sPress, lExpected] :
             {std::pair<QString, std::size_t>{"Skip", 1}, {"Replace", 2}, {"Esc", 3}}) {
            QStringList seen;
            QString seenDefault;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                // Labels are collected before any press, while the box still holds all of them.
                for (QAbstractButton* b : box->buttons())
                    seen << b->text();
                // defaultButton() can be null, and then an empty string is recorded, which fails
                // the comparison with Rename.
                seenDefault = box->defaultButton() ? box->defaultButton()->text() : QString();
                // Esc is sent as a key event, as no button carries that text; the box then answers
                // with its escape button.
                if (sPress == "Esc") {
                    QTest::keyClick(box, Qt::Key_Escape);
                    return;
                }
                for (QAbstractButton* b : box->buttons())
                    if (b->text() == sPress) b->click();
            });
            QtPrompt prompt;
            QCOMPARE(prompt.Choose("Names are taken.", buttons, 0, "Varnex"), lExpected);
            // Sorting means the comparison checks which labels appear, not the order in which the
            // box lays them out.
            seen.sort();
            QCOMPARE(seen, QStringList({"Cancel", "Rename", "Replace", "Skip"}));
            QCOMPARE(seenDefault, QString("Rename"));
        }
    }

    // No owner is passed to QtPrompt, so the box's parent must be the window that is active when
    // Show runs.
    void withoutAnOwnerTheActiveWindowOwnsTheBox() {
        QWidget active;
        active.show();
        // Activation is waited for, so the active window is settled before Show looks it up.
        QApplication::setActiveWindow(&active);
        QVERIFY(QTest::qWaitForWindowActive(&active));
        QWidget* seenParent = nullptr;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            seenParent = box->parentWidget();
            box->button(QMessageBox::Ok)->click();
        });
        QtPrompt prompt;
        prompt.Show("Hello", MessageStyle::InformationOK, "Varnex");
        QCOMPARE(seenParent, &active);
    }

    // A lone byte that does not form valid UTF-8 is read as Windows-1252, and a valid UTF-8
    // sequence as UTF-8. The third case mixes both in one string, so the reading is chosen piece
    // by piece, not once for the whole string.
    void textEdge() {
        // A Spectrum name carries the copyright sign as Windows-1252 0xA9;
        // a path from the file system arrives as UTF-8.
        QCOMPARE(ToQString("\xA9 1982"), QString::fromUtf8("\u00A9 1982"));
        QCOMPARE(ToQString("/tmp/caf\xC3\xA9.tap"), QString::fromUtf8("/tmp/caf\u00E9.tap"));
        QCOMPARE(ToQString("/tmp/caf\xC3\xA9/[\xA9]"),
                 QString::fromUtf8("/tmp/caf\u00E9/[\u00A9]"));
    }
};

// QTEST_MAIN builds the QApplication that the message boxes and the active-window lookups need.
QTEST_MAIN(TestQtPrompt)
#include "tst_QtPrompt.moc"
