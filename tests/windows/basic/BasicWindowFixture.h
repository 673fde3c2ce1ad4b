#pragma once
// What every BASIC window test starts from: a fresh settings file and message
// log, dialogs that answer as the test scripts them, a scratch folder, and
// the window opened on a disk (the bundled demo disk or one program).

#include "OpusImageWriter.h"
#include "WindowTestContext.h"
#include "frmBasic.h"

#include <QAbstractItemModel>
#include <QObject>
#include <QPrinter>
#include <QStringList>
#include <QTemporaryDir>
#include <QTreeView>

#include <memory>
#include <optional>

namespace basictest {

using namespace varnex;

inline const QString kDemo = QStringLiteral(VARNEX_SOURCE_DIR "/samples/demo.opd");

inline ByteString ReadBytes(const QString& path) {
    return test::ReadFile(path.toStdString());
}

inline ByteString OneProgramDisk(const ByteString& data, const ByteString& sName = "prog") {
    OpusImageWriter writer;
    writer.AddFile(0, 10, static_cast<std::uint16_t>(data.size()), sName, data);
    return writer.Build();
}

// What the scripted dialogs answer and what they were asked.
struct Dialogs {
    QString sSavePath;
    bool bSaveUnicode = false; // the dialog ended on the Unicode listing's choice
    QString sSuggested;
    int lSaveAsked = 0;
    std::optional<ListingFont> fontChoice;
    std::optional<ListingFont> fontStart;
    QString sFontTitle;
    QString sPdfPath; // empty: the printer dialog is cancelled
    std::optional<QString> findText;
    int lFindAsked = 0;

    BasicWindowDialogs Make() {
        BasicWindowDialogs d;
        d.saveAs = [this](QWidget*, const QString& sName) {
            ++lSaveAsked;
            sSuggested = sName;
            return sSavePath;
        };
        d.savedAsUnicodeListing = [this] { return bSaveUnicode; };
        d.chooseFont = [this](QWidget*, const ListingFont& start, const QString& sTitle) {
            fontStart = start;
            sFontTitle = sTitle;
            return fontChoice;
        };
        d.setUpPrinter = [this](QWidget*, QPrinter& printer) {
            if (sPdfPath.isEmpty()) return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(sPdfPath);
            printer.setPageSize(QPageSize(QPageSize::A4));
            return true;
        };
        d.askFindText = [this](QWidget*, const QString&, const QString&) {
            ++lFindAsked;
            return findText;
        };
        return d;
    }
};

class BasicWindowFixture : public QObject {
    Q_OBJECT

protected:
    std::unique_ptr<test::WindowTestContext> t;
    Dialogs dialogs;
    QTemporaryDir m_dir;

    std::unique_ptr<frmBasic> Open(const ByteString& image, int lIndex = 1) {
        if (!t->LoadDisk(image)) return nullptr;
        auto w = std::make_unique<frmBasic>(t->ctx, dialogs.Make());
        if (!w->ShowOpusProgram(lIndex)) return nullptr;
        return w;
    }

    std::unique_ptr<frmBasic> OpenDemo() { return Open(ReadBytes(kDemo)); }

    static QString Text(QTreeView* view, int lRow, int lCol) {
        return view->model()->index(lRow, lCol).data().toString();
    }

    QStringList Rows(QTreeView* view) {
        QStringList rows;
        for (int i = 0; i < view->model()->rowCount(); ++i)
            rows << Text(view, i, 0) + " | " + Text(view, i, 1) + " | " + Text(view, i, 2);
        return rows;
    }

private slots:
    void init() {
        t = std::make_unique<test::WindowTestContext>();
        dialogs = Dialogs{};
    }
    void cleanup() { t.reset(); }
};

} // namespace basictest
