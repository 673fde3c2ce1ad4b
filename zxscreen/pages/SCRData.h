#pragma once
// The "SCRData" page: loads a .Scr file into the control on apply and shows
// the control's current screen as a hex dump, 16 bytes a line, with a
// separator line between the bitmap and the attributes.

#include "PropertyPage.h"

#include <QByteArray>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace pixmosa {

class PIXMOSA_EXPORT SCRData : public PropertyPage {
    Q_OBJECT

public:
    explicit SCRData(QWidget* parent = nullptr);

    // The dump of `bytes`: one line per 16 bytes, "oooo bb bb ...", offsets
    // and bytes in upper-case hex, and the separator line before offset
    // 1800. Lines are separated by "\n"; no line break at either end.
    static QString BuildDump(const QByteArray& bytes);
    static const QString& SeparatorLine();

protected:
    void SelectionChanged() override;
    void ApplyChanges() override;

private:
    void OnPathEdited();

    QLabel* lblLoadSCRFile;
    QLineEdit* txtLoadSCRFile;
    QLabel* lblSCRBytes;
    QPlainTextEdit* txtSCRBytes;
};

} // namespace pixmosa
