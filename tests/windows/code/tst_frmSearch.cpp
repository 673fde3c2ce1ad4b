// The search dialog offscreen: its controls and keys, how StartUp fills and
// places it, and the answers it leaves behind however it was closed.

#include "WindowTestContext.h"
#include "frmSearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <functional>

using varnex::frmSearch;

namespace {

// Runs `action` on the dialog once it is up and modal, then returns.
void WhenShown(const std::function<void(frmSearch&)>& action) {
    // A zero-delay timer queues the lambda so that it runs inside the modal event loop that
    // StartUp enters, so WhenShown must be called before StartUp.
    QTimer::singleShot(0, [action] {
        // The cast gives null when the topmost modal widget is not a frmSearch.
        auto* dlg = qobject_cast<frmSearch*>(QApplication::activeModalWidget());
        // A failed QVERIFY here returns from the lambda, not from the test function.
        QVERIFY2(dlg, "the search dialog is not the modal window");
        // Access keys and Enter reach the active window only.
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        // QVERIFY failures inside the action likewise end only the action, and the close below
        // still runs.
        action(*dlg);
        // A close that the action did not bring about ends the wait anyway.
        if (dlg->isVisible()) dlg->done(QDialog::Accepted);
    });
}

// Looks the child up by object name at any depth; a missing name is reported in the test output
// with that name.
template <typename T> T* Child(QWidget& w, const char* sName) {
    T* child = w.findChild<T*>(QLatin1String(sName));
    if (!child) qWarning("no child %s", sName);
    return child;
}

} // namespace

// Dialogs are started with owner as their parent; owner's fixed, shown geometry is what the
// centring checks measure against.
class tst_frmSearch : public QObject {
    Q_OBJECT

    varnex::test::WindowTestContext t;
    QWidget owner;

private slots:
    void initTestCase() {
        // Shown once for the whole run, so owner's frame centre is the same in every test.
        owner.setGeometry(200, 150, 600, 400);
        owner.show();
    }

    void controlsAsDrawn() {
        frmSearch dlg(t.ctx);
        const struct {
            const char* sName;
            const char* sCaption;
        } captions[] = {{"optSearchType0", "S&tring"},
                        {"optSearchType1", "&Decimal Bytes"},
                        {"optSearchType2", "&Hexadecimal Bytes"},
                        {"cmdCancel", "Cancel"},
                        {"cmdOK", "OK"},
                        {"chkReplace", "&Replace With:"}};
        QCOMPARE(Child<QLabel>(dlg, "lblSearch")->text(), QStringLiteral("&Search For:"));
        // The buddy lets Alt+S move focus to txtSearch, which accessKeysChooseTheType checks.
        QCOMPARE(Child<QLabel>(dlg, "lblSearch")->buddy(), Child<QWidget>(dlg, "txtSearch"));
        for (const auto& c : captions)
            QCOMPARE(Child<QAbstractButton>(dlg, c.sName)->text(), QString::fromLatin1(c.sCaption));
        QVERIFY(Child<QRadioButton>(dlg, "optSearchType0")->isChecked());
        QVERIFY(!Child<QLineEdit>(dlg, "txtReplace")->isEnabled());
        // As the default button, OK is what Enter in a line edit presses, as the "enter" row of
        // closingWays relies on.
        QVERIFY(Child<QPushButton>(dlg, "cmdOK")->isDefault());

        // Tab order, starting from the search text.
        const char* order[] = {"txtSearch", "optSearchType0", "optSearchType1", "optSearchType2",
                               "cmdCancel", "cmdOK",          "chkReplace",     "txtReplace"};
        QWidget* w = Child<QWidget>(dlg, order[0]);
        // Walks nextInFocusChain from txtSearch and compares each following widget's name; Cancel
        // comes before OK in the tab order.
        for (std::size_t i = 1; i < std::size(order); ++i) {
            w = w->nextInFocusChain();
            QCOMPARE(w->objectName(), QString::fromLatin1(order[i]));
        }

        // Nothing is cut off: every caption fits its control, and no
        // control reaches past the dialog or into the next row of controls.
        for (QWidget* child : dlg.findChildren<QWidget*>()) {
            // Every child's geometry must lie inside the dialog's rectangle; the child's name
            // labels any failure.
            QVERIFY2(dlg.rect().contains(child->geometry()), qPrintable(child->objectName()));
            // Buttons and labels are the children with captions, so only they must be at least as
            // large as their size hint.
            if (qobject_cast<QAbstractButton*>(child) || qobject_cast<QLabel*>(child))
                QVERIFY2(child->width() >= child->sizeHint().width() &&
                             child->height() >= child->sizeHint().height(),
                         qPrintable(child->objectName()));
        }
        // Strict comparisons keep the three radio buttons left to right without touching, and OK
        // to the left of Cancel even though Cancel comes first in the tab order.
        QVERIFY(Child<QWidget>(dlg, "optSearchType0")->geometry().right() <
                Child<QWidget>(dlg, "optSearchType1")->geometry().left());
        QVERIFY(Child<QWidget>(dlg, "optSearchType1")->geometry().right() <
                Child<QWidget>(dlg, "optSearchType2")->geometry().left());
        QVERIFY(Child<QWidget>(dlg, "cmdOK")->geometry().right() <
                Child<QWidget>(dlg, "cmdCancel")->geometry().left());
    }

    void startUpFillsAndCentres_data() {
        QTest::addColumn<bool>("bReplace");
        QTest::addColumn<int>("eSearchType");
        QTest::addColumn<QString>("sCaption");
        // eSearchType 0, 1 and 2 are the String, Decimal and Hexadecimal choices; the caption ends
        // in Search or Replace according to bReplace.
        QTest::newRow("search as text") << false << 0 << "Varnex v2.0.0 - Search...";
        QTest::newRow("search decimal") << false << 1 << "Varnex v2.0.0 - Search...";
        QTest::newRow("replace hex") << true << 2 << "Varnex v2.0.0 - Replace...";
    }
    void startUpFillsAndCentres() {
        QFETCH(bool, bReplace);
        QFETCH(int, eSearchType);
        QFETCH(QString, sCaption);
        frmSearch dlg(t.ctx);
        bool bSeen = false;
        WhenShown([&](frmSearch& d) {
            bSeen = true;
            QCOMPARE(d.windowTitle(), sCaption);
            QCOMPARE(Child<QLineEdit>(d, "txtSearch")->text(), QStringLiteral("3e"));
            QCOMPARE(Child<QLineEdit>(d, "txtReplace")->text(), QStringLiteral("ff"));
            // The replacement box is enabled exactly when StartUp is told to replace.
            QCOMPARE(Child<QLineEdit>(d, "txtReplace")->isEnabled(), bReplace);
            QCOMPARE(Child<QCheckBox>(d, "chkReplace")->isChecked(), bReplace);
            // Exactly one radio button, the one numbered eSearchType, is checked.
            for (int i = 0; i < 3; ++i)
                QCOMPARE(
                    Child<QRadioButton>(d, qPrintable(QStringLiteral("optSearchType%1").arg(i)))
                        ->isChecked(),
                    i == eSearchType);
            QVERIFY(d.isModal());
            // The frame geometry includes the window frame; a 1-pixel tolerance allows for halving
            // odd sizes.
            const QPoint centre = d.frameGeometry().center();
            QVERIFY2(qAbs(centre.x() - owner.frameGeometry().center().x()) <= 1 &&
                         qAbs(centre.y() - owner.frameGeometry().center().y()) <= 1,
                     qPrintable(QStringLiteral("frame at %1,%2 size %3x%4 not centred on its owner")
                                    .arg(d.frameGeometry().x())
                                    .arg(d.frameGeometry().y())
                                    .arg(d.frameGeometry().width())
                                    .arg(d.frameGeometry().height())));
            // Closing with OK lets StartUp return with Canceled() false.
            Child<QPushButton>(d, "cmdOK")->click();
        });
        dlg.StartUp(&owner, bReplace, eSearchType, QStringLiteral("3e"), QStringLiteral("ff"));
        // StartUp blocks until the dialog closes, so bSeen shows the checks really ran and a
        // dialog that never appeared cannot pass silently.
        QVERIFY(bSeen);
        QVERIFY(!dlg.Canceled());
        QCOMPARE(dlg.SearchType(), eSearchType);
    }

    void centredOnItsOwner() {
        // The owner's centre is (100 + 300, 50 + 200) = (400, 250), and subtracting half the size
        // (200, 100) gives (200, 150).
        QCOMPARE(frmSearch::CentredOn(QRect(100, 50, 600, 400), QSize(400, 200)), QPoint(200, 150));
        // A dialog wider than its owner hangs over both sides.
        QCOMPARE(frmSearch::CentredOn(QRect(100, 50, 200, 100), QSize(400, 200)), QPoint(0, 0));
    }

    void replaceBoxFollowsTheCheckBox() {
        frmSearch dlg(t.ctx);
        auto* chk = Child<QCheckBox>(dlg, "chkReplace");
        auto* txt = Child<QLineEdit>(dlg, "txtReplace");
        // Outside StartUp too, each click toggles the box, and the replacement text follows it.
        chk->click();
        QVERIFY(txt->isEnabled());
        chk->click();
        QVERIFY(!txt->isEnabled());
    }

    // However the dialog closes, its answers stay; only Cancel and Esc cancel.
    void closingWays_data() {
        QTest::addColumn<QString>("sHow");
        QTest::addColumn<bool>("bCanceled");
        QTest::newRow("OK button") << "ok" << false;
        QTest::newRow("Enter") << "enter" << false;
        // Closing through the window's close box keeps the answers and does not count as
        // cancelling.
        QTest::newRow("close box") << "close" << false;
        QTest::newRow("Cancel button") << "cancel" << true;
        QTest::newRow("Esc") << "esc" << true;
    }
    void closingWays() {
        QFETCH(QString, sHow);
        QFETCH(bool, bCanceled);
        frmSearch dlg(t.ctx);
        WhenShown([&](frmSearch& d) {
            auto* txt = Child<QLineEdit>(d, "txtSearch");
            // Cleared first because StartUp filled the box with "old".
            txt->clear();
            // Spaces around the bytes test the hexadecimal rule, which turns the text into "3E
            // 01".
            QTest::keyClicks(txt, QStringLiteral(" 3e 01 "));
            QTest::keyClick(&d, Qt::Key_H, Qt::AltModifier); // "&Hexadecimal Bytes"
            // A button answers its access key after a short press animation.
            QTRY_VERIFY(Child<QRadioButton>(d, "optSearchType2")->isChecked());
            if (sHow == "ok") Child<QPushButton>(d, "cmdOK")->click();
            if (sHow == "enter") QTest::keyClick(txt, Qt::Key_Return);
            if (sHow == "close") d.close();
            if (sHow == "cancel") Child<QPushButton>(d, "cmdCancel")->click();
            if (sHow == "esc") QTest::keyClick(txt, Qt::Key_Escape);
            // Every closing way must hide the dialog itself; otherwise WhenShown's fallback Accept
            // would hide a failure of the close.
            QVERIFY(!d.isVisible());
        });
        // It starts on String with replacing off, so SearchType 2 afterwards proves that the
        // access key's choice survived every closing way.
        dlg.StartUp(&owner, false, 0, QStringLiteral("old"), {});
        QCOMPARE(dlg.Canceled(), bCanceled);
        QCOMPARE(dlg.SearchType(), 2);
        QCOMPARE(dlg.SearchString(), QStringLiteral("3E 01"));
    }

    void accessKeysChooseTheType_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("eSearchType");
        QTest::newRow("Alt+D") << int(Qt::Key_D) << 1;
        QTest::newRow("Alt+H") << int(Qt::Key_H) << 2;
        QTest::newRow("Alt+T") << int(Qt::Key_T) << 0;
    }
    void accessKeysChooseTheType() {
        QFETCH(int, key);
        QFETCH(int, eSearchType);
        frmSearch dlg(t.ctx);
        WhenShown([&](frmSearch& d) {
            // The key was stored as an int column and is cast back to Qt::Key here.
            QTest::keyClick(&d, Qt::Key(key), Qt::AltModifier);
            QTRY_COMPARE(d.SearchType(), eSearchType);
            // A search without replacing keeps the replacement out of reach.
            QTest::keyClick(&d, Qt::Key_R, Qt::AltModifier);
            QVERIFY(!Child<QCheckBox>(d, "chkReplace")->isEnabled());
            QVERIFY(!Child<QLineEdit>(d, "txtReplace")->isEnabled());
            QTest::keyClick(&d, Qt::Key_S, Qt::AltModifier); // "&Search For:" to the text box
            QCOMPARE(QApplication::focusWidget(), Child<QWidget>(d, "txtSearch"));
            Child<QPushButton>(d, "cmdOK")->click();
        });
        // It starts on a type other than the expected one (2 for Alt+D, otherwise 1), so passing
        // proves the key changed it; for example, Alt+T expects 0 and starts from 1.
        dlg.StartUp(&owner, false, eSearchType == 1 ? 2 : 1, QString(), {});
        QCOMPARE(dlg.SearchType(), eSearchType);
    }

    // A hexadecimal pattern is trimmed (of spaces alone) and upper-cased; a
    // decimal one made of byte values is spelled in three digits each.
    void patternsByType_data() {
        QTest::addColumn<int>("eSearchType");
        QTest::addColumn<QString>("sTyped");
        QTest::addColumn<QString>("sPattern");
        // Text patterns are kept exactly as typed, spaces included.
        QTest::newRow("text as typed") << 0 << " Ab c "
                                       << " Ab c ";
        // Commas and spaces separate decimal values, and each value is padded to three digits:
        // "62, 1" becomes "062 001".
        QTest::newRow("decimal values") << 1 << " 62, 1"
                                        << "062 001";
        // A group of four digits makes the text come back unchanged.
        QTest::newRow("decimal not values, as typed") << 1 << " 062 0011"
                                                      << " 062 0011";
        QTest::newRow("hex trimmed and upper") << 2 << "  3e 0a  "
                                               << "3E 0A";
        // Only spaces are trimmed, so a leading tab stays while "ff" is upper-cased.
        QTest::newRow("hex keeps a tab") << 2 << "\tff "
                                         << "\tFF";
    }
    void patternsByType() {
        QFETCH(int, eSearchType);
        QFETCH(QString, sTyped);
        QFETCH(QString, sPattern);
        frmSearch dlg(t.ctx);
        WhenShown([&](frmSearch& d) { Child<QPushButton>(d, "cmdOK")->click(); });
        // The same text goes to both boxes with replacing on, so search and replace must follow
        // the same rule.
        dlg.StartUp(&owner, true, eSearchType, sTyped, sTyped);
        QCOMPARE(dlg.SearchString(), sPattern);
        QCOMPARE(dlg.ReplaceString(), sPattern);
    }

    void grabForTheDocs() {
        frmSearch dlg(t.ctx);
        WhenShown([&](frmSearch& d) {
            const QPixmap picture = d.grab();
            QVERIFY(!picture.isNull());
            const QString path = QStringLiteral(VARNEX_BINARY_DIR "/pictures/search-dialog.png");
            // mkpath creates the pictures folder when needed; save then fails only if the file
            // cannot be written.
            QDir().mkpath(QFileInfo(path).path());
            QVERIFY(picture.save(path));
            Child<QPushButton>(d, "cmdOK")->click();
        });
        dlg.StartUp(&owner, false, 0, QStringLiteral("Hello"), {});
    }
};

QTEST_MAIN(tst_frmSearch)
#include "tst_frmSearch.moc"
