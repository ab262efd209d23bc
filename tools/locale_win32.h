#pragma once

// Windows only: a locale's date and time pictures.

#include "tools/tty_clock.h"

namespace besedka::tools {

/// The pictures of the locale `name` ("ru-RU"); nullptr for the user's own
/// regional settings, as Control Panel sets them.
LocalePictures PicturesOfLocale(const wchar_t* name);

}  // namespace besedka::tools
