#pragma once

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

namespace pal {
// Indexes into a window's or a dialog's palette.
inline constexpr uint8_t FramePassive = 1;
inline constexpr uint8_t FrameActive = 2;
inline constexpr uint8_t FrameIcons = 3;
inline constexpr uint8_t ScrollBarPage = 4;
inline constexpr uint8_t ScrollBarControls = 5;
inline constexpr uint8_t ScrollerNormal = 6;
inline constexpr uint8_t ScrollerSelected = 7;
// Dialog only.
inline constexpr uint8_t StaticText = 6;
inline constexpr uint8_t LabelNormal = 7;
inline constexpr uint8_t LabelHighlight = 8;
inline constexpr uint8_t LabelShortcut = 9;
inline constexpr uint8_t ButtonNormal = 10;
inline constexpr uint8_t ButtonDefault = 11;
inline constexpr uint8_t ButtonSelected = 12;
inline constexpr uint8_t ButtonDisabled = 13;
inline constexpr uint8_t ButtonShortcut = 14;
inline constexpr uint8_t ButtonShadow = 15;
inline constexpr uint8_t ClusterNormal = 16;
inline constexpr uint8_t ClusterSelected = 17;
inline constexpr uint8_t ClusterShortcut = 18;
inline constexpr uint8_t InputNormal = 19;
inline constexpr uint8_t InputSelected = 20;
inline constexpr uint8_t InputArrows = 21;
inline constexpr uint8_t HistoryArrow = 22;
inline constexpr uint8_t HistorySides = 23;
inline constexpr uint8_t HistoryScrollPage = 24;
inline constexpr uint8_t HistoryScrollControls = 25;
inline constexpr uint8_t ListNormal = 26;
inline constexpr uint8_t ListFocused = 27;
inline constexpr uint8_t ListSelected = 28;
inline constexpr uint8_t ListDivider = 29;
inline constexpr uint8_t InfoPane = 30;
}  // namespace pal

// Palettes of the standard views: each maps the view's indexes (from 1) into
// its owner's palette.
inline const TPalette cpBackground = {1};
inline const TPalette cpMenuView = {2, 3, 4, 5, 6, 7};
inline const TPalette cpStatusLine = {2, 3, 4, 5, 6, 7};
inline const TPalette cpBlueWindow = {8, 9, 10, 11, 12, 13, 14, 15};
inline const TPalette cpCyanWindow = {16, 17, 18, 19, 20, 21, 22, 23};
inline const TPalette cpGrayWindow = {24, 25, 26, 27, 28, 29, 30, 31};
inline const TPalette cpDialog = {32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47,
                                  48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63};
// Frame: passive frame, passive title, active frame, active title, icons.
inline const TPalette cpFrame = {1, 1, 2, 2, 3};
// Scroll bar: page area, arrows, thumb.
inline const TPalette cpScrollBar = {4, 5, 5};
// Scroller: normal, selected.
inline const TPalette cpScroller = {6, 7};
inline const TPalette cpStaticText = {6};
// Label: normal, highlight, shortcut, shortcut while highlighted.
inline const TPalette cpLabel = {7, 8, 9, 9};
// Button: normal, default, selected, disabled, shortcut normal, shortcut
// default, shortcut selected, shadow.
inline const TPalette cpButton = {10, 11, 12, 13, 14, 14, 14, 15};
// Input line: passive, active, selected text, arrows.
inline const TPalette cpInputLine = {19, 19, 20, 21};
// List viewer: active, inactive, focused, selected, divider.
inline const TPalette cpListViewer = {26, 26, 27, 28, 29};
// Info pane of the file dialog.
inline const TPalette cpInfoPane = {30};

// Shown where a colour index leads outside a palette.
inline constexpr uint8_t kErrorAttr = 0xCF;
// Shadows: dark grey on black, the text below kept.
inline constexpr uint8_t kShadowAttr = 0x08;
inline constexpr TPoint kShadowSize{2, 1};
