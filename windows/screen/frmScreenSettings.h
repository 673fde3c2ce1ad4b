#pragma once
// frmScreenSettings: tunes the two palettes of one screen window's control,
// colour by colour. It reads colours from the control but never writes
// them: every change leaves as a signal, and the screen window applies it,
// so the control stays the one store of its colours.

#include <QDialog>

#include <array>
#include <string>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace pixmosa {
class ZXScreen;
}

namespace varnex {

struct AppContext;

class frmScreenSettings : public QDialog {
    Q_OBJECT
public:
    // Owned by its screen window, so it stays above it.
    frmScreenSettings(AppContext& ctx, QWidget* owner);

    // The control whose palettes are shown; set before the window is first shown.
    void SetZXScreenControl(pixmosa::ZXScreen* oCtrl) { m_oZXScreen = oCtrl; }
    // The name of the screen the palettes belong to, for the title: with
    // several screens open, each palette window says whose it is.
    void SetScreenName(const std::string& sName) { m_sScreenName = sName; }

    QComboBox* cboPalette() const { return m_cboPalette; }
    QComboBox* cboColor() const { return m_cboColor; }
    QSlider* vscRGB(int i) const { return m_vscRGB.at(static_cast<std::size_t>(i)); }
    QLineEdit* txtRGB(int i) const { return m_txtRGB.at(static_cast<std::size_t>(i)); }
    QLabel* lblRGB(int i) const { return m_lblRGB.at(static_cast<std::size_t>(i)); }
    QFrame* lblPreview() const { return m_lblPreview; }
    QPushButton* cmdReset() const { return m_cmdReset; }
    QComboBox* cboPreset() const { return m_cboPreset; }

signals:
    void SetColorColor(int lColorIndex, uchar byRed, uchar byGreen, uchar byBlue);
    void SetBitmapColor(int lColorIndex, uchar byRed, uchar byGreen, uchar byBlue);
    void ResetColorPalette();
    void ResetBitmapPalette();
    // A named palette picked for the colour screen (a preset's name).
    void ColorPresetChosen(const QString& sName);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Load();
    void PaletteChosen();
    void ColorChosen();
    void ShowSliderValues();
    void SliderChanged();
    void ResetPressed();
    void PresetChosen();
    bool ColorScreenChosen() const;

    AppContext& m_ctx;
    pixmosa::ZXScreen* m_oZXScreen = nullptr;
    std::string m_sScreenName;
    bool m_bLoading = false;
    // Closing unloads the window: the next show starts afresh on the palette
    // the control is showing.
    bool m_bLoaded = false;
    double m_dScale = 1.0; // of the layout grid, for the font in use

    QComboBox* m_cboPalette;
    QComboBox* m_cboColor;
    std::array<QSlider*, 3> m_vscRGB{};
    std::array<QLabel*, 3> m_lblRGB{};
    std::array<QLineEdit*, 3> m_txtRGB{};
    QFrame* m_lblPreview;
    QPushButton* m_cmdReset;
    QComboBox* m_cboPreset;
};

} // namespace varnex
