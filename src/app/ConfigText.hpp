#pragma once

// Reading the game's small "key=value" text files (the settings file and the
// controls file): lines are taken leniently, with blanks, tabs and carriage
// returns around keys and values.

#include <string>

namespace configtext {

// `text` without its leading and trailing blanks, tabs, carriage returns and
// line feeds; "" when nothing else is left.
inline std::string trim(const std::string& text) {
    const char* blanks = " \t\r\n";
    const std::string::size_type first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return std::string();
    const std::string::size_type last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

}  // namespace configtext
