/*
 * Builds the disk map window. It takes a copy of the current disk and settles its DiskMapContents
 * once, then lays out the summary, a list of files to outline, a scrolling DiskMapView and the
 * legend. The view keeps a reference to m_contents, so m_contents must stay in place for the
 * window's life. The combo box and clicks on the map both lead through SetOutlinedFile or the
 * combo's signal, which keeps the list and the view showing the same file.
 */
#include "frmDiskMap.h"

#include "DiskMapColours.h"
#include "DiskMapView.h"
#include "QtText.h"
#include "ViewerFileMenu.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

namespace varnex {

namespace {

constexpr int kSwatchSize = 12;
constexpr std::size_t kLegendColumns = 3;

} // namespace

frmDiskMap::frmDiskMap(AppContext& ctx, std::size_t lOutlined, QWidget* parent)
    : QMainWindow(parent), m_ctx(ctx), m_diskImage(ctx.DiskImage),
      m_contents(MakeDiskMapContents(ctx.DiskImage, ctx.DiskDetails, ctx.ActivityLog)) {
    setObjectName("frmDiskMap");
    std::string sTitle = ctx.MessageTitle() + " - Disk Map";
    // The disk's name is added only when a catalogue was decoded.
    if (!m_contents.DiskName.empty()) sTitle += " [" + m_contents.DiskName + "]";
    setWindowTitle(ToQString(sTitle));
    BuildMenu();

    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);

    m_lblSummary = new QLabel(ToQString(m_contents.Summary), client);
    m_lblSummary->setObjectName("lblSummary");
    m_lblSummary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_lblSummary->setWordWrap(true);
    layout->addWidget(m_lblSummary);

    auto* fileRow = new QHBoxLayout;
    auto* lblFile = new QLabel("&Outline file:", client);
    m_cboFile = new QComboBox(client);
    m_cboFile->setObjectName("cboFile");
    lblFile->setBuddy(m_cboFile);
    // Row 0 is "(none)", so row i is file i. The combo handler hands the row straight to the view
    // as a file index.
    m_cboFile->addItem("(none)");
    for (std::size_t i = 1; i < m_contents.Files.size(); ++i)
        m_cboFile->addItem(QString("%1  %2").arg(i).arg(ToQString(m_contents.FileName(i))));
    // With only the disk's own entry, or no catalogue at all, there is nothing to outline.
    m_cboFile->setEnabled(m_contents.Files.size() > 1);
    fileRow->addWidget(lblFile);
    fileRow->addWidget(m_cboFile);
    fileRow->addStretch(1);
    layout->addLayout(fileRow);

    m_view = new DiskMapView(m_contents, client);
    auto* scroll = new QScrollArea(client);
    scroll->setObjectName("scrDiskMap");
    scroll->setWidget(m_view);
    // Not resizable, so the view keeps its size hint and the scroll area scrolls instead of
    // squeezing the map.
    scroll->setWidgetResizable(false);
    scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(scroll, 1);
    layout->addWidget(BuildLegend(client));
    setCentralWidget(client);

    connect(m_cboFile, &QComboBox::currentIndexChanged, this, [this](int lRow) {
        // A row of -1, as when the list is emptied, is ignored.
        if (lRow >= 0) m_view->SetOutlinedFile(static_cast<std::size_t>(lRow));
    });
    connect(m_view, &DiskMapView::CellClicked, this, &frmDiskMap::OnCellClicked);
    // This runs after the connections, so setting the combo here also reaches the view through its
    // signal.
    SetOutlinedFile(lOutlined);

    // Large enough for the whole map where the screen allows; it scrolls
    // where it does not.
    const int lFrame = 2 * scroll->frameWidth() + 2;
    const QSize map = m_view->sizeHint() + QSize(lFrame, lFrame);
    // What the window needs around the scroll area: the menu, summary, file row and legend.
    const QSize around = sizeHint() - scroll->sizeHint();
    QSize wanted(std::max(map.width() + around.width(), sizeHint().width()),
                 map.height() + around.height());
    // At most nine tenths of the screen's free area. The map scrolls beyond that, and the window
    // is never smaller than 360 by 240.
    if (const QScreen* s = screen()) wanted = wanted.boundedTo(s->availableGeometry().size() * 9 / 10);
    resize(wanted.expandedTo(QSize(360, 240)));
}

void frmDiskMap::BuildMenu() {
    QMenu* mnuFile = menuBar()->addMenu("&File");
    mnuFile->setObjectName("mnuFile");
    AddViewerFileCommands(this, mnuFile, m_diskImage);
}

QWidget* frmDiskMap::BuildLegend(QWidget* parent) {
    auto* legend = new QWidget(parent);
    legend->setObjectName("fraLegend");
    // Three to a row, so the legend is no wider than the map of a
    // 40-cylinder disk.
    auto* grid = new QGridLayout(legend);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    for (std::size_t i = 0; i < m_contents.Legend.size(); ++i) {
        const DiskMapLegendEntry& entry = m_contents.Legend[i];
        QPixmap swatch(kSwatchSize, kSwatchSize);
        swatch.fill(DiskMapShadeColour(entry.Shade));
        auto* picture = new QLabel(legend);
        picture->setPixmap(swatch);
        auto* text = new QLabel(ToQString(entry.Text), legend);
        text->setObjectName(QString("lblLegend%1").arg(static_cast<int>(entry.Shade)));
        const int lRow = static_cast<int>(i / kLegendColumns);
        // Each entry takes a swatch column and a text column. Entry 4 lands in row 1, columns 2
        // and 3.
        const int lColumn = static_cast<int>(i % kLegendColumns) * 2;
        grid->addWidget(picture, lRow, lColumn);
        grid->addWidget(text, lRow, lColumn + 1);
    }
    // The column after the last entry takes the spare width, so the legend stays to the left.
    grid->setColumnStretch(kLegendColumns * 2, 1);
    return legend;
}

void frmDiskMap::SetOutlinedFile(std::size_t lFileIndex) {
    // An index past the files falls back to none.
    if (lFileIndex >= m_contents.Files.size()) lFileIndex = 0;
    m_cboFile->setCurrentIndex(static_cast<int>(lFileIndex));
    m_view->SetOutlinedFile(lFileIndex);
}

void frmDiskMap::OnCellClicked(std::size_t lCell) {
    const SectorOwner& owner = m_contents.Cells[lCell].Owner;
    // Clicks on sectors that no file owns leave the outline as it was.
    if (owner.What == SectorOwner::Kind::File) SetOutlinedFile(owner.FileIndex);
}

bool OpenDiskMapWindow(AppContext& ctx, int lOutlined) {
    // A negative index is taken as none.
    auto* w = new frmDiskMap(ctx, static_cast<std::size_t>(std::max(0, lOutlined)));
    // The window has no parent and deletes itself when closed, so it lives on its own beside the
    // main window.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    return true;
}

} // namespace varnex
