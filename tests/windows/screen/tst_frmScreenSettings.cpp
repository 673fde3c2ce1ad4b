// The palette window over a real screen window: where it starts, what a
// colour choice shows, which moves raise events (and only those), and the
// reset that reloads the colour through another entry.

#include "ScreenWindowTestSupport.h"

#include "frmScreen.h"
#include "frmScreenSettings.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <memory>

using namespace varnex;
using screentest::ScreenDisk;

namespace {

// A snapshot of what the palette window displays for the current colour: the three slider values,
// their texts, and the preview's fill.
struct Shown {
    std::array<int, 3> rgb;
    QStringList texts;
    QColor preview;
};

// Reads slider i and text box i for red, green and blue in turn, and takes the preview colour from
// its palette's Window role.
Shown WhatItShows(const frmScreenSettings& p) {
    Shown s;
    for (int i = 0; i < 3; ++i) {
        s.rgb[static_cast<std::size_t>(i)] = p.vscRGB(i)->value();
        s.texts << p.txtRGB(i)->text();
    }
    s.preview = p.lblPreview()->palette().color(QPalette::Window);
    return s;
}

// Every event the palette window raises, as "SetColorColor 14 255 0 0".
struct EventLog : QObject {
    // Each signal is stored as one string, so a whole sequence, including its order and count, is
    // checked with a single comparison.
    QStringList events;
    explicit EventLog(frmScreenSettings* p) {
        // set(name) returns a slot that formats the signal's index and RGB values under that name;
        // for example, index 14 with 255, 0, 0 becomes "SetColorColor 14 255 0 0".
        auto set = [this](const char* name) {
            return [this, name](int i, uchar r, uchar g, uchar b) {
                events << QString("%1 %2 %3 %4 %5").arg(name).arg(i).arg(r).arg(g).arg(b);
            };
        };
        // Using this as the connection context removes the connections when the log is destroyed,
        // so logs made in turn do not record each other's events.
        connect(p, &frmScreenSettings::SetColorColor, this, set("SetColorColor"));
        connect(p, &frmScreenSettings::SetBitmapColor, this, set("SetBitmapColor"));
        connect(p, &frmScreenSettings::ResetColorPalette, this,
                [this] { events << "ResetColorPalette"; });
        connect(p, &frmScreenSettings::ResetBitmapPalette, this,
                [this] { events << "ResetBitmapPalette"; });
    }
};

// Opens a real screen window at zoom 1 and then its palette window; if the screen fails to open, p
// stays null, so every test checks it first.
struct PaletteFixture {
    ScreenDisk disk;
    std::unique_ptr<frmScreen> w;
    frmScreenSettings* p = nullptr;

    explicit PaletteFixture(bool bAttributes = true) {
        disk.SetDefaultSize("1");
        w = std::make_unique<frmScreen>(disk.t.ctx);
        if (!w->ShowOpusScreen(disk.iScreen)) return;
        // ATTR is switched off before the palette window opens, so that window starts on the mono
        // palette.
        if (!bAttributes) w->findChild<QAction*>("mnuScreenATTR")->trigger();
        w->findChild<QAction*>("mnuScreenAdjustPalettes")->trigger();
        p = w->PaletteWindow();
    }
};

// Returns -1 when the text is not in the list, and setCurrentIndex(-1) would clear the selection.
int IndexOf(const QComboBox* box, const char* sText) {
    return box->findText(QString::fromLatin1(sText));
}

} // namespace

// The tests work the palette window through its combo boxes, sliders and button as a user would,
// and read back what it shows and which signals it sends.
class tst_frmScreenSettings : public QObject {
    Q_OBJECT
private slots:
    void startsOnThePaletteTheScreenShows_data();
    void startsOnThePaletteTheScreenShows();
    void colourListsAndTheirItemData();
    void choosingAColourShowsItAndRaisesNothing_data();
    void choosingAColourShowsItAndRaisesNothing();
    void eachSliderChangeRaisesOneEvent();
    void aDragRaisesOneEventAtItsEnd();
    void resetReloadsThroughAnotherEntry_data();
    void resetReloadsThroughAnotherEntry();
    void reopenedItStartsAfresh();
    void layoutAndDecoration();
    void presetColoursTheScreenAndIsRemembered();
};

// With ATTR on, the window starts on the colour palette at Black; with it off, it starts on the
// mono palette at Background; in both cases the colour is 0, 0, 0.
void tst_frmScreenSettings::startsOnThePaletteTheScreenShows_data() {
    QTest::addColumn<bool>("attributes");
    QTest::addColumn<QString>("palette");
    QTest::addColumn<QString>("colour");
    QTest::newRow("ATTR on") << true << "Color Screen"
                             << "Black";
    QTest::newRow("ATTR off") << false << "Mono Bitmap"
                              << "Background";
}

void tst_frmScreenSettings::startsOnThePaletteTheScreenShows() {
    QFETCH(bool, attributes);
    QFETCH(QString, palette);
    QFETCH(QString, colour);
    PaletteFixture f(attributes);
    QVERIFY(f.p);
    // It names the screen it belongs to (without the name's padding).
    QCOMPARE(f.p->windowTitle(), QString("Varnex v2.0.0 - Palette Settings - screen"));
    // The palette list always has two entries whose item data is 0 for mono and 1 for colour, in
    // that order, whichever palette is current.
    QCOMPARE(f.p->cboPalette()->count(), 2);
    QCOMPARE(f.p->cboPalette()->itemText(0), QString("Mono Bitmap"));
    QCOMPARE(f.p->cboPalette()->itemData(0).toInt(), 0);
    QCOMPARE(f.p->cboPalette()->itemText(1), QString("Color Screen"));
    QCOMPARE(f.p->cboPalette()->itemData(1).toInt(), 1);
    QCOMPARE(f.p->cboPalette()->currentText(), palette);
    QCOMPARE(f.p->cboColor()->currentText(), colour);
    const Shown s = WhatItShows(*f.p);
    // Black and Background are both 0, 0, 0, shown as &h00 in each text box.
    QCOMPARE(s.rgb, (std::array<int, 3>{0, 0, 0}));
    QCOMPARE(s.texts, (QStringList{"&h00", "&h00", "&h00"}));
    QCOMPARE(s.preview, QColor(0, 0, 0));
}

// The colour list holds 16 entries whose item data equals their position; choosing the mono
// palette rebuilds it with two entries and selects the first.
void tst_frmScreenSettings::colourListsAndTheirItemData() {
    PaletteFixture f;
    QVERIFY(f.p);
    const QStringList colours{"Black",       "Blue",       "Red",          "Magenta",
                              "Green",       "Cyan",       "Yellow",       "White",
                              "Brite Black", "Brite Blue", "Brite Red",    "Brite Magenta",
                              "Brite Green", "Brite Cyan", "Brite Yellow", "Brite White"};
    QCOMPARE(f.p->cboColor()->count(), 16);
    for (int i = 0; i < 16; ++i) {
        QCOMPARE(f.p->cboColor()->itemText(i), colours[i]);
        QCOMPARE(f.p->cboColor()->itemData(i).toInt(), i);
    }
    f.p->cboPalette()->setCurrentIndex(0);
    QCOMPARE(f.p->cboColor()->count(), 2);
    QCOMPARE(f.p->cboColor()->itemText(1), QString("Foreground"));
    QCOMPARE(f.p->cboColor()->itemData(1).toInt(), 1);
    QCOMPARE(f.p->cboColor()->currentIndex(), 0);
}

// Each row picks a colour and the values the window must then show; plain colours use 192 (&hC0)
// and bright ones 255 (&hFF).
void tst_frmScreenSettings::choosingAColourShowsItAndRaisesNothing_data() {
    QTest::addColumn<QString>("palette");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QColor>("rgb");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("Brite Yellow") << "Color Screen"
                                  << "Brite Yellow" << QColor(255, 255, 0)
                                  << QStringList{"&hFF", "&hFF", "&h00"};
    QTest::newRow("White") << "Color Screen"
                           << "White" << QColor(192, 192, 192)
                           << QStringList{"&hC0", "&hC0", "&hC0"};
    QTest::newRow("Magenta") << "Color Screen"
                             << "Magenta" << QColor(192, 0, 192)
                             << QStringList{"&hC0", "&h00", "&hC0"};
    QTest::newRow("Foreground") << "Mono Bitmap"
                                << "Foreground" << QColor(255, 255, 255)
                                << QStringList{"&hFF", "&hFF", "&hFF"};
}

void tst_frmScreenSettings::choosingAColourShowsItAndRaisesNothing() {
    QFETCH(QString, palette);
    QFETCH(QString, colour);
    QFETCH(QColor, rgb);
    QFETCH(QStringList, texts);
    PaletteFixture f;
    QVERIFY(f.p);
    // The log is attached before any choice, so any event raised by choosing a colour would be
    // caught.
    EventLog log(f.p);
    f.p->cboPalette()->setCurrentIndex(f.p->cboPalette()->findText(palette));
    f.p->cboColor()->setCurrentIndex(f.p->cboColor()->findText(colour));
    const Shown s = WhatItShows(*f.p);
    QCOMPARE(s.rgb, (std::array<int, 3>{rgb.red(), rgb.green(), rgb.blue()}));
    QCOMPARE(s.texts, texts);
    QCOMPARE(s.preview, rgb);
    // Choosing a palette or a colour only displays it; it must not send a colour change back.
    QCOMPARE(log.events, QStringList());
}

// Brite Yellow is entry 14, starting at 255, 255, 0; each way of moving a slider must give exactly
// one event carrying the whole new colour.
void tst_frmScreenSettings::eachSliderChangeRaisesOneEvent() {
    PaletteFixture f;
    QVERIFY(f.p);
    EventLog log(f.p);
    f.p->cboColor()->setCurrentIndex(IndexOf(f.p->cboColor(), "Brite Yellow"));
    // A track click, an arrow key, a value set: one event each.
    f.p->vscRGB(2)->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // On this vertical slider Down lowers the value by one step: green goes from 255 to 254.
    f.p->vscRGB(1)->setFocus();
    QTest::keyClick(f.p->vscRGB(1), Qt::Key_Down);
    f.p->vscRGB(0)->setValue(0x12);
    // The page step moved blue from 0 to 16, Down moved green to 254, and setting 0x12 moved red
    // to 18; each event carries the values set so far.
    QCOMPARE(log.events, (QStringList{"SetColorColor 14 255 255 16", "SetColorColor 14 255 254 16",
                                      "SetColorColor 14 18 254 16"}));
    const Shown s = WhatItShows(*f.p);
    // The texts show the same values in hex, with &h: 0x12, 0xFE and 0x10.
    QCOMPARE(s.texts, (QStringList{"&h12", "&hFE", "&h10"}));
    QCOMPARE(s.preview, QColor(0x12, 0xFE, 0x10));

    // On the mono palette the other event.
    log.events.clear();
    // The mono palette's Foreground is 255, 255, 255, and a change to it is reported by the bitmap
    // signal instead.
    f.p->cboPalette()->setCurrentIndex(0);
    f.p->cboColor()->setCurrentIndex(1);
    f.p->vscRGB(0)->setValue(7);
    QCOMPARE(log.events, QStringList{"SetBitmapColor 1 7 255 255"});
}

// A drag updates the display while the thumb moves, but sends only one event when released,
// carrying the final value.
void tst_frmScreenSettings::aDragRaisesOneEventAtItsEnd() {
    PaletteFixture f;
    QVERIFY(f.p);
    EventLog log(f.p);
    QSlider* red = f.p->vscRGB(0);
    // setSliderDown(true) makes the slider act as if its thumb were held, so the following
    // position changes count as one drag.
    red->setSliderDown(true);
    for (int v : {10, 40, 90})
        red->setSliderPosition(v);
    // The texts and the preview follow the thumb; no event yet.
    QCOMPARE(f.p->txtRGB(0)->text(), QString("&h5A"));
    QCOMPARE(f.p->lblPreview()->palette().color(QPalette::Window), QColor(90, 0, 0));
    QCOMPARE(log.events, QStringList());
    // Releasing the thumb ends the drag and sends the single event: red 90 (&h5A), green and blue
    // still 0.
    red->setSliderDown(false);
    QCOMPARE(log.events, QStringList{"SetColorColor 0 90 0 0"});
}

// The passage column lists the colour indices the colour list passes through during a reset: it
// moves to a different entry and back so the current colour reloads, using 15 for Black and 1 for
// Background.
void tst_frmScreenSettings::resetReloadsThroughAnotherEntry_data() {
    QTest::addColumn<QString>("palette");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<QList<int>>("passage");
    QTest::addColumn<QColor>("rgb");
    QTest::addColumn<QString>("event");
    QTest::newRow("White") << "Color Screen"
                           << "White" << QList<int>{0, 7} << QColor(192, 192, 192)
                           << "ResetColorPalette";
    QTest::newRow("Black") << "Color Screen"
                           << "Black" << QList<int>{15, 0} << QColor(0, 0, 0)
                           << "ResetColorPalette";
    QTest::newRow("Background") << "Mono Bitmap"
                                << "Background" << QList<int>{1, 0} << QColor(0, 0, 0)
                                << "ResetBitmapPalette";
    QTest::newRow("Foreground") << "Mono Bitmap"
                                << "Foreground" << QList<int>{0, 1} << QColor(255, 255, 255)
                                << "ResetBitmapPalette";
}

void tst_frmScreenSettings::resetReloadsThroughAnotherEntry() {
    QFETCH(QString, palette);
    QFETCH(QString, colour);
    QFETCH(QList<int>, passage);
    QFETCH(QColor, rgb);
    QFETCH(QString, event);
    PaletteFixture f;
    QVERIFY(f.p);
    f.p->cboPalette()->setCurrentIndex(f.p->cboPalette()->findText(palette));
    f.p->cboColor()->setCurrentIndex(f.p->cboColor()->findText(colour));
    // Tune it, through the sliders as a user would.
    f.p->vscRGB(0)->setValue(33);
    // Changes red and blue before the reset, so the reset visibly restores the default.
    f.p->vscRGB(2)->setValue(66);
    QCOMPARE(WhatItShows(*f.p).rgb[2], 66);

    // The log and the index spy are created after the tuning, so they record only what the reset
    // does.
    EventLog log(f.p);
    QSignalSpy passed(f.p->cboColor(), &QComboBox::currentIndexChanged);
    // The reset must send one reset signal and no colour signals, even though reloading passes
    // through another entry.
    f.p->cmdReset()->click();
    QList<int> indices;
    for (const auto& args : passed)
        indices << args.at(0).toInt();
    QCOMPARE(indices, passage);
    QCOMPARE(f.p->cboColor()->currentText(), colour);
    // One reset event and no colour events while the entries reload.
    QCOMPARE(log.events, QStringList{event});
    // After the reset, the sliders and preview show the default colour again, such as 192, 192,
    // 192 for White.
    const Shown s = WhatItShows(*f.p);
    QCOMPARE(s.rgb, (std::array<int, 3>{rgb.red(), rgb.green(), rgb.blue()}));
    QCOMPARE(s.preview, rgb);
}

// Closing only hides the window; reopening returns its lists to the colour palette and Black,
// while the colour already sent stays in the control.
void tst_frmScreenSettings::reopenedItStartsAfresh() {
    PaletteFixture f;
    QVERIFY(f.p);
    f.p->cboColor()->setCurrentIndex(IndexOf(f.p->cboColor(), "Red"));
    // Red starts at 192, 0, 0, so after this change the control holds 192, 50, 0.
    f.p->vscRGB(1)->setValue(50); // the control now holds red as 192, 50, 0
    f.p->close();
    QVERIFY(!f.p->isVisible());
    f.w->findChild<QAction*>("mnuScreenAdjustPalettes")->trigger();
    QCOMPARE(f.p->cboPalette()->currentText(), QString("Color Screen"));
    QCOMPARE(f.p->cboColor()->currentText(), QString("Black"));
    // Nothing was lost: the control keeps the colour.
    f.p->cboColor()->setCurrentIndex(IndexOf(f.p->cboColor(), "Red"));
    // Going back to Red shows 192, 50, 0, which proves the close did not undo the change.
    QCOMPARE(WhatItShows(*f.p).rgb, (std::array<int, 3>{192, 50, 0}));

    // Closed with Escape and reopened after ATTR went off: the mono palette.
    QTest::keyClick(f.p, Qt::Key_Escape);
    // Escape also hides the window; with ATTR off, reopening it starts on the mono palette.
    QVERIFY(!f.p->isVisible());
    f.w->findChild<QAction*>("mnuScreenATTR")->trigger();
    f.w->mnuScreenAdjustPalettes_Click();
    QCOMPARE(f.p->cboPalette()->currentText(), QString("Mono Bitmap"));

    // Shown again while open, it keeps its place.
    f.p->cboColor()->setCurrentIndex(1);
    // Opening it while it is already shown does not reset its lists, so Foreground stays selected.
    f.w->mnuScreenAdjustPalettes_Click();
    QCOMPARE(f.p->cboColor()->currentText(), QString("Foreground"));
}

// Checks the labels and the slider ranges from 0 to 255, then that no controls overlap and that
// the corner stripes appear where the layout puts them.
void tst_frmScreenSettings::layoutAndDecoration() {
    PaletteFixture f;
    QVERIFY(f.p);
    QCOMPARE(f.p->cmdReset()->text(), QString("&Rese&t Colors"));
    const char* const names[3] = {"RED", "GREEN", "BLUE"};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(f.p->lblRGB(i)->text(), QString(names[i]));
        QVERIFY(f.p->lblRGB(i)->font().bold());
        QCOMPARE(f.p->vscRGB(i)->minimum(), 0);
        QCOMPARE(f.p->vscRGB(i)->maximum(), 255);
        QCOMPARE(f.p->vscRGB(i)->orientation(), Qt::Vertical);
        // The text boxes only display values; colours are changed through the sliders.
        QVERIFY(f.p->txtRGB(i)->isReadOnly());
        // Nothing overlaps: slider above its text box, below its label.
        QVERIFY(f.p->lblRGB(i)->geometry().bottom() <= f.p->vscRGB(i)->geometry().top());
        // Each slider is below its label and above its text box, and the text box lies inside the
        // window.
        QVERIFY(f.p->vscRGB(i)->geometry().bottom() < f.p->txtRGB(i)->geometry().top());
        QVERIFY(f.p->rect().contains(f.p->txtRGB(i)->geometry()));
    }
    QVERIFY(f.p->cboPalette()->geometry().right() < f.p->cboColor()->geometry().left());
    // The four stripes in the lower right corner, red nearest the button.
    const QImage picture = f.p->grab().toImage();
    // The stripes are checked at fixed positions in a 313-pixel-wide layout that is scaled by the
    // window's actual width: stripe 3 is at (280, 328) × scale.
    const QColor stripes[4] = {QColor(215, 0, 0), QColor(215, 215, 0), QColor(0, 215, 0),
                               QColor(0, 215, 215)};
    // The layout grows with the font from its 313 pixels wide.
    const double scale = f.p->width() / 313.0;
    for (int i = 0; i < 4; ++i) {
        // The middle of stripe i.
        const QPointF mid(260 + 20.0 * i / 3, 288 + 40.0 * i / 3);
        // Compares the colour at the middle of each stripe with its expected colour, moving from
        // the stripe nearest the button outward.
        QCOMPARE(picture.pixelColor((mid * scale).toPoint()), stripes[i]);
    }
    // Every text fits its box.
    const QFontMetrics fm(f.p->font());
    // Each list needs 20 pixels more than its widest entry, so no name is cut off at this font.
    QVERIFY(fm.horizontalAdvance("Color Screen") + 20 < f.p->cboPalette()->width());
    QVERIFY(fm.horizontalAdvance("Brite Magenta") + 20 < f.p->cboColor()->width());
}

// Picking a preset recolours the screen at once, is saved to the settings, and is selected again
// by the next screen window and its palette window.
void tst_frmScreenSettings::presetColoursTheScreenAndIsRemembered() {
    PaletteFixture f;
    QVERIFY(f.p);
    // Four presets are offered, starting at Default.
    QCOMPARE(f.p->cboPreset()->count(), 4);
    QCOMPARE(f.p->cboPreset()->currentText(), QString("Default"));
    f.p->cboColor()->setCurrentIndex(IndexOf(f.p->cboColor(), "Blue"));
    EventLog log(f.p);
    const int i = IndexOf(f.p->cboPreset(), "0xD7/0xFF");
    f.p->cboPreset()->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, so the test emits it to imitate a user's pick; the
    // window responds only to that signal.
    emit f.p->cboPreset()->activated(i); // as a user's pick
    QVERIFY(log.events.isEmpty());       // the colours change as one preset, not one by one

    uchar r = 0, g = 0, b = 0;
    // Under this preset, colour 15 is 255, 255, 255 and colour 6 is 0xD7, 0xD7, 0.
    QVERIFY(f.w->zxsScr()->GetColorPaletteColor(15, r, g, b));
    QCOMPARE(QColor(r, g, b), QColor(255, 255, 255));
    QVERIFY(f.w->zxsScr()->GetColorPaletteColor(6, r, g, b));
    QCOMPARE(QColor(r, g, b), QColor(0xD7, 0xD7, 0));
    // The colour on show is reloaded in the preset's colours.
    QCOMPARE(f.p->vscRGB(2)->value(), 0xD7);
    // The preset's name is stored under ScreenViewer/Palette, which is how the next window knows
    // about it.
    QCOMPARE(f.disk.t.ctx.Ini.ReadIniValue("ScreenViewer", "Palette", "", ""),
             std::string("0xD7/0xFF"));

    // The next screen window starts in it, and its palette window says so.
    frmScreen next(f.disk.t.ctx);
    // A new window on the same settings starts with the preset applied: colour 1 is 0, 0, 0xD7.
    QVERIFY(next.ShowOpusScreen(f.disk.iScreen));
    QVERIFY(next.zxsScr()->GetColorPaletteColor(1, r, g, b));
    QCOMPARE(QColor(r, g, b), QColor(0, 0, 0xD7));
    // Its palette window shows the stored preset selected instead of Default.
    next.findChild<QAction*>("mnuScreenAdjustPalettes")->trigger();
    QCOMPARE(next.PaletteWindow()->cboPreset()->currentText(), QString("0xD7/0xFF"));
    // Every text fits its box, clear of the stripes' corner.
    const QFontMetrics fm(f.p->font());
    // The preset list must fit its longest name and lie below the reset button.
    QVERIFY(fm.horizontalAdvance("Grey-scale") + 20 < f.p->cboPreset()->width());
    QVERIFY(f.p->cmdReset()->geometry().bottom() < f.p->cboPreset()->geometry().top());
}

QTEST_MAIN(tst_frmScreenSettings)
#include "tst_frmScreenSettings.moc"
