#pragma once

#include <QtGlobal>

// The numbers of the window toolkit contract that Kelvra's windows speak in:
// message-box styles, icons and results, the cancel outcome of common dialogs,
// mouse pointers, drawing modes and mouse buttons.
namespace Toolkit {

// Message-box button styles.
inline constexpr int vbOKOnly = 0;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int ButtonMask = 0x0F;

// Message-box icons, added to the style.
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;
inline constexpr int IconMask = 0x70;

// Message-box results.
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

// The error a cancelled common dialog reports.
inline constexpr int CancelError = 32755;

// Mouse pointers.
inline constexpr int vbDefault = 0;
inline constexpr int vbCrosshair = 2;
inline constexpr int vbHourglass = 11;
inline constexpr int vbArrowQuestion = 14;

// Drawing modes of the drawing surface.
inline constexpr int vbCopyPen = 13;
inline constexpr int vbInvert = 6;

// Mouse buttons.
inline constexpr int vbLeftButton = 1;
inline constexpr int vbRightButton = 2;
inline constexpr int vbMiddleButton = 4;

// Lengths: the layout was made for 15 twips to a pixel.
inline constexpr int TwipsPerPixel = 15;

// 16-bit booleans shared between windows.
using Bool16 = qint16;
inline constexpr Bool16 True = -1;
inline constexpr Bool16 False = 0;

} // namespace Toolkit
