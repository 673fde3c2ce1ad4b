#pragma once
// The "ScreenProperties" page: the attribute and FLASH switches, written on
// apply, and the fine-tuning of both palettes, written to the control at
// once as the red, green and blue boxes change.

#include "PropertyPage.h"

#include <QString>

#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pixmosa {

class PIXMOSA_EXPORT ScreenProperties : public PropertyPage {
    Q_OBJECT

public:
    enum TuneMode { ColorTuning = 0, MonoTuning = 1 };

    explicit ScreenProperties(QWidget* parent = nullptr);

    // A colour component as typed: a decimal number or "&H" hex (either
    // case), 0 to 255, taken to the nearest whole number with halves to
    // even. Empty for anything else.
    static std::optional<int> ParseComponent(const QString& sText);

protected:
    void SelectionChanged() override;
    void ApplyChanges() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnModeChosen(int m);
    void OnColorChosen();
    void OnComponentEdited();
    void OnResetPressed();
    void OnPresetChosen();
    void OnCheckBoxClicked();
    void ShowPreview(int red, int green, int blue);

    QCheckBox* chkFlashEnabled;
    QCheckBox* chkShowAttributes;
    QGroupBox* fmeColor;
    std::array<QRadioButton*, 2> optColorMono{};
    QComboBox* cboColorIndex;
    std::array<QLabel*, 3> lblComponent{};
    std::array<QLineEdit*, 3> txtComponent{};
    QFrame* picColor;
    QPushButton* cmdReset;
    QComboBox* cboPreset; // named colour palettes, for colour tuning

    TuneMode m_eTuneMode = ColorTuning;
};

} // namespace pixmosa
