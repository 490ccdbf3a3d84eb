// The number format of the user's default locale on Windows.
#include "platform/Locale.h"

#include "WideText.h"

#include <string>
#include <windows.h>

namespace vembra {

const char* LocaleDecimalPoint()
{
    thread_local std::string separator;
    wchar_t text[8] = {};
    if (::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, text, 8) <= 1)
        return nullptr;
    separator = Utf8Of(text);
    return separator.c_str();
}

} // namespace vembra
