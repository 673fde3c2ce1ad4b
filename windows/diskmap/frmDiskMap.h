#pragma once
// The disk map window: every sector of the disk current when it opened,
// coloured by what became of it (read, read again, voted, bad, missing,
// unused), with a legend that counts each colour and a file whose cells are
// outlined. It keeps its own copy of the disk, as the viewers do, so another
// disk opened later leaves it as it is.

#include "AppContext.h"
#include "DiskMapContents.h"

#include <QMainWindow>

class QComboBox;
class QLabel;

namespace varnex {

class DiskMapView;

class frmDiskMap : public QMainWindow {
    Q_OBJECT
public:
    // The map of ctx's current disk with file lOutlined (1 and up; 0 for
    // none) outlined.
    frmDiskMap(AppContext& ctx, std::size_t lOutlined, QWidget* parent = nullptr);

    const DiskMapContents& Contents() const { return m_contents; }
    DiskMapView* View() const { return m_view; }
    void SetOutlinedFile(std::size_t lFileIndex);

private:
    void BuildMenu();
    QWidget* BuildLegend(QWidget* parent);
    void OnCellClicked(std::size_t lCell);

    AppContext& m_ctx;
    ByteString m_diskImage; // for Show Disk Window
    DiskMapContents m_contents;
    DiskMapView* m_view = nullptr;
    QComboBox* m_cboFile = nullptr;
    QLabel* m_lblSummary = nullptr;
};

// Opens a map window over ctx's current disk; the opener Opus File > Disk
// Map calls.
bool OpenDiskMapWindow(AppContext& ctx, int lOutlined);

} // namespace varnex
