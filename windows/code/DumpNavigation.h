#pragma once
// Where the user is in a dump, without the grid: the byte a cell stands
// for, the status line about the cursor and the selection, and the byte an
// address typed into Go To Address leads to.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnex {

// The byte of a data cell (row 1 and down): the cell's own in a byte
// column, the row's first in the address or character column; nothing for
// the header row or a cell past the file's end.
std::optional<std::size_t> ByteAtCell(int lRow, int lCol, std::size_t nBytes);

// "Offset 18 (#0012)  Address #8012  Value #3E (62)  ·  Selection: 4 bytes
// from offset 16 (#0010)"; the selection part only for more than one byte.
// lBase is the Spectrum address of the first byte.
std::string DumpStatusText(std::string_view sData, std::uint32_t lBase, int lRow, int lCol,
                           int lRowSel, int lColSel);

// The byte at a Spectrum address typed as every address is (AddressText.h:
// "#8012", "$8012", "0x8012" or "32786"). Nothing when the text is no
// address or the address is outside the file.
std::optional<std::size_t> ByteForAddress(std::string_view sTyped, std::uint32_t lBase,
                                          std::size_t nBytes);

} // namespace varnex
