#pragma once
// What every bytes window test starts from: a disk of files laid out for the
// dump, the copy and the searches; the window opened on one of them by name
// with its save and printer dialogs scripted; and the search command run
// with its dialog answered.

#include "CodeCommonDialog.h"
#include "OpusImageWriter.h"
#include "WindowTestContext.h"
#include "ctlVorEditableGrid.h"
#include "frmCode.h"
#include "frmSearch.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QObject>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <string>

namespace codetest {

using namespace varnex;
using vor::ctlVorEditableGrid;

// 31, 32, 127 and 128 first, then "A" to "P".
inline std::string TwentyBytes() {
    std::string s("\x1F\x20\x7F\x80", 4);
    for (char c = 'A'; c <= 'P'; ++c)
        s += c;
    return s;
}

// Three rows for the searches: "llo" in rows 1 and 2, 3E 01 at byte 5, a
// "#" as the last byte of row 1.
inline const std::string kSearchBytes =
    std::string("Hello\x3E\x01zzzzzzzz#", 16) + "qqqHelloqqqqqqqq" + "rrrrrrrrrrrrrrrr";

inline std::string Ramp(std::size_t n) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = char(i & 0xFF);
    return s;
}

inline ByteString DemoImage() {
    OpusImageWriter w("tests");
    w.AddFile(3, 32768, 0, "twenty", TwentyBytes());
    w.AddFile(0, 10, 10, "prog", std::string("\x00\x0A\x05\x00\xF5\x22\x41\x22\x0D\x80", 10));
    w.AddFile(3, 65520, 0, "wrap", Ramp(32));
    w.AddFile(1, 0x8E00, 0, "numbers", Ramp(8));
    w.AddFile(3, 40000, 0, "empty", "");
    w.AddFile(3, 30000, 0, "search", kSearchBytes);
    w.AddFile(3, 32768, 0, "big", Ramp(4096));
    w.AddFile(3, 16384, 0, "abc", "abc");
    return w.Build();
}

// A save dialog that answers as scripted and a printer dialog that sends
// the print-out to a PDF file.
struct ScriptedDialogs : ICodeCommonDialog {
    QString sChosen;  // empty: the user cancels
    QString sPdfPath; // empty: the printer dialog is cancelled
    QList<CodeSaveRequest> requests;
    bool ShowSave(QWidget*, const CodeSaveRequest& request, QString& sOut) override {
        requests << request;
        sOut = sChosen;
        return !sChosen.isEmpty();
    }
    bool ShowPrinter(QWidget*, QPrinter& printer) override {
        if (sPdfPath.isEmpty()) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(sPdfPath);
        printer.setPageSize(QPageSize(QPageSize::A4));
        return true;
    }
};

class CodeWindowFixture : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<test::WindowTestContext> t;
    std::unique_ptr<frmCode> w;
    ScriptedDialogs* dialogs = nullptr;

    int IndexOf(const std::string& sName) const {
        for (std::size_t i = 0; i < t->ctx.DiskFiles.size(); ++i)
            if (t->ctx.DiskFiles[i].EntryKind == 1 &&
                t->ctx.DiskFiles[i].Entry.Name.rfind(sName + " ", 0) == 0)
                return int(i);
        qFatal("no file %s", sName.c_str());
    }
    ctlVorEditableGrid& Grid() const { return *w->degBytes(); }
    QString Cell(int r, int c) const { return Grid().TextMatrix(r, c); }
    QAction* Menu(const char* sName) const { return w->findChild<QAction*>(QLatin1String(sName)); }

    void Open(const std::string& sName) {
        w = std::make_unique<frmCode>(t->ctx);
        auto d = std::make_unique<ScriptedDialogs>();
        dialogs = d.get();
        w->SetCommonDialog(std::move(d));
        QVERIFY(w->ShowOpusBytes(IndexOf(sName)));
        // Shortcuts reach the active window only.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }

    // Runs the search command with the dialog answered: the pattern typed
    // over the pre-filled one, the type chosen, OK. Returns the pre-filled text.
    QString Search(const QString& sPattern, int eType = 0) {
        QString sPrefilled;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<frmSearch*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            auto* txt = dlg->findChild<QLineEdit*>("txtSearch");
            sPrefilled = txt->text();
            txt->setText(sPattern);
            dlg->findChild<QRadioButton*>(QStringLiteral("optSearchType%1").arg(eType))->click();
            dlg->findChild<QPushButton*>("cmdOK")->click();
        });
        Menu("mnuEditSearch")->trigger();
        return sPrefilled;
    }
    struct Shown {
        int lRow, lCol, lRowSel, lColSel;
    };
    Shown Selection() const {
        const vor::FlexGrid& g = *Grid().Grid();
        return {g.Row(), g.Col(), g.RowSel(), g.ColSel()};
    }

private slots:
    void init() {
        t = std::make_unique<test::WindowTestContext>();
        QVERIFY(t->LoadDisk(DemoImage()));
    }
    void cleanup() {
        w.reset();
        t.reset();
    }
};

} // namespace codetest
