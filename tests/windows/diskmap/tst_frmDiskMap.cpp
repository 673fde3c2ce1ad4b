// The disk map window over a capture with damaged sectors: each cell in the
// colour of its status, the chosen file's cells outlined, the tooltips; the
// main window's Opus File > Disk Map opening it over the shown disk, and a
// physical read's sector map reaching it.

#include "DiskMapColours.h"
#include "DiskMapView.h"
#include "FluxContainerWriters.h"
#include "OpusImageWriter.h"
#include "ProgramOpeners.h"
#include "WindowTestContext.h"
#include "frmDisk.h"
#include "frmDiskMap.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTreeView>

#include <memory>

using namespace varnex;
using namespace varnex::test;

namespace {

constexpr DiskGeometry kSmall{6, 1, 18, 256};

// Cylinder 0 holds the boot sector, the catalogue (1-7) and the start of
// file 1 ("damaged", sectors 8 on); file 2 follows it.
ByteString SmallDisk() {
    OpusImageWriter writer("mapped", kSmall);
    writer.AddFile(3, 32768, 0, "damaged", ByteString(2000, 'd'));
    writer.AddFile(3, 40000, 0, "intact", ByteString(700, 'i'));
    return writer.Build();
}

// Two revolutions a track: sector 9 of cylinder 0 damaged on the first and
// absent on the second (one bad copy), sector 11 damaged on the first only
// (good on the second), sector 5 of cylinder 4 absent on both.
SectorDamage Damage(int c, int h, int s, int r) {
    if (h != 0) return SectorDamage::None;
    if (c == 0 && s == 9) return r == 0 ? SectorDamage::DataByte : SectorDamage::NoDataField;
    if (c == 0 && s == 11 && r == 0) return SectorDamage::DataByte;
    if (c == 4 && s == 5) return SectorDamage::NoDataField;
    return SectorDamage::None;
}

QColor PixelAt(const QImage& image, const QPoint& at) {
    return image.pixelColor(at);
}

} // namespace

class tst_frmDiskMap : public QObject {
    Q_OBJECT

    std::string WriteCapture(WindowTestContext& t, const DamagePlan& damage = Damage) {
        const std::vector<FluxTrack> tracks =
            ImageToFlux(SmallDisk(), kSmall, 2, FluxShape{}, damage);
        const std::string sPath = t.PathInFolder("damaged.scp");
        WriteFile(sPath, WriteScp(tracks, 1));
        return sPath;
    }

    // The main window over t with every opener the program registers, its
    // Open dialog answering sPath and its Add Files dialog sAdded.
    std::unique_ptr<frmDisk> MainWindow(WindowTestContext& t, const std::string& sPath,
                                        PhysicalReader reader = {},
                                        std::vector<std::string> sAdded = {}) {
        ViewerOpeners openers = ProgramOpeners({});
        openers.readPhysical = std::move(reader);
        ImageFileDialogs dialogs;
        dialogs.browseForImage = [sPath](QWidget*, const std::string&) { return sPath; };
        dialogs.chooseFilesToAdd = [sAdded](QWidget*, const std::string&) { return sAdded; };
        auto w = std::make_unique<frmDisk>(t.ctx, openers, dialogs);
        w->StartUp(static_cast<bool>(openers.readPhysical));
        return w;
    }

    // Opens the damaged capture in the main window, then its map.
    frmDiskMap* MapOfCapture(WindowTestContext& t, std::unique_ptr<frmDisk>& w) {
        w = MainWindow(t, WriteCapture(t));
        w->findChild<QAction*>("mnuFileOpenExistingOpusImageFile")->trigger();
        w->findChild<QAction*>("mnuOpusFileDiskMap")->trigger();
        return OpenMap();
    }

    static frmDiskMap* OpenMap() {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* map = qobject_cast<frmDiskMap*>(top); map && map->isVisible()) return map;
        return nullptr;
    }

    static void CloseMaps() {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<frmDiskMap*>(top)) top->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private slots:
    void cleanup() { CloseMaps(); }

    void theMenuEntryOpensTheMapOfACaptureWithItsDamageInColour() {
        WindowTestContext t;
        const std::string sPath = WriteCapture(t);
        auto w = MainWindow(t, sPath);
        QAction* mnuDiskMap = w->findChild<QAction*>("mnuOpusFileDiskMap");
        QVERIFY(mnuDiskMap);
        QMenu* mnuOpusFile = w->findChild<QMenu*>("mnuOpusFile");
        QVERIFY(!mnuOpusFile->isEnabled()); // no disk shown yet

        w->findChild<QAction*>("mnuFileOpenExistingOpusImageFile")->trigger();
        QCOMPARE(t.ctx.DiskFiles.size(), std::size_t{3});
        QCOMPARE(t.ctx.DiskDetails.Flux, FluxContainer::Scp);
        QVERIFY(mnuDiskMap->isEnabled() && mnuOpusFile->isEnabled());
        w->FileList()->setCurrentIndex(w->FileList()->model()->index(0, 0)); // "damaged"
        mnuDiskMap->trigger();

        frmDiskMap* map = OpenMap();
        QVERIFY(map);
        QVERIFY(QTest::qWaitForWindowExposed(map));
        const DiskMapContents& c = map->Contents();
        QCOMPARE(c.Cells.size(), kSmall.Sectors());
        QCOMPARE(map->findChild<QLabel*>("lblSummary")->text(),
                 QString("SCP capture: 105 good, 1 good on a later revolution, "
                         "1 bad (one damaged copy), 1 missing"));
        QCOMPARE(map->View()->OutlinedFile(), std::size_t{1});
        QCOMPARE(map->findChild<QComboBox*>("cboFile")->currentText(), QString("1  damaged"));

        const std::vector<std::size_t> file1 = CellsOfFile(c.Cells, 1);
        const std::vector<std::size_t> file2 = CellsOfFile(c.Cells, 2);
        QVERIFY(!file1.empty() && !file2.empty());
        QCOMPARE(file1.front(), std::size_t{8});
        QVERIFY(file1.back() >= 11);

        // Each cell's middle in its shade; the outline only round file 1.
        const QImage picture = map->View()->grab().toImage();
        const struct {
            std::size_t lCell;
            DiskMapShade eShade;
            bool bOutlined;
        } cells[] = {
            {0, DiskMapShade::Good, false},    // the boot sector
            {8, DiskMapShade::Good, true},     // file 1
            {9, DiskMapShade::Bad, true},      // file 1, one damaged copy
            {11, DiskMapShade::Retried, true}, // file 1, good on revolution 1
            {file2.front(), DiskMapShade::Good, false},
            {c.Cells.size() - 1, DiskMapShade::Unused, false},
            {*c.CellAt(4, 0, 5), DiskMapShade::Missing, false},
        };
        for (const auto& want : cells) {
            const QRect r = map->View()->CellRect(want.lCell);
            QCOMPARE(c.Cells[want.lCell].Shade, want.eShade);
            QCOMPARE(PixelAt(picture, r.center()), DiskMapShadeColour(want.eShade));
            const QColor edge = PixelAt(picture, r.topLeft() + QPoint(0, r.height() / 2));
            QCOMPARE(edge,
                     want.bOutlined ? DiskMapOutlineColour() : DiskMapShadeColour(want.eShade));
        }

        QCOMPARE(map->View()->ToolTipAt(map->View()->CellRect(9).center()),
                 QString("Cylinder 0, side 0, sector 9: bad (one damaged copy)\nfile 1 (damaged)"));
        QCOMPARE(map->View()->ToolTipAt(map->View()->CellRect(*c.CellAt(4, 0, 5)).center()),
                 QString("Cylinder 4, side 0, sector 5: missing\nno file"));
        QVERIFY(map->View()->ToolTipAt(QPoint(0, 0)).isEmpty());

        // A click on a cell of file 2 outlines file 2 instead.
        QTest::mouseClick(map->View(), Qt::LeftButton, {},
                          map->View()->CellRect(file2.front()).center());
        QCOMPARE(map->View()->OutlinedFile(), std::size_t{2});
        QCOMPARE(map->findChild<QComboBox*>("cboFile")->currentIndex(), 2);
        const QImage after = map->View()->grab().toImage();
        const QRect r9 = map->View()->CellRect(9);
        const QRect r2 = map->View()->CellRect(file2.front());
        QCOMPARE(PixelAt(after, r9.topLeft() + QPoint(0, 5)),
                 DiskMapShadeColour(DiskMapShade::Bad));
        QCOMPARE(PixelAt(after, r2.topLeft() + QPoint(0, 5)), DiskMapOutlineColour());
    }

    void everyShadeAndTheOutlineAreToldApart() {
        std::vector<QColor> colours;
        for (const DiskMapShade eShade : kDiskMapShades)
            colours.push_back(DiskMapShadeColour(eShade));
        colours.push_back(DiskMapOutlineColour());
        for (std::size_t i = 0; i < colours.size(); ++i)
            for (std::size_t j = i + 1; j < colours.size(); ++j)
                QVERIFY2(colours[i] != colours[j], qPrintable(QString("%1 and %2").arg(i).arg(j)));
    }

    void theLegendCountsEveryShade() {
        WindowTestContext t;
        std::unique_ptr<frmDisk> w;
        frmDiskMap* map = MapOfCapture(t, w);
        QVERIFY(map);
        QStringList texts;
        for (const DiskMapShade eShade : kDiskMapShades)
            texts << map->findChild<QLabel*>(QString("lblLegend%1").arg(static_cast<int>(eShade)))
                         ->text();
        const std::size_t lUsed = 8 + CellsOfFile(map->Contents().Cells, 1).size() +
                                  CellsOfFile(map->Contents().Cells, 2).size();
        QCOMPARE(texts,
                 QStringList({QString("good (%1)").arg(lUsed - 2), "good on a later revolution (1)",
                              "recovered by vote, CRC bad (0)", "bad (one damaged copy) (1)",
                              "missing (1)",
                              QString("good, no file uses it (%1)").arg(108 - lUsed - 1)}));
    }

    void theMapKeepsItsOwnCopyWhenAnotherDiskOpens() {
        WindowTestContext t;
        std::unique_ptr<frmDisk> w;
        frmDiskMap* map = MapOfCapture(t, w);
        QVERIFY(map);
        // A plain image of another shape replaces the capture: the map
        // still shows the capture, and a new map shows the image as stored.
        OpusImageWriter other("other", kSingleSided40);
        other.AddFile(3, 32768, 0, "plain", ByteString(300, 'p'));
        const std::string sOther = t.PathInFolder("other.opd");
        WriteFile(sOther, other.Build());
        QVERIFY(w->OpenImageFile(sOther));
        QCOMPARE(map->Contents().Cells.size(), kSmall.Sectors());
        QCOMPARE(map->Contents().Cells[9].Shade, DiskMapShade::Bad);
        const DiskMapContents fresh =
            MakeDiskMapContents(t.ctx.DiskImage, t.ctx.DiskDetails, t.log);
        QCOMPARE(fresh.Cells.size(), kSingleSided40.Sectors());
        QCOMPARE(fresh.Summary, std::string("every sector as stored: 720 good"));
        // A map left from another disk is never laid over this one.
        ImageLoadDetails stale;
        stale.Map = SectorMapOfImage(kDoubleSided80);
        stale.Map.Sectors[9].Status = SectorStatus::Missing;
        const DiskMapContents guarded = MakeDiskMapContents(t.ctx.DiskImage, stale, t.log);
        QCOMPARE(guarded.Cells.size(), kSingleSided40.Sectors());
        QCOMPARE(guarded.Summary, std::string("every sector as stored: 720 good"));
    }

    void anEditIsMappedAsTheDiskNowIs() {
        WindowTestContext t;
        // 70 blocks of CODE go on after file 2, over the missing sector
        // (4, 0, 5) and well past it.
        const std::string sBin = t.PathInFolder("long.bin");
        WriteFile(sBin, ByteString(256 * 70, 'n'));
        auto w = MainWindow(t, WriteCapture(t), {}, {sBin});
        w->findChild<QAction*>("mnuFileOpenExistingOpusImageFile")->trigger();
        const auto MapNow = [&] {
            w->findChild<QAction*>("mnuOpusFileDiskMap")->trigger();
            frmDiskMap* map = OpenMap();
            const DiskMapContents contents = map ? map->Contents() : DiskMapContents{};
            CloseMaps();
            return contents;
        };
        const std::size_t lMissing = *MapNow().CellAt(4, 0, 5);
        QCOMPARE(MapNow().Cells[lMissing].Shade, DiskMapShade::Missing);

        w->findChild<QAction*>("mnuOpusFileAddFiles")->trigger();
        QCOMPARE(t.ctx.DiskFiles.size(), std::size_t{4});
        DiskMapContents edited = MapNow();
        // The sector now holds the new file's bytes, as written; file 1's
        // bad sector was not written over and stays bad.
        QCOMPARE(edited.Cells[lMissing].Shade, DiskMapShade::Good);
        QCOMPARE(edited.Cells[lMissing].Owner, (SectorOwner{SectorOwner::Kind::File, 3}));
        QCOMPARE(edited.Cells[lMissing].Tooltip,
                 std::string("Cylinder 4, side 0, sector 5: good\nfile 3 (long)"));
        QCOMPARE(edited.Cells[9].Shade, DiskMapShade::Bad);
        QCOMPARE(edited.Summary, std::string("SCP capture: 106 good, 1 good on a later revolution, "
                                             "1 bad (one damaged copy)"));

        // Undone, the filler is back in that sector, and its damage with it.
        w->findChild<QAction*>("mnuEditUndo")->trigger();
        QCOMPARE(t.ctx.DiskFiles.size(), std::size_t{3});
        edited = MapNow();
        QCOMPARE(edited.Cells[lMissing].Shade, DiskMapShade::Missing);
        QCOMPARE(edited.Cells[lMissing].Owner, SectorOwner{});
    }

    // Once the load's message has gone, the damage is still told: a mark
    // and a tool tip on the damaged file's row, the status bar, and the
    // caption of a viewer of that file; the message points at the map.
    void damageStaysVisibleAfterTheLoadsMessage() {
        WindowTestContext t;
        auto w = MainWindow(t, WriteCapture(t));
        w->findChild<QAction*>("mnuFileOpenExistingOpusImageFile")->trigger();
        QCOMPARE(t.prompt.shown.size(), std::size_t{1});
        QVERIFY(QString::fromStdString(t.prompt.shown[0].sText)
                    .endsWith("(Opus File > Disk Map shows every sector)."));
        const QAbstractItemModel* model = w->FileList()->model();
        QCOMPARE(model->index(0, 0).data(Qt::ToolTipRole).toString(),
                 QString("damaged sectors: 1 bad (one damaged copy) (Opus File > Disk Map shows "
                         "every sector)"));
        QVERIFY(!model->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(!model->index(1, 0).data(Qt::ToolTipRole).isValid()); // "intact" is whole
        QVERIFY(w->findChild<QLabel*>("lblStatus")
                    ->text()
                    .endsWith("1 file with damaged sectors (Opus File > Disk Map shows every "
                              "sector)"));

        w->FileList()->setCurrentIndex(model->index(0, 0));
        w->findChild<QAction*>("mnuOpusFileViewAsBytes")->trigger();
        QWidget* viewer = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->objectName() == "frmCode") viewer = top;
        QVERIFY(viewer);
        QVERIFY(viewer->windowTitle().endsWith("(damaged sectors: 1 bad (one damaged copy))"));
        viewer->close();
    }

    // A capture whose catalogue sector is missing lists nothing it read
    // from the filler, says why, and its map still opens.
    void aCaptureWithoutItsCatalogueListsNothing() {
        WindowTestContext t;
        auto w = MainWindow(t, WriteCapture(t, [](int c, int h, int s, int) {
                                return c == 0 && h == 0 && s == 1 ? SectorDamage::NoDataField
                                                                  : SectorDamage::None;
                            }));
        w->findChild<QAction*>("mnuFileOpenExistingOpusImageFile")->trigger();
        const QAbstractItemModel* model = w->FileList()->model();
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(model->index(0, 0).data().toString(),
                 QString("<the catalogue could not be read>"));
        QCOMPARE(w->windowTitle(), QString("Varnex v2.0.0")); // the label was in that sector too
        QVERIFY(
            w->findChild<QLabel*>("lblStatus")
                ->text()
                .contains("the catalogue could not be read: sector 1 of cylinder 0 is missing"));
        QCOMPARE(t.prompt.shown.size(), std::size_t{1}); // the load's own message, no question

        w->findChild<QAction*>("mnuOpusFileDiskMap")->trigger();
        frmDiskMap* map = OpenMap();
        QVERIFY(map);
        QVERIFY(map->Contents().Files.empty());
        QCOMPARE(map->Contents().Summary,
                 std::string("SCP capture: 107 good, 1 missing; the catalogue could not be "
                             "read: sector 1 of cylinder 0 is missing"));
    }

    // The summary names where the disk came from as its load recorded it,
    // not as the sectors' statuses suggest: a drive read whose every
    // sector came at the first try is still a drive read.
    void theSummaryNamesTheDisksOrigin() {
        RecordingLog log;
        const ByteString image = SmallDisk();
        const struct {
            DiskOrigin eOrigin;
            FluxContainer eFlux;
            const char* sSummary;
        } cases[] = {
            {DiskOrigin::ImageFile, FluxContainer::None, "every sector as stored: 108 good"},
            {DiskOrigin::DriveRead, FluxContainer::None, "read from a drive: 108 good"},
            {DiskOrigin::FluxCapture, FluxContainer::Hfe, "HFE capture: 108 good"},
        };
        for (const auto& c : cases) {
            const ImageLoadDetails details{c.eOrigin, c.eFlux, SectorMapOfImage(kSmall)};
            QCOMPARE(MakeDiskMapContents(image, details, log).Summary, std::string(c.sSummary));
        }
    }

    void aPhysicalReadsSectorMapReachesTheMap() {
        WindowTestContext t;
        OpusImageWriter writer("readdisk", kSmall);
        writer.AddFile(3, 32768, 0, "file", ByteString(2000, 'f'));
        const ByteString image = writer.Build();
        auto w = MainWindow(t, "", [&image](AppContext& ctx, QWidget*) {
            ctx.DiskImage = image;
            PhysicalReadResult result;
            result.lSidesFilled = 1;
            result.Map = SectorMapOfImage(kSmall);
            for (SectorReport& s : result.Map.Sectors)
                s.Copies = 1;
            result.Map.Sectors[10].Status = SectorStatus::Missing;
            result.Map.Sectors[9].Status = SectorStatus::Retried;
            return result;
        });
        w->findChild<QAction*>("mnuFileReadPhysicalOpusDisk")->trigger();
        QCOMPARE(t.ctx.DiskFiles.size(), std::size_t{2});
        w->findChild<QAction*>("mnuOpusFileDiskMap")->trigger();
        frmDiskMap* map = OpenMap();
        QVERIFY(map);
        // A drive tries again where a capture has revolutions.
        QCOMPARE(map->Contents().Summary,
                 std::string("read from a drive: 106 good, 1 good on a later try, 1 missing"));
        QCOMPARE(map->Contents().Cells[10].Shade, DiskMapShade::Missing);
        QCOMPARE(map->Contents().Cells[9].Tooltip,
                 std::string("Cylinder 0, side 0, sector 9: good on a later try\nfile 1 (file)"));
        QCOMPARE(map->findChild<QLabel*>("lblLegend1")->text(), QString("good on a later try (1)"));
        QCOMPARE(map->View()->OutlinedFile(), std::size_t{1}); // the row the listing selects
    }
};

QTEST_MAIN(tst_frmDiskMap)
#include "tst_frmDiskMap.moc"
