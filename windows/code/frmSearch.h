#pragma once
// The search dialog of the bytes window: a pattern, what kind of pattern it
// is (text, decimal bytes, hexadecimal bytes) and, in replace mode, a
// replacement text. Its answers stay readable after it has closed. Closing it
// with the close box counts as OK; only Cancel (or Esc) cancels.

#include <QDialog>
#include <QString>

#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QFrame;

namespace varnex {

struct AppContext;

class frmSearch : public QDialog {
    Q_OBJECT

public:
    explicit frmSearch(const AppContext& ctx, QWidget* parent = nullptr);

    // Fills the dialog, centres it on frmOwner and shows it modally;
    // returns once it has closed.
    void StartUp(QWidget* frmOwner, bool bReplace, std::int32_t eSearchType,
                 const QString& sSearchFor, const QString& sReplaceWith);

    bool Canceled() const { return m_bCanceled; }
    // A hexadecimal pattern trimmed of spaces at both ends and upper-cased;
    // a decimal one as a list of three-digit values when it is one
    // ("62, 1" gives "062 001"); a text pattern exactly as typed.
    QString SearchString() const { return Pattern(m_sSearchText); }
    std::int32_t SearchType() const { return m_lSearchType; }
    QString ReplaceString() const { return Pattern(m_sReplaceText); }

    // Centred on the owner as StartUp places it (outer frames measured).
    static QPoint CentredOn(const QRect& ownerFrame, const QSize& ownFrame);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString Pattern(const QString& sText) const;
    void LayOut();

    const AppContext& m_ctx;
    QString m_sSearchText;
    QString m_sReplaceText;
    std::int32_t m_lSearchType = 0;
    bool m_bCanceled = false;

    QLabel* lblSearch;
    QLineEdit* txtSearch;
    QRadioButton* optSearchType[3];
    QPushButton* cmdCancel;
    QPushButton* cmdOK;
    QCheckBox* chkReplace;
    QLineEdit* txtReplace;
    QFrame* lneSep1;
};

} // namespace varnex
