#pragma once
// The main window over a test context whose viewers, read window and
// dialogs only record what they were asked, and a disk of one file of each
// kind: what the main window's tests share.

#include "CoreFakes.h"
#include "OpusImageWriter.h"
#include "WindowTestContext.h"
#include "frmDisk.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTreeView>
#include <QUrl>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace varnex::test {

struct Opened {
    char cKind; // 'P' program, 'B' bytes, 'S' screen
    int lIndex;
    bool operator==(const Opened&) const = default;
};

// A window over a test context whose viewers and dialogs only record what
// they were asked.
struct Harness {
    FaultyFileStore store; // the real files, failing where a test says
    WindowTestContext t{&store};
    std::vector<Opened> opened;
    std::string sNextOpenPath;
    std::string sNextSavePath;
    int lReads = 0;
    int lSidesFilled = 0; // what a physical read reports
    bool bReadCanceled = false;
    ByteString readImage; // what a physical read puts in DiskImage
    bool bScreenShows = true;
    std::vector<std::string> openedFolders;
    std::vector<std::string> dialogStarts;              // where each dialog opened
    std::vector<std::string> nextAddPaths;              // what Add Files chooses
    std::deque<std::optional<std::string>> textAnswers; // none: cancelled
    std::vector<std::string> textQuestions;
    std::optional<NewDiskChoice> nextNewDisk; // none: cancelled
    std::vector<ChoiceQuestion> choices;      // the questions with buttons of their own
    std::deque<std::size_t> choiceAnswers;    // none left: the default button
    std::unique_ptr<frmDisk> w;

    explicit Harness(bool bWithReader = true) {
        ViewerOpeners o;
        o.program = [this](AppContext&, int i) {
            opened.push_back({'P', i});
            return true;
        };
        o.bytes = [this](AppContext&, int i) {
            opened.push_back({'B', i});
            return true;
        };
        o.screen = [this](AppContext&, int i) {
            opened.push_back({'S', i});
            return bScreenShows;
        };
        if (bWithReader)
            o.readPhysical = [this](AppContext& ctx, QWidget*) {
                ++lReads;
                if (!bReadCanceled && !readImage.empty()) ctx.DiskImage = readImage;
                return PhysicalReadResult{bReadCanceled, lSidesFilled, {}};
            };
        ImageFileDialogs d;
        d.browseForImage = [this](QWidget*, const std::string& sFolder) {
            dialogStarts.push_back(sFolder);
            return sNextOpenPath;
        };
        d.saveImageAs = [this](QWidget*, const std::string& sProposed) {
            dialogStarts.push_back(sProposed);
            return sNextSavePath;
        };
        d.openFolder = [this](const std::string& sFolder) { openedFolders.push_back(sFolder); };
        d.chooseFilesToAdd = [this](QWidget*, const std::string& sFolder) {
            dialogStarts.push_back(sFolder);
            return nextAddPaths;
        };
        d.askText = [this](QWidget*, const std::string&, const std::string& sLabel,
                           const std::string& sInitial) -> std::optional<std::string> {
            textQuestions.push_back(sLabel + " [" + sInitial + "]");
            if (textAnswers.empty()) return std::nullopt;
            auto answer = textAnswers.front();
            textAnswers.pop_front();
            return answer;
        };
        d.askNewDisk = [this](QWidget*) { return nextNewDisk; };
        d.askChoice = [this](QWidget*, const ChoiceQuestion& question) {
            choices.push_back(question);
            if (choiceAnswers.empty()) return question.lDefault;
            const std::size_t lAnswer = choiceAnswers.front();
            choiceAnswers.pop_front();
            return lAnswer;
        };
        w = std::make_unique<frmDisk>(t.ctx, o, d);
    }

    QAction* Action(const char* sName) const { return w->findChild<QAction*>(sName); }
    QMenu* Menu(const char* sName) const { return w->findChild<QMenu*>(sName); }
    int Rows() const { return w->FileList()->model()->rowCount(); }
    QString Cell(int r, int c) const {
        return w->FileList()->model()->index(r, c).data().toString();
    }
    std::string WriteImage(const std::string& sName, const ByteString& image) {
        const std::string sPath = t.PathInFolder(sName);
        WriteFile(sPath, image);
        return sPath;
    }
    // True when the dialog's file became the current disk.
    bool OpenThroughDialog(const std::string& sPath) {
        sNextOpenPath = sPath;
        Action("mnuFileOpenExistingOpusImageFile")->trigger();
        return !sPath.empty() && w->Logic().ImagePath() == sPath;
    }
    void Drop(const std::string& sPath) { Drop(std::vector<std::string>{sPath}); }
    void Drop(const std::vector<std::string>& sPaths) {
        QMimeData mime;
        QList<QUrl> urls;
        for (const std::string& sPath : sPaths)
            urls.push_back(QUrl::fromLocalFile(QString::fromStdString(sPath)));
        mime.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(w.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &drop);
        QVERIFY(drop.isAccepted());
    }
    // The row alone, as a plain click picks it (the list takes several with
    // Shift and Ctrl, whose state a key click of a test may leave behind).
    void Select(int r) {
        w->FileList()->selectionModel()->setCurrentIndex(w->FileList()->model()->index(r, 0),
                                                         QItemSelectionModel::ClearAndSelect |
                                                             QItemSelectionModel::Rows);
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const auto& s : t.prompt.shown)
            out.push_back(s.sText);
        return out;
    }
};

// A disk of one file of each kind the type table knows.
inline ByteString MixedDisk(const char* sLabel = "Mixed") {
    OpusImageWriter w(sLabel);
    w.AddFile(0, 10, 3, "prog", ByteString(3, '\0'));         // 1 BASIC
    w.AddFile(1, 0x8E00, 0, "nums", ByteString(11, '\0'));    // 2 number array
    w.AddFile(2, 0xD700, 0, "chars", ByteString(4, '\0'));    // 3 character array
    w.AddFile(3, 16384, 0, "screen", ByteString(6912, '\0')); // 4 CODE, a screen's length
    w.AddFile(3, 16384, 0, "bitmap", ByteString(6144, '\0')); // 5 CODE, bitmap only
    w.AddFile(4, 0, 0, "odd", ByteString(8, '\0'));           // 6 unknown type
    return w.Build();
}

} // namespace varnex::test
