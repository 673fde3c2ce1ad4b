#pragma once
// One column that owns a combo editor. IsCombo follows ComboIndex so the two
// can never disagree.

#include <string>

namespace vor {

class clsColumn {
public:
    int Column() const { return m_lColumn; }
    void SetColumn(int lColumn);
    const std::string& Key() const { return m_sKey; }
    int ComboIndex() const { return m_lComboIndex; }
    void SetComboIndex(int lComboIndex);
    bool IsCombo() const { return m_bIsCombo; }

    // "5_" for column 5; the underscore keeps column keys apart from cell keys.
    static std::string KeyFor(int lCol);

private:
    int m_lColumn = 0;
    std::string m_sKey = KeyFor(0);
    int m_lComboIndex = -1;
    bool m_bIsCombo = false;
};

} // namespace vor
