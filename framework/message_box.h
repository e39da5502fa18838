#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/dialog.h"
#include "framework/format_text.h"
#include "framework/geometry.h"

// Message box kinds (the low two bits give the title).
inline constexpr uint16_t mfWarning = 0x0000;
inline constexpr uint16_t mfError = 0x0001;
inline constexpr uint16_t mfInformation = 0x0002;
inline constexpr uint16_t mfConfirmation = 0x0003;
// Insert the box into the application instead of the desktop.
inline constexpr uint16_t mfInsertInApp = 0x0080;
// Buttons, shown in this order.
inline constexpr uint16_t mfYesButton = 0x0100;
inline constexpr uint16_t mfNoButton = 0x0200;
inline constexpr uint16_t mfOKButton = 0x0400;
inline constexpr uint16_t mfCancelButton = 0x0800;
inline constexpr uint16_t mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton;
inline constexpr uint16_t mfOKCancel = mfOKButton | mfCancelButton;

// The size of a standard message box.
inline constexpr TPoint kMessageBoxSize{40, 9};
// The size of the box for a text: the standard size, wider where a line of
// the text needs it (up to the owner's width).
TPoint MessageBoxSize(std::string_view text, TPoint ownerSize);

// Builds the dialog of a message box on the given bounds: the kind's title,
// the text as a static text (so a leading code 3 centres a line) and the
// option's buttons centred in a row, the first one the default.
std::unique_ptr<TDialog> MakeMessageBox(const TRect& bounds, std::string_view text,
                                        uint16_t options);

// Shows a message box modally in the program that runs from's tree and
// returns the command that closed it (Esc and the close icon give cmCancel;
// so does a tree without a program). The text goes through FormatStr.
uint16_t MessageBoxRect(const TView& from, const TRect& bounds, std::string_view text,
                        uint16_t options);
uint16_t MessageBoxRect(const TView& from, const TRect& bounds, std::string_view format,
                        const TFormatParams& params, uint16_t options);
// The same on a standard box centred on the desktop (or on the application
// with mfInsertInApp).
uint16_t MessageBox(const TView& from, std::string_view text, uint16_t options);
uint16_t MessageBox(const TView& from, std::string_view format, const TFormatParams& params,
                    uint16_t options);
