#pragma once

#include "model/Language.h"
#include "toolkit/UIBase.h"

// Qt
#include <QString>

// The language the window speaks. It is chosen once, at start-up (a choice made in the grid's
// menu takes effect at the next start): `--lang ru|en`, else the choice stored from the menu,
// else the user's desktop language.
[[nodiscard]] Language ChooseWindowLanguage(int argc, const char* const* argv);

// Makes the window speak it: the texts of the Qt-free layers, the catalogue's English for the
// window's own texts and the skin's, and Qt's own dialogs in the same language. Call once, after
// the QApplication exists and before any window is made.
void ApplyWindowLanguage(Language language);

// The choice from the grid's menu, kept for the next start; StoredWindowLanguage gives "ru", "en"
// or empty.
void StoreWindowLanguage(Language language);
[[nodiscard]] QString StoredWindowLanguage();

using DuiLib::UiText;
// The same text in a language other than the window's, from the same catalogue.
[[nodiscard]] QString UiTextIn(Language language, const char* source);
