/*
 * Supplies Qt Designer with what it shows for the two controls: the widget-box group, the tool tip
 * and What's This text, the header a form includes, a toolbox icon and the XML a newly dropped
 * control starts from. Both plugins return the same group, so the controls sit together. The
 * screen plugin's initialize registers a factory that gives each placed screen control its task
 * menu, and its createWidget depends on whether initialize has run. The grid plugin only remembers
 * the core it was given.
 */
#include "ControlPlugins.h"

#include "ToolboxImage.h"
#include "ZXScreen.h"
#include "ZXScreenTaskMenu.h"
#include "ctlVorEditableGrid.h"

#include <QDesignerFormEditorInterface>
#include <QExtensionManager>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace varnex::designer {

namespace {

// Both plugins return this name from group(), so Designer lists them under one heading.
constexpr char kGroup[] = "Varnex Controls";

// A small grid with a grey header row and column and one cell being edited,
// drawn at the size of the screen control's toolbox picture.
QImage GridToolboxImage() {
    QImage image(16, 15, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // The grey bands are 4 pixels deep and 4 pixels wide and overlap in the top left corner.
    p.fillRect(0, 0, 16, 4, QColor(192, 192, 192));
    p.fillRect(0, 0, 4, 15, QColor(192, 192, 192));
    p.setPen(QColor(96, 96, 96));
    // Lines at x 0, 4, 10 and 15 and at y 0, 4, 9 and 14 make three columns and three rows, the
    // first of each lying under a grey band.
    for (int x : {0, 4, 10, 15})
        p.drawLine(x, 0, x, 14);
    for (int y : {0, 4, 9, 14})
        p.drawLine(0, y, 15, y);
    // The cell under edit: a blue frame with a caret.
    p.setPen(QColor(0, 0, 215));
    // With a one-pixel pen, QPainter draws this rectangle one pixel wider and taller than asked,
    // covering x 4 to 10 and y 4 to 9, so the frame lies on the grid lines of the middle cell.
    p.drawRect(4, 4, 6, 5);
    p.drawLine(6, 5, 6, 8);
    return image;
}

} // namespace

ZXScreenPlugin::ZXScreenPlugin(QObject* parent) : QObject(parent) {}

QString ZXScreenPlugin::name() const {
    // Designer ties this plugin to its XML by this name, which matches the class attribute in
    // domXml, namespace included.
    return QStringLiteral("pixmosa::ZXScreen");
}

QString ZXScreenPlugin::group() const {
    return QLatin1String(kGroup);
}

QString ZXScreenPlugin::toolTip() const {
    return QStringLiteral("ZXScreen: shows a ZX Spectrum SCREEN$ with its colours, BRIGHT and "
                          "FLASH");
}

QString ZXScreenPlugin::whatsThis() const {
    return QStringLiteral(
        "The screen display control of Pixmosa_v103. Give it 6912 bytes through SCRBytes or a "
        ".Scr file through SCRFile; it draws the screen stretched over its size, with two "
        "editable palettes. Right-click it and choose Screen Properties... to load a file and "
        "tune its colours.");
}

QString ZXScreenPlugin::includeFile() const {
    return QStringLiteral("ZXScreen.h");
}

QIcon ZXScreenPlugin::icon() const {
    return QIcon(QPixmap::fromImage(pixmosa::ZXScreenToolboxImage()));
}

void ZXScreenPlugin::initialize(QDesignerFormEditorInterface* core) {
    // Runs only once per core: a second call, or a null core, changes nothing, so the task menu
    // factory is not registered twice.
    if (m_core || !core) return;
    m_core = core;
    if (QExtensionManager* manager = core->extensionManager())
        manager->registerExtensions(new ZXScreenTaskMenuFactory(manager),
                                    Q_TYPEID(QDesignerTaskMenuExtension));
}

QWidget* ZXScreenPlugin::createWidget(QWidget* parent) {
    // The new control is owned by the parent Designer passes in, under Qt's parent rules.
    auto* control = new pixmosa::ZXScreen(parent);
    // Designer initialises the plugin; a form loader at run time does not.
    // Only in a designer does the control start with its built-in screen.
    control->SetUserMode(m_core.isNull());
    control->InitProperties();
    return control;
}

QString ZXScreenPlugin::domXml() const {
    // 256 by 192 is the Spectrum screen's size in pixels, so a dropped control shows the screen at
    // one to one.
    return QStringLiteral(R"(<ui language="c++" displayname="ZXScreen">
 <widget class="pixmosa::ZXScreen" name="zxsScr">
  <property name="geometry">
   <rect><x>0</x><y>0</y><width>256</width><height>192</height></rect>
  </property>
 </widget>
</ui>
)");
}

ctlVorEditableGridPlugin::ctlVorEditableGridPlugin(QObject* parent) : QObject(parent) {}

QString ctlVorEditableGridPlugin::name() const {
    return QStringLiteral("vor::ctlVorEditableGrid");
}

QString ctlVorEditableGridPlugin::group() const {
    return QLatin1String(kGroup);
}

QString ctlVorEditableGridPlugin::toolTip() const {
    return QStringLiteral("ctlVorEditableGrid: a grid with in-place text and list editing");
}

QString ctlVorEditableGridPlugin::whatsThis() const {
    return QStringLiteral(
        "The editable grid control of VorEditableGrid_v104: a grid with fixed rows and columns, "
        "in-place text and drop-down list editing, cell locks and clipboard keys. Its contents "
        "and layout are set by the host at run time.");
}

QString ctlVorEditableGridPlugin::includeFile() const {
    return QStringLiteral("ctlVorEditableGrid.h");
}

QIcon ctlVorEditableGridPlugin::icon() const {
    return QIcon(QPixmap::fromImage(GridToolboxImage()));
}

void ctlVorEditableGridPlugin::initialize(QDesignerFormEditorInterface* core) {
    // Unlike the screen plugin, this registers no extension; it keeps the first core it gets, and
    // a null core leaves it uninitialised.
    if (!m_core) m_core = core;
}

QWidget* ctlVorEditableGridPlugin::createWidget(QWidget* parent) {
    // Nothing is set on the new grid here; its contents and layout come from the host at run time.
    return new vor::ctlVorEditableGrid(parent);
}

// At 15 twips to a pixel (96 dots per inch), 2115 by 1035 twips come to 2115 / 15 = 141 by 1035 /
// 15 = 69 pixels.
QString ctlVorEditableGridPlugin::domXml() const {
    // 2115 x 1035 twips.
    return QStringLiteral(R"(<ui language="c++" displayname="ctlVorEditableGrid">
 <widget class="vor::ctlVorEditableGrid" name="degGrid">
  <property name="geometry">
   <rect><x>0</x><y>0</y><width>141</width><height>69</height></rect>
  </property>
 </widget>
</ui>
)");
}

} // namespace varnex::designer
