#pragma once

#include <cstdint>

#include "framework/view.h"

// The program's palette: the attributes themselves, indexes from 1.
//   1        desktop background
//   2-7      menu bar, menu boxes, status line: normal, disabled, shortcut,
//            selected, selected disabled, selected shortcut
//   8-15     blue window, 16-23 cyan window, 24-31 gray window
//   32-63    dialog
// A window's eight entries: frame passive, frame active, frame icons,
// scroll bar page, scroll bar controls, scroller normal, scroller selected,
// reserved. A dialog's 32 entries begin the same way; see the cp* lists.
const TPalette& AppColorPalette();

// Palettes of the standard views: each maps the view's indexes (from 1) into
// its owner's palette. The named indexes below each palette are the ones its
// view draws with.
inline const TPalette cpBackground = {1};
inline const TPalette cpMenuView = {2, 3, 4, 5, 6, 7};
inline const TPalette cpStatusLine = {2, 3, 4, 5, 6, 7};
// Indexes into cpMenuView and cpStatusLine, as pairs for GetColor (low
// byte the text, high byte the shortcut letter).
namespace menuColor {
inline constexpr uint8_t Normal = 1;
inline constexpr uint16_t NormalPair = 0x0301;
inline constexpr uint16_t DisabledPair = 0x0202;
inline constexpr uint16_t SelectedPair = 0x0604;
inline constexpr uint16_t SelectedDisabledPair = 0x0505;
}  // namespace menuColor
inline const TPalette cpBlueWindow = {8, 9, 10, 11, 12, 13, 14, 15};
inline const TPalette cpCyanWindow = {16, 17, 18, 19, 20, 21, 22, 23};
inline const TPalette cpGrayWindow = {24, 25, 26, 27, 28, 29, 30, 31};
inline const TPalette cpDialog = {32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47,
                                  48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63};
// Frame: passive frame, passive title, active frame, active title, icons.
inline const TPalette cpFrame = {1, 1, 2, 2, 3};
namespace frameColor {
inline constexpr uint8_t Passive = 1;
inline constexpr uint8_t TitlePassive = 2;
inline constexpr uint8_t Active = 3;
inline constexpr uint8_t TitleActive = 4;
inline constexpr uint8_t Icons = 5;
}  // namespace frameColor
// Scroll bar: page area, arrows, thumb.
inline const TPalette cpScrollBar = {4, 5, 5};
namespace scrollBarColor {
inline constexpr uint8_t Page = 1;
inline constexpr uint8_t Arrows = 2;
inline constexpr uint8_t Thumb = 3;
}  // namespace scrollBarColor
// Scroller: normal, selected.
inline const TPalette cpScroller = {6, 7};
inline const TPalette cpStaticText = {6};
namespace staticTextColor {
inline constexpr uint8_t Normal = 1;
}  // namespace staticTextColor
// Label: normal, highlight, shortcut, shortcut while highlighted.
inline const TPalette cpLabel = {7, 8, 9, 9};
namespace labelColor {
inline constexpr uint16_t NormalPair = 0x0301;
inline constexpr uint16_t HighlightPair = 0x0402;
}  // namespace labelColor
// Button: normal, default, selected, disabled, shortcut normal, shortcut
// default, shortcut selected, shadow.
inline const TPalette cpButton = {10, 11, 12, 13, 14, 14, 14, 15};
namespace buttonColor {
inline constexpr uint8_t Normal = 1;
inline constexpr uint8_t Default = 2;
inline constexpr uint8_t Selected = 3;
inline constexpr uint8_t Disabled = 4;
inline constexpr uint8_t ShortcutNormal = 5;
inline constexpr uint8_t ShortcutDefault = 6;
inline constexpr uint8_t ShortcutSelected = 7;
inline constexpr uint8_t Shadow = 8;
}  // namespace buttonColor
// Input line: passive, active, selected text, arrows.
inline const TPalette cpInputLine = {19, 19, 20, 21};
namespace inputLineColor {
inline constexpr uint8_t Passive = 1;
inline constexpr uint8_t Active = 2;
inline constexpr uint8_t Selected = 3;
inline constexpr uint8_t Arrows = 4;
}  // namespace inputLineColor
// List viewer: active, inactive, focused, selected, divider.
inline const TPalette cpListViewer = {26, 26, 27, 28, 29};
namespace listColor {
inline constexpr uint8_t Active = 1;
inline constexpr uint8_t Inactive = 2;
inline constexpr uint8_t Focused = 3;
inline constexpr uint8_t Selected = 4;
inline constexpr uint8_t Divider = 5;
}  // namespace listColor
// Info pane of the file dialog.
inline const TPalette cpInfoPane = {30};

// Shown where a colour index leads outside a palette.
inline constexpr uint8_t kErrorAttr = 0xCF;
// Shadows: dark grey on black, the text below kept.
inline constexpr uint8_t kShadowAttr = 0x08;
inline constexpr TPoint kShadowSize{2, 1};
