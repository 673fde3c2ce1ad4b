#pragma once
// What a print to PDF put on paper, read back with poppler's pdftotext: the
// Qt tests print through the real printer path and check the text of each
// page. Include only from tests that link Qt.

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace varnex::test {

inline constexpr const char* kNoPdfReader =
    "pdftotext (poppler-utils) is not installed: the PDF cannot be read back";

inline bool CanReadPdf() {
    return !QStandardPaths::findExecutable("pdftotext").isEmpty();
}

// The text of each page (pdftotext ends every page with a form feed); empty
// when pdftotext fails or does not answer within 30 s.
inline QStringList PdfPages(const QString& path) {
    QProcess p;
    p.start("pdftotext", {"-layout", path, "-"});
    if (!p.waitForFinished(30000)) return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

} // namespace varnex::test
