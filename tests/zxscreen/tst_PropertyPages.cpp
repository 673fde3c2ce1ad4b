// The screen control's property pages and their dialog, driven as a
// developer would in a designer, against a live control.

#include "PropertyPageHost.h"
#include "SCRData.h"
#include "ScreenProperties.h"
#include "ZXScreen.h"
#include "ZXScreenTestSupport.h"

#include "BitmapInfo.h"
#include "DefaultScreen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace pixmosa;
using namespace zxtest;

namespace {

// A plain colour triple with a defaulted ==, so QCOMPARE can compare colours read from the control
// against expected ones.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

// QCOMPARE calls this to print an Rgb as "(r, g, b)" when a comparison fails.
char* toString(const Rgb& c) {
    return QTest::toString(QStringLiteral("(%1, %2, %3)").arg(c.r).arg(c.g).arg(c.b));
}

Rgb PaletteColor(QObject* control, bool mono, int index) {
    uchar r = 0, g = 0, b = 0;
    bool ok = false;
    // The getter is called by name through the meta-object system, so it has to be invokable
    // there; r, g and b are passed by reference and filled in by the call.
    QMetaObject::invokeMethod(control, mono ? "GetMonoPaletteColor" : "GetColorPaletteColor",
                              Q_RETURN_ARG(bool, ok), Q_ARG(int, index), Q_ARG(uchar&, r),
                              Q_ARG(uchar&, g), Q_ARG(uchar&, b));
    // A failed call, whether the index is refused or the method cannot be invoked, leaves ok false
    // and yields (-1, -1, -1), which matches no real colour.
    return ok ? Rgb{r, g, b} : Rgb{-1, -1, -1};
}

Rgb DefaultColor(int index) {
    BitmapInfo bmi;
    // The default colour for an index is read from the colour table that InitColorBitmapInfo
    // fills, the same table the tests compare the control against.
    InitColorBitmapInfo(bmi);
    const RgbQuad& q = bmi.bmiColors[static_cast<std::size_t>(index)];
    return {q.rgbRed, q.rgbGreen, q.rgbBlue};
}

QString BoxText(int component) {
    // Formats a component the way the boxes show it, "&H" and then two uppercase hex digits: 10
    // becomes "&H0A" and 255 becomes "&HFF".
    return QStringLiteral("&H%1").arg(component, 2, 16, QLatin1Char('0')).toUpper();
}

// A control as a designer places it: its built-in screen loaded.
std::unique_ptr<ZXScreen> PlacedControl() {
    auto c = std::make_unique<ZXScreen>();
    // Design mode is set before InitProperties, so the control is set up as a designer would place
    // it, with the built-in screen the tests expect.
    c->SetUserMode(false);
    c->InitProperties();
    return c;
}

QString WriteBytes(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    // A failed open or a short write gives an empty path, which later reads as naming no screen
    // file.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return {};
    return path;
}

QByteArray Pattern(int size) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    return bytes;
}

// The bytes a dump shows, read back from its lines; also checks that every
// line starts with the offset of its first byte.
QByteArray BytesOfDump(const QString& dump, QString* problem) {
    QByteArray bytes;
    // Returns early because splitting an empty string gives one empty line, whose first field
    // would fail the offset check below.
    if (dump.isEmpty()) return bytes;
    for (const QString& line : dump.split(QLatin1Char('\n'))) {
        // The separator line carries no bytes and no offset, so it neither adds to the count nor
        // is checked.
        if (line == SCRData::SeparatorLine()) continue;
        const QStringList fields = line.split(QLatin1Char(' '));
        // The first field must be the number of bytes read so far as four uppercase hex digits;
        // after 384 lines of 16 bytes the next line must start "1800". Only the last mismatch is
        // kept in problem.
        if (fields.first() !=
            QStringLiteral("%1").arg(bytes.size(), 4, 16, QLatin1Char('0')).toUpper())
            *problem = QStringLiteral("line '%1' at offset %2").arg(line).arg(bytes.size());
        for (qsizetype i = 1; i < fields.size(); ++i)
            bytes.append(static_cast<char>(fields[i].toInt(nullptr, 16)));
    }
    return bytes;
}

template <class T> T* Child(QWidget* parent, const char* name) {
    // Searches the whole tree below parent by object name and gives null when no such child
    // exists.
    return parent->findChild<T*>(QLatin1String(name));
}

} // namespace

class TestPropertyPages : public QObject {
    Q_OBJECT

private slots:
    // Where the separator falls and how lines break, by dump length.
    void dumpShape_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("separatorLine"); // -1: none
        QTest::addColumn<QString>("lastLine");
        // Sixteen bytes go on each line: 6144 bytes fill 384 lines with no separator, 6145 add the
        // separator at index 384 and the line "1800 18" for 386 in all, and 6912 give 384 + 1 + 48
        // = 433.
        QTest::newRow("empty") << 0 << 0 << -1 << QString();
        QTest::newRow("part of a line") << 3 << 1 << -1 << QStringLiteral("0000 00 07 0E");
        QTest::newRow("bitmap only") << 6144 << 384 << -1 << QString();
        QTest::newRow("one attribute") << 6145 << 386 << 384 << QStringLiteral("1800 18");
        QTest::newRow("whole screen") << 6912 << 433 << 384 << QString();
    }
    void dumpShape() {
        QFETCH(int, size);
        QFETCH(int, lines);
        QFETCH(int, separatorLine);
        QFETCH(QString, lastLine);
        const QString dump = SCRData::BuildDump(Pattern(size));
        // An empty dump counts as zero lines, because splitting it would give one empty line.
        const QStringList got = dump.isEmpty() ? QStringList() : dump.split(QLatin1Char('\n'));
        QCOMPARE(got.size(), lines);
        QCOMPARE(got.indexOf(SCRData::SeparatorLine()), separatorLine);
        if (!lastLine.isEmpty()) QCOMPARE(got.last(), lastLine);
        QString problem;
        // The dump must read back to exactly the bytes it was built from, with every offset
        // correct.
        QCOMPARE(BytesOfDump(dump, &problem), Pattern(size));
        QCOMPARE(problem, QString());
    }

    // The built-in screen: 432 lines of bytes and the separator, the last
    // line at 1AF0, every byte the control holds; loading is not an edit.
    void scrDataShowsTheControlsScreen() {
        auto control = PlacedControl();
        SCRData page;
        page.SetSelectedControls({control.get()});
        const QString dump = Child<QPlainTextEdit>(&page, "txtSCRBytes")->toPlainText();
        const QStringList lines = dump.split(QLatin1Char('\n'));
        // 433 lines are the 432 lines of bytes plus the separator.
        QCOMPARE(lines.size(), 433);
        QCOMPARE(lines.at(384), SCRData::SeparatorLine());
        // 1AF0 is 6896, so the last line holds the final 16 bytes, 6896 to 6911.
        QVERIFY(lines.last().startsWith(QLatin1String("1AF0 ")));
        QString problem;
        QCOMPARE(BytesOfDump(dump, &problem), ToBytes(DefaultScreen()));
        QCOMPARE(problem, QString());
        // Filling the page from the control is not an edit, and no busy cursor may be left set
        // afterwards.
        QVERIFY(!page.Changed());
        QCOMPARE(QApplication::overrideCursor(), nullptr);

        // Once the control's screen is cleared with empty bytes, choosing it again must empty both
        // the dump and the path box.
        control->SetSCRBytes({});
        page.SetSelectedControls({control.get()});
        QCOMPARE(Child<QPlainTextEdit>(&page, "txtSCRBytes")->toPlainText(), QString());
        QCOMPARE(Child<QLineEdit>(&page, "txtLoadSCRFile")->text(), QString());
    }

    // Only a path naming a file of exactly 6912 bytes offers Apply; a path
    // that stops naming one takes the offer back.
    void scrDataPathEnablesApply_data() {
        QTest::addColumn<int>("size"); // -1: no such file, -2: a folder
        QTest::addColumn<bool>("changed");
        QTest::newRow("screen file") << 6912 << true;
        QTest::newRow("one byte short") << 6911 << false;
        QTest::newRow("one byte over") << 6913 << false;
        QTest::newRow("empty file") << 0 << false;
        QTest::newRow("missing") << -1 << false;
        QTest::newRow("folder") << -2 << false;
    }
    void scrDataPathEnablesApply() {
        QFETCH(int, size);
        QFETCH(bool, changed);
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("nothing.scr"));
        // The path is a missing name for -1, a written file for any size of 0 or more, and the
        // folder itself for -2.
        if (size >= 0) path = WriteBytes(dir, QStringLiteral("file.scr"), Pattern(size));
        if (size == -2) path = dir.path();
        // A valid screen file used below to switch Apply on before going back to the path under
        // test.
        const QString good = WriteBytes(dir, QStringLiteral("good.scr"), Pattern(6912));

        auto control = PlacedControl();
        std::unique_ptr<PropertyPageHost> dialog(NewScreenPropertyDialog({control.get()}));
        auto* box = Child<QLineEdit>(dialog.get(), "txtLoadSCRFile");
        QVERIFY(!dialog->ApplyButton()->isEnabled());
        // keyClicks types one character at a time, so the page reacts to each edit as it would to
        // a developer typing.
        QTest::keyClicks(box, path);
        QCOMPARE(dialog->ApplyButton()->isEnabled(), changed);

        // Setting a good path must offer Apply, and setting the tested path again must take the
        // offer back when that path names no screen file.
        box->setText(good);
        QVERIFY(dialog->ApplyButton()->isEnabled());
        box->setText(path);
        QCOMPARE(dialog->ApplyButton()->isEnabled(), changed);
        // Typing alone writes nothing: the control's SCRFile stays empty until Apply.
        QCOMPARE(control->SCRFile(), QString());
    }

    // Apply loads the file into the control, shows its bytes and is done.
    void scrDataApplyLoadsTheFile() {
        QTemporaryDir dir;
        const QByteArray screen = Pattern(6912);
        const QString path = WriteBytes(dir, QStringLiteral("pattern.scr"), screen);
        auto control = PlacedControl();
        std::unique_ptr<PropertyPageHost> dialog(NewScreenPropertyDialog({control.get()}));
        Child<QLineEdit>(dialog.get(), "txtLoadSCRFile")->setText(path);
        QTest::mouseClick(dialog->ApplyButton(), Qt::LeftButton);
        QCOMPARE(control->SCRFile(), path);
        QCOMPARE(control->SCRBytes(), screen);
        // After Apply nothing is pending, so the button goes grey again.
        QVERIFY(!dialog->ApplyButton()->isEnabled());
        QString problem;
        QCOMPARE(BytesOfDump(Child<QPlainTextEdit>(dialog.get(), "txtSCRBytes")->toPlainText(),
                             &problem),
                 screen);

        // Opened again on the same control, the page shows the file's name.
        std::unique_ptr<PropertyPageHost> again(NewScreenPropertyDialog({control.get()}));
        // A new dialog on the same control fills the path box from the control's SCRFile.
        QCOMPARE(Child<QLineEdit>(again.get(), "txtLoadSCRFile")->text(), path);
    }

    // A file cut short after Apply was offered: the control's error is shown,
    // OK keeps the dialog open, the page keeps its change and the control
    // its screen.
    void scrDataApplyErrorReachesTheDeveloper() {
        QTemporaryDir dir;
        const QString path = WriteBytes(dir, QStringLiteral("cut.scr"), Pattern(6912));
        auto control = PlacedControl();
        std::unique_ptr<PropertyPageHost> dialog(NewScreenPropertyDialog({control.get()}));
        long number = 0;
        QString description;
        dialog->SetErrorReporter([&](long n, const QString& d) {
            number = n;
            description = d;
        });
        Child<QLineEdit>(dialog.get(), "txtLoadSCRFile")->setText(path);
        QVERIFY(dialog->ApplyButton()->isEnabled());
        // The file is cut to 6911 bytes after Apply was enabled, so the length is checked again
        // when the change is applied, not only when the path is typed.
        QVERIFY(QFile::resize(path, 6911));

        dialog->show();
        // accept applies the pending change; the control refuses the file, and the error goes to
        // the reporter set above instead of closing the dialog.
        dialog->accept();
        QCOMPARE(number, -32767L);
        QCOMPARE(description, QStringLiteral("Invalid file length: 6911 bytes."));
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QVERIFY(dialog->ApplyButton()->isEnabled());
        // The failed load leaves the control with the built-in screen.
        QCOMPARE(control->SCRBytes(), ToBytes(DefaultScreen()));
    }

    // The switches show the control's values, count as changes only when
    // the developer clicks them, and reach the control only on apply,
    // through the host's writer when it has one.
    void switchesAreWrittenOnApply_data() {
        QTest::addColumn<bool>("attributes");
        QTest::addColumn<bool>("flash");
        QTest::newRow("attributes only") << true << false;
        QTest::newRow("flash only") << false << true;
    }
    void switchesAreWrittenOnApply() {
        QFETCH(bool, attributes);
        QFETCH(bool, flash);
        auto control = PlacedControl();
        // Each row starts with one switch on and one off, so clicking both proves each one is
        // written on its own.
        control->SetShowAttributes(attributes);
        control->SetFlashEnabled(flash);
        std::unique_ptr<PropertyPageHost> dialog(NewScreenPropertyDialog({control.get()}));
        QStringList written;
        // The writer records name=value and then sets the property itself, so the control changes
        // only if the host's writer passes the value on.
        dialog->SetPropertyWriter([&](QObject* c, const char* name, const QVariant& value) {
            written << QStringLiteral("%1=%2").arg(QLatin1String(name), value.toString());
            c->setProperty(name, value);
        });
        auto* chkAttributes = Child<QCheckBox>(dialog.get(), "chkShowAttributes");
        auto* chkFlash = Child<QCheckBox>(dialog.get(), "chkFlashEnabled");
        QCOMPARE(chkAttributes->isChecked(), attributes);
        QCOMPARE(chkFlash->isChecked(), flash);
        QVERIFY(!dialog->ApplyButton()->isEnabled());

        dialog->show();
        // Real mouse clicks at x = 4, half way down each box, toggle the switches; until accept,
        // the control keeps its old values.
        QTest::mouseClick(chkAttributes, Qt::LeftButton, {},
                          QPoint(4, chkAttributes->height() / 2));
        QTest::mouseClick(chkFlash, Qt::LeftButton, {}, QPoint(4, chkFlash->height() / 2));
        QVERIFY(dialog->ApplyButton()->isEnabled());
        QCOMPARE(control->ShowAttributes(), attributes);
        QCOMPARE(control->FlashEnabled(), flash);

        // accept writes both switches through the writer, ShowAttributes first and then
        // FlashEnabled, as the list below checks.
        dialog->accept();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(control->ShowAttributes(), !attributes);
        QCOMPARE(control->FlashEnabled(), !flash);
        const auto text = [](bool b) {
            return b ? QStringLiteral("true") : QStringLiteral("false");
        };
        QCOMPARE(written, QStringList({QStringLiteral("ShowAttributes=") + text(!attributes),
                                       QStringLiteral("FlashEnabled=") + text(!flash)}));
    }

    // Cancel leaves the switches as they were.
    void cancelWritesNothing() {
        auto control = PlacedControl();
        std::unique_ptr<PropertyPageHost> dialog(NewScreenPropertyDialog({control.get()}));
        // click() toggles the switch in code; reject must drop it, leaving ShowAttributes on, as
        // the placed control has it.
        Child<QCheckBox>(dialog.get(), "chkShowAttributes")->click();
        dialog->reject();
        QVERIFY(control->ShowAttributes());
    }

    void parseComponent_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value"); // -1: not accepted
        // Accepted forms are decimal and "&H" hex in either case, with spaces trimmed; fractions
        // round half to even (12.5 to 12, 13.5 to 14) and exponents are read. After rounding,
        // values above 255 are refused, so 255.5, rounding to 256, fails, as do negatives, "0x", a
        // sign after "&H", grouping and "inf".
        QTest::newRow("decimal") << QStringLiteral("255") << 255;
        QTest::newRow("zero") << QStringLiteral("0") << 0;
        QTest::newRow("hex lower") << QStringLiteral("&hff") << 255;
        QTest::newRow("hex upper") << QStringLiteral("&HFF") << 255;
        QTest::newRow("hex mixed, short") << QStringLiteral("&Ha") << 10;
        QTest::newRow("hex with leading zeros") << QStringLiteral("&H00FF") << 255;
        QTest::newRow("spaces around") << QStringLiteral(" 7 ") << 7;
        QTest::newRow("half to even, down") << QStringLiteral("12.5") << 12;
        QTest::newRow("half to even, up") << QStringLiteral("13.5") << 14;
        QTest::newRow("exponent") << QStringLiteral("1e2") << 100;
        QTest::newRow("too big") << QStringLiteral("300") << -1;
        QTest::newRow("just too big") << QStringLiteral("255.5") << -1;
        QTest::newRow("negative") << QStringLiteral("-1") << -1;
        QTest::newRow("hex too big") << QStringLiteral("&H100") << -1;
        QTest::newRow("hex without digits") << QStringLiteral("&H") << -1;
        QTest::newRow("hex bad digit") << QStringLiteral("&HFG") << -1;
        QTest::newRow("C hex") << QStringLiteral("0xFF") << -1;
        QTest::newRow("C hex after the prefix") << QStringLiteral("&H0xF") << -1;
        QTest::newRow("signed hex") << QStringLiteral("&H+F") << -1;
        QTest::newRow("empty") << QString() << -1;
        QTest::newRow("word") << QStringLiteral("red") << -1;
        QTest::newRow("grouped") << QStringLiteral("1,0") << -1;
        QTest::newRow("infinite") << QStringLiteral("inf") << -1;
    }
    void parseComponent() {
        QFETCH(QString, text);
        QFETCH(int, value);
        // value_or(-1) turns a refused text into -1, so it compares with the data column.
        QCOMPARE(ScreenProperties::ParseComponent(text).value_or(-1), value);
    }

    // A component applies the moment all three boxes are valid, to the
    // palette being tuned; until then nothing happens.
    void componentsApplyAtOnce() {
        auto control = PlacedControl();
        std::unique_ptr<PropertyPageHost> dialog(NewScreenPropertyDialog({control.get()}));
        auto* list = Child<QComboBox>(dialog.get(), "cboColorIndex");
        auto* red = Child<QLineEdit>(dialog.get(), "txtComponent0");
        auto* preview = Child<QFrame>(dialog.get(), "picColor");
        // The colour palette lists 16 entries, each named with its index, e.g. "10 - Brt Red".
        QCOMPARE(list->count(), 16);
        QCOMPARE(list->itemText(10), QStringLiteral("10 - Brt Red"));
        list->setCurrentIndex(2);
        const Rgb before = DefaultColor(2);
        QCOMPARE(red->text(), BoxText(before.r));
        QCOMPARE(PaletteColor(control.get(), false, 2), before);

        // An out-of-range value and then an empty box change nothing, in the control or in the
        // preview.
        red->setText(QStringLiteral("300"));
        QCOMPARE(PaletteColor(control.get(), false, 2), before);
        red->clear();
        QCOMPARE(PaletteColor(control.get(), false, 2), before);
        QCOMPARE(preview->palette().color(QPalette::Window), QColor(before.r, before.g, before.b));

        // A valid hex value writes red of entry 2 into the control at once and recolours the
        // preview.
        red->setText(QStringLiteral("&hff"));
        QCOMPARE(PaletteColor(control.get(), false, 2), (Rgb{255, before.g, before.b}));
        QCOMPARE(preview->palette().color(QPalette::Window), QColor(255, before.g, before.b));
        Child<QLineEdit>(dialog.get(), "txtComponent2")->setText(QStringLiteral("128"));
        QCOMPARE(PaletteColor(control.get(), false, 2), (Rgb{255, before.g, 128}));
        // The other palette and the other entries are left alone, and
        // nothing waits for Apply.
        QCOMPARE(PaletteColor(control.get(), true, 1), (Rgb{255, 255, 255}));
        QCOMPARE(PaletteColor(control.get(), false, 10), DefaultColor(10));
        QVERIFY(!dialog->ApplyButton()->isEnabled());

        // The same box in mono tuning writes the mono palette.
        Child<QRadioButton>(dialog.get(), "optColorMono1")->click();
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->itemText(1), QStringLiteral("1 - Set Bit"));
        QCOMPARE(red->text(), QStringLiteral("&H00"));
        red->setText(QStringLiteral("64"));
        QCOMPARE(PaletteColor(control.get(), true, 0), (Rgb{64, 0, 0}));
        QCOMPARE(PaletteColor(control.get(), false, 0), DefaultColor(0));
    }

    void monoSetBitOnANewControl() {
        auto control = PlacedControl();
        std::unique_ptr<PropertyPageHost> dialog(NewScreenPropertyDialog({control.get()}));
        Child<QRadioButton>(dialog.get(), "optColorMono1")->click();
        auto* list = Child<QComboBox>(dialog.get(), "cboColorIndex");
        // On a new control the set-bit entry of the mono palette shows "&HFF" in all three boxes.
        list->setCurrentIndex(list->findText(QStringLiteral("1 - Set Bit")));
        for (const char* name : {"txtComponent0", "txtComponent1", "txtComponent2"})
            QCOMPARE(Child<QLineEdit>(dialog.get(), name)->text(), QStringLiteral("&HFF"));
    }

    // Reset restores the control's defaults but leaves the boxes and the
    // preview showing the tuned colour until another one is chosen.
    void resetKeepsTheBoxes() {
        auto control = PlacedControl();
        std::unique_ptr<PropertyPageHost> dialog(NewScreenPropertyDialog({control.get()}));
        auto* green = Child<QLineEdit>(dialog.get(), "txtComponent1");
        auto* list = Child<QComboBox>(dialog.get(), "cboColorIndex");
        list->setCurrentIndex(4);
        green->setText(QStringLiteral("99"));
        const Rgb green4 = DefaultColor(4);
        QCOMPARE(PaletteColor(control.get(), false, 4), (Rgb{green4.r, 99, green4.b}));

        // Reset restores entry 4 in the control, yet the green box still reads "99" and the
        // preview still shows the tuned colour.
        Child<QPushButton>(dialog.get(), "cmdReset")->click();
        QCOMPARE(PaletteColor(control.get(), false, 4), green4);
        QCOMPARE(green->text(), QStringLiteral("99"));
        QCOMPARE(Child<QFrame>(dialog.get(), "picColor")->palette().color(QPalette::Window),
                 QColor(green4.r, 99, green4.b));
        // Choosing another entry and then coming back reloads the boxes from the control, so green
        // shows its default again.
        list->setCurrentIndex(5);
        list->setCurrentIndex(4);
        QCOMPARE(green->text(), BoxText(green4.g));
    }

    // A preset writes all sixteen colours at once, and the boxes follow.
    void presetColoursTheControl() {
        auto control = PlacedControl();
        std::unique_ptr<PropertyPageHost> dialog(NewScreenPropertyDialog({control.get()}));
        auto* presets = Child<QComboBox>(dialog.get(), "cboPreset");
        Child<QComboBox>(dialog.get(), "cboColorIndex")->setCurrentIndex(6);
        // Four presets are offered; "0xCD/0xFF" sets yellow 6 to (CD, CD, 0) and bright yellow 14
        // to (FF, FF, 0), and leaves mono white alone.
        QCOMPARE(presets->count(), 4);
        const int i = presets->findText(QStringLiteral("0xCD/0xFF"));
        presets->setCurrentIndex(i);
        // setCurrentIndex alone does not emit activated, which QComboBox emits only for a user's
        // choice, so the test emits it by hand.
        emit presets->activated(i);
        QCOMPARE(PaletteColor(control.get(), false, 6), (Rgb{0xCD, 0xCD, 0}));
        QCOMPARE(PaletteColor(control.get(), false, 14), (Rgb{255, 255, 0}));
        QCOMPARE(PaletteColor(control.get(), true, 1), (Rgb{255, 255, 255}));
        // Entry 6 is still selected, so its red box follows the preset and shows "&HCD".
        QCOMPARE(Child<QLineEdit>(dialog.get(), "txtComponent0")->text(), QStringLiteral("&HCD"));
        // Mono tuning has no presets.
        Child<QRadioButton>(dialog.get(), "optColorMono1")->click();
        QVERIFY(!presets->isEnabled());
    }

    // Opened on a control whose colour was tuned before, the boxes show that
    // colour, so an edit of one component keeps the other two.
    void boxesShowTheControlsColourWhenOpened() {
        auto control = PlacedControl();
        // Entry 0 is tuned to (10, 20, 30) before the dialog opens; the box must show "&H0A", and
        // an edit of red must keep green 20 and blue 30.
        control->SetColorPaletteColor(0, 10, 20, 30);
        std::unique_ptr<PropertyPageHost> dialog(NewScreenPropertyDialog({control.get()}));
        QCOMPARE(Child<QLineEdit>(dialog.get(), "txtComponent0")->text(), QStringLiteral("&H0A"));
        Child<QLineEdit>(dialog.get(), "txtComponent0")->setText(QStringLiteral("11"));
        QCOMPARE(PaletteColor(control.get(), false, 0), (Rgb{11, 20, 30}));
    }

    // Entering a box by click or by key selects its text with the caret at
    // the start, so typing replaces the value.
    void enteringABoxSelectsItsText() {
        auto control = PlacedControl();
        std::unique_ptr<PropertyPageHost> dialog(NewScreenPropertyDialog({control.get()}));
        dialog->show();
        // The window must be active so that the click gives the box focus.
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        auto* blue = Child<QLineEdit>(dialog.get(), "txtComponent2");
        // Tab 1 is the ScreenProperties page, where the component boxes are.
        Child<QTabWidget>(dialog.get(), "tabPages")->setCurrentIndex(1);
        // The click lands near the right end of the box, where the caret would otherwise go;
        // QTRY_COMPARE keeps polling until the whole text is selected.
        QTest::mouseClick(blue, Qt::LeftButton, {}, QPoint(blue->width() - 3, blue->height() / 2));
        QTRY_COMPARE(blue->selectedText(), blue->text());
        QVERIFY(!blue->text().isEmpty());
        QCOMPARE(blue->cursorPosition(), 0);
        // Because the whole text is selected, typing "200" replaces it, and blue of entry 0
        // becomes 200 at once.
        QTest::keyClicks(blue, QStringLiteral("200"));
        QCOMPARE(blue->text(), QStringLiteral("200"));
        const Rgb black = DefaultColor(0);
        QCOMPARE(PaletteColor(control.get(), false, 0), (Rgb{black.r, black.g, 200}));
    }

    // The pages let go of a control that is deleted while they are open.
    void deletedControlIsLetGo() {
        auto control = PlacedControl();
        std::unique_ptr<PropertyPageHost> dialog(NewScreenPropertyDialog({control.get()}));
        Child<QCheckBox>(dialog.get(), "chkShowAttributes")->click();
        // The control is deleted while the dialog stays open; the edits, Reset and ApplyAll that
        // follow must still run, and ApplyAll must report success.
        control.reset();
        Child<QLineEdit>(dialog.get(), "txtComponent0")->setText(QStringLiteral("1"));
        Child<QPushButton>(dialog.get(), "cmdReset")->click();
        QVERIFY(dialog->ApplyAll());
    }

    void dialogHasBothPages() {
        auto control = PlacedControl();
        // The object name supplies the dialog's title, "zxsScr Properties".
        control->setObjectName(QStringLiteral("zxsScr"));
        std::unique_ptr<PropertyPageHost> dialog(NewScreenPropertyDialog({control.get()}));
        auto* tabs = Child<QTabWidget>(dialog.get(), "tabPages");
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->tabText(0), QStringLiteral("SCRData"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("ScreenProperties"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("zxsScr Properties"));
        // Kept in the build folder for the README's picture.
        dialog->resize(dialog->sizeHint());
        dialog->show();
        for (int i = 0; i < 2; ++i) {
            tabs->setCurrentIndex(i);
            QVERIFY(dialog->grab().save(
                QStringLiteral(VARNEX_BINARY_DIR "/screen-properties-%1.png").arg(i)));
        }
    }
};

QTEST_MAIN(TestPropertyPages)
#include "tst_PropertyPages.moc"
