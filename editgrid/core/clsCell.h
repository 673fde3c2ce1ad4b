#pragma once
// One cell that has been locked or unlocked by the host. The key is derived
// from the position only, so a record is always found again by its row and
// column.

#include <string>

namespace vor {

class clsCell {
public:
    int CellRow() const { return m_lCellRow; }
    int CellColumn() const { return m_lCellColumn; }
    bool Locked() const { return m_bLocked; }
    void SetLocked(bool bLocked) { m_bLocked = bLocked; }
    const std::string& Key() const { return m_sKey; }

    void SetPosition(int lRow, int lCol);

    // "3,5" for row 3, column 5.
    static std::string KeyFor(int lRow, int lCol);

private:
    int m_lCellRow = 0;
    int m_lCellColumn = 0;
    bool m_bLocked = false;
    std::string m_sKey = KeyFor(0, 0);
};

} // namespace vor
