// A host of the grid control that knows nothing of its classes: it loads the
// library, creates the control by its identifier and drives it by name, the
// way the bytes window lays out a 65,535-byte dump.

#include <QApplication>
#include <QImage>
#include <QLibrary>
#include <QMetaObject>
#include <QMetaProperty>
#include <QPixmap>
#include <QScrollBar>
#include <QVariant>
#include <QWidget>
#include <QtTest>

#include <memory>

namespace {

using CreateControlFn = QWidget* (*)(const char*, QWidget*);

constexpr int kDumpBytes = 65535;
const char* const kDumpFormat =
    "^Address|00|01|02|03|04|05|06|07|08|09|0A|0B|0C|0D|0E|0F|<     ASCII      ";

QString Hex(int value, int digits) {
    return QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

void SetCell(QWidget* grid, int row, int col, const QString& text) {
    QVERIFY(QMetaObject::invokeMethod(grid, "SetTextMatrix", Q_ARG(int, row), Q_ARG(int, col),
                                      Q_ARG(QString, text)));
}

QString Cell(QWidget* grid, int row, int col) {
    QString text;
    QMetaObject::invokeMethod(grid, "TextMatrix", Q_RETURN_ARG(QString, text), Q_ARG(int, row),
                              Q_ARG(int, col));
    return text;
}

} // namespace

class tst_EditGridHost : public QObject {
    Q_OBJECT

private:
    QLibrary m_library{QStringLiteral(VOREDITABLEGRID_FILE)};
    CreateControlFn m_create = nullptr;

    // The dump layout, filled as the bytes window fills it: Rows grows row by row.
    void FillDump(QWidget* grid) {
        QVERIFY(grid->setProperty("Cols", 18));
        QVERIFY(grid->setProperty("Rows", 2));
        QVERIFY(grid->setProperty("FixedCols", 1));
        QVERIFY(grid->setProperty("FixedRows", 1));
        QVERIFY(grid->setProperty("FontName", QStringLiteral("Courier New")));
        QVERIFY(grid->setProperty("FontSize", 8.0));
        QVERIFY(grid->setProperty("FormatString", QString::fromLatin1(kDumpFormat)));
        int row = 1;
        for (int offset = 0; offset < kDumpBytes; offset += 16, ++row) {
            if (row > 1) QVERIFY(grid->setProperty("Rows", row + 1));
            SetCell(grid, row, 0, Hex((0x8000 + offset) & 0xFFFF, 4));
            QString chars;
            for (int i = 0; i < 16 && offset + i < kDumpBytes; ++i) {
                const int byte = (offset + i) & 0xFF;
                SetCell(grid, row, i + 1, Hex(byte, 2));
                chars += (byte >= 32 && byte <= 127) ? QChar(byte) : QLatin1Char('.');
            }
            SetCell(grid, row, 17, chars);
        }
    }

private slots:
    void initTestCase() {
        QVERIFY2(m_library.load(), qPrintable(m_library.errorString()));
        m_create = reinterpret_cast<CreateControlFn>(m_library.resolve("CreateControl"));
        QVERIFY(m_create);
    }

    void factoryKnowsOnlyItsIdentifier_data() {
        QTest::addColumn<QString>("progId");
        QTest::addColumn<bool>("created");
        QTest::newRow("exact") << "VorEditableGrid_v104.ctlVorEditableGrid" << true;
        QTest::newRow("other case") << "voreditablegrid_v104.CTLVOREDITABLEGRID" << true;
        QTest::newRow("other control") << "Pixmosa.ZXScreen" << false;
        QTest::newRow("other version") << "VorEditableGrid_v103.ctlVorEditableGrid" << false;
        QTest::newRow("empty") << "" << false;
    }
    void factoryKnowsOnlyItsIdentifier() {
        QFETCH(QString, progId);
        QFETCH(bool, created);
        std::unique_ptr<QWidget> control(m_create(progId.toUtf8().constData(), nullptr));
        QCOMPARE(control != nullptr, created);
        if (control) {
            const QMetaObject* meta = control->metaObject();
            const int info = meta->indexOfClassInfo("Description");
            QVERIFY(info >= 0);
            QCOMPARE(QByteArray(meta->classInfo(info).value()), "Vor Editable Grid v1.0.4");
            QVERIFY(QByteArray(meta->className()).endsWith("ctlVorEditableGrid"));
        }
        QVERIFY(m_create(nullptr, nullptr) == nullptr);
    }

    // Qt Designer saves into a form every designable property it can set.
    // The current cell and its look, the selection, the scroll position and
    // the sort action belong to run time: from a form they would move or sort
    // a grid before its host has filled it.
    void aFormKeepsTheLayoutButNoRunTimeState() {
        std::unique_ptr<QWidget> grid(m_create("VorEditableGrid_v104.ctlVorEditableGrid", nullptr));
        QVERIFY(grid);
        const QMetaObject* meta = grid->metaObject();
        QStringList designable;
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty p = meta->property(i);
            if (p.isWritable() && p.isDesignable()) designable << QString::fromLatin1(p.name());
        }
        for (const char* name :
             {"Row", "Col", "RowSel", "ColSel", "TopRow", "LeftCol", "Text", "Sort",
              "CellBackColor", "CellForeColor", "CellFontBold", "CellFontName", "CellFontSize"})
            QVERIFY2(!designable.contains(QLatin1String(name)), name);
        for (const char* name : {"Rows", "Cols", "FixedRows", "FixedCols", "FormatString",
                                 "BackColor", "ForeColorFixed", "FontName", "AllowCopyPaste"})
            QVERIFY2(designable.contains(QLatin1String(name)), name);
    }

    void fillsAFullDumpAndDrawsATidyGrid() {
        QWidget window;
        QWidget* grid = m_create("VorEditableGrid_v104.ctlVorEditableGrid", &window);
        QVERIFY(grid);
        grid->move(4, 4);
        grid->resize(7755 / 15, 4395 / 15);
        window.resize(grid->width() + 8, grid->height() + 8);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        FillDump(grid);
        QCOMPARE(grid->property("Rows").toInt(), 4097);
        QCOMPARE(grid->property("Cols").toInt(), 18);
        QCOMPARE(Cell(grid, 0, 17), QStringLiteral("     ASCII      "));
        QCOMPARE(Cell(grid, 1, 0), QStringLiteral("8000"));
        QCOMPARE(Cell(grid, 4096, 0), QStringLiteral("7FF0"));
        QCOMPARE(Cell(grid, 4096, 15), QStringLiteral("FE"));
        QCOMPARE(Cell(grid, 4096, 16), QString()); // the 65,536th byte does not exist
        QCOMPARE(Cell(grid, 3, 17), QStringLiteral(" !\"#$%&'()*+,-./"));

        // A host reads a failure as an error it can log, not as a crash.
        bool threw = false;
        try {
            QMetaObject::invokeMethod(grid, "SetTextMatrix", Q_ARG(int, 4097), Q_ARG(int, 0),
                                      Q_ARG(QString, QString()));
        } catch (const std::exception&) {
            threw = true;
        }
        QVERIFY(threw);

        // The picture a user sees once the window had its turn at the event
        // loop (scroll bars follow the new row count from there), kept in the
        // build folder so runs in other build folders do not overwrite it.
        QCoreApplication::processEvents();
        bool verticalBar = false;
        for (const QScrollBar* bar : grid->findChildren<QScrollBar*>())
            verticalBar |= bar->orientation() == Qt::Vertical && bar->isVisible();
        QVERIFY(verticalBar); // 4,096 rows do not fit: the dump can be scrolled
        const QImage top = grid->grab().toImage();
        QVERIFY(top.save(QStringLiteral(VARNEX_BINARY_DIR "/editgrid_dump_top.png")));
        QVERIFY(grid->setProperty("TopRow", 4096));
        QVERIFY(grid->property("TopRow").toInt() > 4050);
        QCoreApplication::processEvents();
        const QImage end = grid->grab().toImage();
        QVERIFY(end.save(QStringLiteral(VARNEX_BINARY_DIR "/editgrid_dump_end.png")));

        // The header row and the address column are painted in the fixed
        // colour; the data cells in the grid's back colour.
        const QColor fixedColour = QColor::fromRgb(top.pixel(2, 2));
        const QColor cellColour = QColor::fromRgb(top.pixel(top.width() / 2, top.height() / 2));
        QVERIFY(fixedColour != cellColour);
        QCOMPARE(QColor::fromRgb(end.pixel(2, 2)), fixedColour);
        QCOMPARE(QColor::fromRgb(top.pixel(2, top.height() / 2)), fixedColour);
    }
};

QTEST_MAIN(tst_EditGridHost)
#include "tst_EditGridHost.moc"
