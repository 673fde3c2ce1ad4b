// The Designer plugin library as Designer sees it: loaded by its path, its
// two widgets listed and created, and "Screen Properties..." on a placed
// screen control opening the property dialog on that control.

#include "PropertyPageHost.h"
#include "ZXScreen.h"

#include "DefaultScreen.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesignerFormEditorInterface>
#include <QDesignerTaskMenuExtension>
#include <QExtensionManager>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPluginLoader>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>

#include <memory>

using namespace pixmosa;

namespace {

// Passing the size explicitly keeps every byte of the string, including any zero bytes.
QByteArray ToBytes(const std::string& s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

// The class and the widget-box name a widget's description gives.
struct DomInfo {
    QString displayName;
    QString widgetClass;
};

// Walks the start elements. On <ui> it reads displayname and steps into the element's children. On
// <widget> it reads class. Every element, the widget included, is then skipped whole, so nested
// widgets are never seen.
DomInfo ReadDom(const QString& xml) {
    DomInfo info;
    QXmlStreamReader reader(xml);
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("ui")) {
            info.displayName = reader.attributes().value(QLatin1String("displayname")).toString();
            continue; // into <ui>
        }
        if (reader.name() == QLatin1String("widget"))
            info.widgetClass = reader.attributes().value(QLatin1String("class")).toString();
        reader.skipCurrentElement();
    }
    // XML that cannot be parsed gives an empty DomInfo, so both comparisons against it fail.
    return reader.hasError() ? DomInfo{} : info;
}

// The part of Designer's core a plugin talks to: its extension manager.
class DesignerCore : public QDesignerFormEditorInterface {
public:
    // The extension manager is parented to the core, so it is deleted along with it.
    DesignerCore() { setExtensionManager(new QExtensionManager(this)); }
};

} // namespace

class TestDesignerPlugin : public QObject {
    Q_OBJECT

    QPluginLoader m_loader{QStringLiteral(VARNEX_DESIGNER_PLUGIN_FILE)};
    // Set in initTestCase, and still null if the plugin's instance is not a collection.
    QDesignerCustomWidgetCollectionInterface* m_collection = nullptr;

    // Looks a widget up by name; returns null when there is no collection or no widget with that
    // name.
    QDesignerCustomWidgetInterface* Widget(const QString& name) const {
        if (!m_collection) return nullptr;
        for (QDesignerCustomWidgetInterface* w : m_collection->customWidgets())
            if (w->name() == name) return w;
        return nullptr;
    }

private slots:
    void initTestCase() {
        QVERIFY2(m_loader.load(), qPrintable(m_loader.errorString()));
        // qobject_cast gives null when the plugin's root object does not implement the collection
        // interface.
        m_collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(m_loader.instance());
        QVERIFY(m_collection);
    }

    void listsBothControls() {
        QStringList names;
        for (QDesignerCustomWidgetInterface* w : m_collection->customWidgets())
            names << w->name();
        // The order of the list is checked as well as its contents.
        QCOMPARE(names, QStringList({QStringLiteral("pixmosa::ZXScreen"),
                                     QStringLiteral("vor::ctlVorEditableGrid")}));
    }

    // Each widget as the widget box shows it and as a form compiled from it
    // creates it.
    void describesAndCreates_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("displayName");
        // headerFolder is the folder under VARNEX_SOURCE_DIR that holds the widget's include file.
        QTest::addColumn<QString>("headerFolder");
        QTest::newRow("screen") << QStringLiteral("pixmosa::ZXScreen") << QStringLiteral("ZXScreen")
                                << QStringLiteral("zxscreen");
        QTest::newRow("grid") << QStringLiteral("vor::ctlVorEditableGrid")
                              << QStringLiteral("ctlVorEditableGrid") << QStringLiteral("editgrid");
    }
    void describesAndCreates() {
        QFETCH(QString, name);
        QFETCH(QString, displayName);
        QFETCH(QString, headerFolder);
        QDesignerCustomWidgetInterface* w = Widget(name);
        QVERIFY(w);
        QCOMPARE(w->group(), QStringLiteral("Varnex Controls"));
        QVERIFY(w->toolTip().contains(displayName));
        QVERIFY(!w->whatsThis().isEmpty());
        QVERIFY(!w->isContainer());
        const QPixmap icon = w->icon().pixmap(16, 15);
        QVERIFY(!icon.isNull());
        // Not one flat colour.
        const QImage image = icon.toImage();
        // Passes when either corner differs from a centre pixel.
        QVERIFY(image.pixel(0, 0) != image.pixel(8, 8) || image.pixel(0, 0) != image.pixel(15, 14));
        QVERIFY2(
            QFileInfo::exists(
                QStringLiteral(VARNEX_SOURCE_DIR "/%1/%2").arg(headerFolder, w->includeFile())),
            qPrintable(w->includeFile()));
        const DomInfo dom = ReadDom(w->domXml());
        QCOMPARE(dom.displayName, displayName);
        QCOMPARE(dom.widgetClass, name);

        QWidget parent;
        QWidget* created = w->createWidget(&parent);
        QVERIFY(created);
        QCOMPARE(created->parentWidget(), &parent);
        // The created class name includes its namespace, so it must equal the widget's name.
        QCOMPARE(QString::fromLatin1(created->metaObject()->className()), name);
    }

    // A form loaded at run time (nothing initialises the plugin) gets a
    // control that starts blank; Designer, which initialises it, gets the
    // built-in screen to show while the form is designed.
    void startScreenFollowsTheHost() {
        QDesignerCustomWidgetInterface* w = Widget(QStringLiteral("pixmosa::ZXScreen"));
        QVERIFY(w);
        // Until initialize is called in this test, nothing has initialised the plugin.
        QVERIFY(!w->isInitialized());
        std::unique_ptr<QWidget> atRunTime(w->createWidget(nullptr));
        QCOMPARE(atRunTime->property("SCRBytes").toByteArray(), ToBytes(BlankScreen()));

        DesignerCore core;
        // Once initialised, every newly created screen shows DefaultScreen and has flashing
        // enabled.
        w->initialize(&core);
        QVERIFY(w->isInitialized());
        std::unique_ptr<QWidget> inDesigner(w->createWidget(nullptr));
        QCOMPARE(inDesigner->property("SCRBytes").toByteArray(), ToBytes(DefaultScreen()));
        QVERIFY(inDesigner->property("FlashEnabled").toBool());
    }

    // "Screen Properties..." on a placed screen control opens the dialog on
    // that control, and what is applied there reaches it. The grid has no
    // such entry.
    void taskMenuOpensTheDialog() {
        DesignerCore core;
        // Initialising each widget registers its extensions with this core's manager.
        for (QDesignerCustomWidgetInterface* w : m_collection->customWidgets())
            w->initialize(&core);

        QWidget form;
        QWidget* screen = Widget(QStringLiteral("pixmosa::ZXScreen"))->createWidget(&form);
        QWidget* grid = Widget(QStringLiteral("vor::ctlVorEditableGrid"))->createWidget(&form);
        QExtensionManager* manager = core.extensionManager();
        // The grid has no task menu extension, so the lookup yields null.
        QCOMPARE(qt_extension<QDesignerTaskMenuExtension*>(manager, grid), nullptr);
        auto* menu = qt_extension<QDesignerTaskMenuExtension*>(manager, screen);
        QVERIFY(menu);
        QCOMPARE(menu->taskActions().size(), 1);
        QAction* action = menu->taskActions().first();
        QCOMPARE(action->text(), QStringLiteral("Screen Properties..."));
        QCOMPARE(menu->preferredEditAction(), action);

        form.show();
        QStringList tabs;
        int dumpLines = 0;
        // The zero-delay timer can only fire once an event loop runs, and trigger() does not
        // return until the dialog closes, so it fires inside the dialog's own loop. There it reads
        // the tabs and the dump's line count, clicks Show Attributes and accepts.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<PropertyPageHost*>(QApplication::activeModalWidget());
            if (!dialog) return;
            auto* pages = dialog->findChild<QTabWidget*>(QStringLiteral("tabPages"));
            for (int i = 0; i < pages->count(); ++i)
                tabs << pages->tabText(i);
            dumpLines = dialog->findChild<QPlainTextEdit*>(QStringLiteral("txtSCRBytes"))
                            ->toPlainText()
                            .split(QLatin1Char('\n'))
                            .size();
            dialog->findChild<QCheckBox*>(QStringLiteral("chkShowAttributes"))->click();
            dialog->accept();
        });
        action->trigger();
        QCOMPARE(tabs,
                 QStringList({QStringLiteral("SCRData"), QStringLiteral("ScreenProperties")}));
        QCOMPARE(dumpLines, 433);
        // The click toggled the box, and accepting passed the new value on to the control.
        QVERIFY(!screen->property("ShowAttributes").toBool());
        // No modal widget remains once the dialog has been accepted.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }
};

// QTEST_MAIN creates the QApplication that the widgets and the modal dialog need.
QTEST_MAIN(TestDesignerPlugin)
#include "tst_DesignerPlugin.moc"
