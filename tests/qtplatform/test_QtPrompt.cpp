/*
 * Drives QtPrompt against a real QMessageBox. For each MessageStyle row it checks the icon and the
 * standard buttons shown, presses one button, and compares the MessageButton returned along with
 * the box's title and text. Further checks cover how ToQString decodes bytes from two sources.
 */
#include "QtPrompt.h"
#include "QtText.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QtTest>

using namespace varnex;

class TestQtPrompt : public QObject {
    Q_OBJECT

private slots:
    // Enums are stored as ints in the columns; press names the box button clicked, and expected is
    // the MessageButton Show must return for it.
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
    }

    void styles() {
        QFETCH(int, style);
        QFETCH(int, icon);
        QFETCH(int, buttons);
        QFETCH(int, press);
        QFETCH(int, expected);
        QString seenTitle, seenText;
        int seenIcon = -1, seenButtons = -1;
        // A zero-delay timer runs inside Show's modal event loop, so the box is then the active
        // modal widget; clicking its button closes it and lets Show return.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            seenTitle = box->windowTitle();
            seenText = box->text();
            seenIcon = box->icon();
            seenButtons = int(box->standardButtons());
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

    void textEdge() {
        // A Spectrum name carries the copyright sign as Windows-1252 0xA9;
        // a path from the file system arrives as UTF-8.
        QCOMPARE(ToQString("\xA9 1982"), QString::fromUtf8("\u00A9 1982"));
        QCOMPARE(ToQString("/tmp/caf\xC3\xA9.tap"), QString::fromUtf8("/tmp/caf\u00E9.tap"));
        QCOMPARE(ToQString("/tmp/caf\xC3\xA9/[\xA9]"),
                 QString::fromUtf8("/tmp/caf\u00E9/[\u00A9]"));
    }
};

QTEST_MAIN(TestQtPrompt)
#include "test_QtPrompt.moc"
