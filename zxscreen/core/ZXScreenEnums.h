#pragma once
// The enumerations the screen control exports to its hosts.

namespace pixmosa {

// The kind of frame drawn last.
enum enuScreenType : int {
    st_0_NoAttributes = 0,     // bitmap only, in the mono palette
    st_1_NormalAttributes = 1, // colours, FLASH cells in their normal phase
    st_2_FlashAttributes = 2,  // colours, FLASH cells with ink and paper exchanged
};

// Entries of the colour palette: the Spectrum's eight colours, then the same
// eight BRIGHT (colour number + 8).
enum enuZXScreenColor : int {
    zx_0_Black = 0,
    zx_1_Blue = 1,
    zx_2_Red = 2,
    zx_3_Magenta = 3,
    zx_4_Green = 4,
    zx_5_Cyan = 5,
    zx_6_Yellow = 6,
    zx_7_White = 7,
    zx_8_BrightBlack = 8,
    zx_9_BrightBlue = 9,
    zx_A_BrightRed = 10,
    zx_B_BrightMagenta = 11,
    zx_C_BrightGreen = 12,
    zx_D_BrightCyan = 13,
    zx_E_BrightYellow = 14,
    zx_F_BrightWhite = 15,
};

// Entries of the mono palette.
enum enuZXScreenBitmapColor : int {
    zx_0_ResetBit = 0, // a clear bit: paper, background
    zx_1_SetBit = 1,   // a set bit: ink, foreground
};

} // namespace pixmosa
