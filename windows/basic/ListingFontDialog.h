#pragma once
// The font dialog of the BASIC window: a font that exists on the system,
// its style and size, strikeout, underline and a colour, with a sample.
// Toolkit font dialogs offer no colour, so this one is the window's own,
// laid out as the usual font chooser: lists of faces, styles and sizes side
// by side, effects and the sample below.

#include "ListingFont.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace varnex {

class ListingFontDialog : public QDialog {
    Q_OBJECT
public:
    ListingFontDialog(const ListingFont& start, const QString& sTitle, QWidget* parent = nullptr);

    // The choice as it stands (what OK returns).
    ListingFont Choice() const;

    // The sixteen colours offered, as 0x00BBGGRR values with their names.
    struct NamedColor {
        const char* sName;
        std::uint32_t lColor;
    };
    static const NamedColor kColors[16];

private:
    void PickFamilyFromText();
    void PickSizeFromList();
    void Refresh();

    ListingFont m_start;
    QLineEdit* m_txtFamily = nullptr;
    QListWidget* m_lstFamily = nullptr;
    QLineEdit* m_txtStyle = nullptr;
    QListWidget* m_lstStyle = nullptr;
    QLineEdit* m_txtSize = nullptr;
    QListWidget* m_lstSize = nullptr;
    QCheckBox* m_chkStrikeout = nullptr;
    QCheckBox* m_chkUnderline = nullptr;
    QComboBox* m_cboColor = nullptr;
    QLabel* m_lblSample = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};

} // namespace varnex

#include <QColor>
#include <QFont>

namespace varnex {

// The listing font as the toolkit draws it. A family the system lacks is
// matched to a fixed-pitch font first, as a listing needs.
QFont ToQFont(const ListingFont& font);
// The font and colour as they stand in a view.
ListingFont FromQFont(const QFont& font, std::uint32_t lColor);

QColor ToQColor(std::uint32_t lColor); // from 0x00BBGGRR
std::uint32_t FromQColor(const QColor& color);

} // namespace varnex
