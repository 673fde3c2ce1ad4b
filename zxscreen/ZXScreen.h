#pragma once
// ZXScreen, the screen display control of Pixmosa_v103 ("Pixmosa.ZXScreen").
//
// A host hands it a SCREEN$ (6912 bytes through SCRBytes, or a .Scr file
// through SCRFile) and gets a live picture: colours with BRIGHT and an
// animated FLASH, or the bare bitmap in two colours; two editable palettes;
// the picture as an image; mouse events in Spectrum coordinates. Properties,
// methods and events carry the names (and, in ZXScreenMembers.h, the ids)
// hosts bind them by. Failures are thrown as ZXScreenError.
//
// A screen is decoded once, when it is loaded, into three frames of palette
// indices; a FLASH tick, a palette edit or a resize only stretches an
// existing frame over the surface with the current colour table.

#include "BitmapInfo.h"
#include "IPropertyBag.h"
#include "PixmosaExport.h"
#include "ScreenLayout.h"
#include "ZXScreenEnums.h"
#include "ZXScreenError.h"
#include "ZXScreenMembers.h"

#include <QByteArray>
#include <QFrame>
#include <QImage>
#include <QString>

#include <string_view>

class QTimer;

namespace pixmosa {

class ZXScreenSurface;

class PIXMOSA_EXPORT ZXScreen : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString ToolTipText READ ToolTipText WRITE SetToolTipText NOTIFY ToolTipTextChanged)
    Q_PROPERTY(bool ShowAttributes READ ShowAttributes WRITE SetShowAttributes NOTIFY
                   ShowAttributesChanged)
    // The screen is the host's to give at run time; a form keeps none.
    Q_PROPERTY(QString SCRFile READ SCRFile WRITE SetSCRFile NOTIFY SCRFileChanged DESIGNABLE false)
    Q_PROPERTY(
        QByteArray SCRBytes READ SCRBytes WRITE SetSCRBytes NOTIFY SCRBytesChanged DESIGNABLE false)
    Q_PROPERTY(QImage Picture READ Picture)
    Q_PROPERTY(bool FlashEnabled READ FlashEnabled WRITE SetFlashEnabled NOTIFY FlashEnabledChanged)
    Q_PROPERTY(short BorderStyle READ BorderStyle WRITE SetBorderStyle NOTIFY BorderStyleChanged)

public:
    static constexpr int kFlashIntervalMs = 500;

    explicit ZXScreen(QWidget* parent = nullptr);
    ~ZXScreen() override;

    QString ToolTipText() const;
    void SetToolTipText(const QString& sText);

    bool ShowAttributes() const { return m_bShowAttributes; }
    // Stores the choice and redraws at once.
    void SetShowAttributes(bool bShow);

    QString SCRFile() const { return m_sSCRFile; }
    // Loads a 6912-byte file (error -32767 for any other length, the file
    // error for a missing or unreadable one); an empty name clears.
    void SetSCRFile(const QString& sFile);

    QByteArray SCRBytes() const { return m_sSCRBytes; }
    // Loads 6912 bytes, clears for none, refuses anything else with -32768.
    // Loading does not draw: the next FLASH tick or draw shows the screen.
    void SetSCRBytes(const QByteArray& sBytes);

    // The image the last draw left, at the surface's size; null after a clear.
    QImage Picture() const;

    bool FlashEnabled() const { return m_bFlashEnabled; }
    // Switches the FLASH timer on or off; does not redraw.
    void SetFlashEnabled(bool bEnabled);

    // 0 none, 1 single line.
    short BorderStyle() const;
    void SetBorderStyle(short nStyle);

    Q_INVOKABLE bool GetColorPaletteColor(int eColorIndex, uchar& byRed, uchar& byGreen,
                                          uchar& byBlue) const;
    Q_INVOKABLE bool GetMonoPaletteColor(int eColorIndex, uchar& byRed, uchar& byGreen,
                                         uchar& byBlue) const;
    // Restore the defaults; the picture keeps its colours until the next draw.
    Q_INVOKABLE void ResetColorPalette();
    Q_INVOKABLE void ResetMonoPalette();
    // Store one colour and redraw; false (and nothing changed) for an index
    // outside the palette.
    Q_INVOKABLE bool SetColorPaletteColor(int eColorIndex, uchar byRed, uchar byGreen,
                                          uchar byBlue);
    Q_INVOKABLE bool SetMonoPaletteColor(int eColorIndex, uchar byRed, uchar byGreen, uchar byBlue);
    // The colour shown at Spectrum coordinates (sgX, sgY) as 0x00BBGGRR, or -1
    // outside the surface.
    Q_INVOKABLE int Point(float sgX, float sgY) const;

    // Whether the host runs (true) or is a designer editing its window
    // (false). Decides the start screen; set it before the properties.
    bool UserMode() const { return m_bUserMode; }
    void SetUserMode(bool bUserMode) { m_bUserMode = bUserMode; }

    // A newly placed control: FLASH and attributes on, the start screen loaded.
    Q_INVOKABLE void InitProperties();
    // A control restored from its host's saved properties.
    void ReadProperties(const IPropertyBag& bag);
    // Saves what a host keeps of the control (neither screen nor palettes).
    void WriteProperties(IPropertyBag& bag) const;

    // The kind of frame drawn last.
    enuScreenType ScreenType() const { return m_eScreenType; }

signals:
    void MouseUp(int eButton, int eShift, float sgX, float sgY);
    void MouseMove(int eButton, int eShift, float sgX, float sgY);
    void Resize();
    void PictureChanged(int eScreen);

    void ToolTipTextChanged();
    void ShowAttributesChanged();
    void SCRFileChanged();
    void SCRBytesChanged();
    void FlashEnabledChanged();
    void BorderStyleChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool SetScreenFromString(std::string_view sScreen);
    void PlaceSurface();
    void RenderScreen();
    void OnFlashTick();
    void StartFlashTimer();
    void StopFlashTimer();
    void Clear();
    QByteArray StartScreen() const;

    ZXScreenSurface* picScr;
    QTimer* tmrFlash;

    MainBuffer m_abyMainBuffer{};
    AttributeBuffer m_abyAttributes{};
    Frame m_abyNormalScreen{};
    Frame m_abyFlashScreen{};
    Frame m_abyMonoScreen{};
    BitmapInfo m_bmiColor;
    BitmapInfo m_bmiMono;
    // Starts as a colour frame so that the first tick after a load draws
    // even when nothing has been drawn yet.
    enuScreenType m_eScreenType = st_1_NormalAttributes;
    bool m_bFlashPhase = true;
    bool m_bFlashStopRequested = false; // switched off while a tick was drawing

    QByteArray m_sSCRBytes;
    QString m_sSCRFile;
    bool m_bFlashEnabled = true;
    bool m_bShowAttributes = true;
    bool m_bUserMode = true;
};

} // namespace pixmosa
