// The boxes of the start, shown before the window model runs (a setting that stops the start, a
// warning of the start), as every other box of the program: the text wrapped to the screen, a path
// broken too, one "&OK" button, waiting until it is pressed.
//
//   vorel::qt::ShowStartBox("Vorel", setup.error, true);
#pragma once

#include <string>

namespace vorel::qt {

// `text` is UTF-8, '|' and '\n' line breaks; `stops` shows the error icon, else the warning one.
void ShowStartBox(const std::string& title, const std::string& text, bool stops);

}  // namespace vorel::qt
