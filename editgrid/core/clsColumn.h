#pragma once
// One column that owns a combo editor, found by its key. Setting the column
// number sets the key; IsCombo follows ComboIndex so the two can never
// disagree.

#include <string>

namespace vor {

class clsColumn {
public:
    void SetColumn(int lColumn);
    const std::string& Key() const { return m_sKey; }
    int ComboIndex() const { return m_lComboIndex; }
    void SetComboIndex(int lComboIndex);
    bool IsCombo() const { return m_bIsCombo; }

    // "5_" for column 5; the underscore keeps column keys apart from cell keys.
    static std::string KeyFor(int lCol);

private:
    std::string m_sKey = KeyFor(0);
    int m_lComboIndex = -1;
    bool m_bIsCombo = false;
};

} // namespace vor
