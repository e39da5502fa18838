#pragma once

#include <string>

class TGroup;

// Asks for the text to search for in a small dialog centred on owner, with
// text as the proposal. True when the user confirmed; text is then the
// typed one.
bool AskSearchText(TGroup& owner, std::string& text);
