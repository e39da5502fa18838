#pragma once

#include <cstdint>
#include <string>

#include "framework/menus.h"

// Appends a pull-down after the last one of the bar's menu and makes it the
// menu's default, the one that further items fill.
void AppendPullDown(TMenu& menu, const std::string& title);
// Appends an item to the default pull-down; does nothing without one.
void AppendPullDownItem(TMenu& menu, const std::string& text, const std::string& param,
                        uint16_t keyCode, uint16_t command);
