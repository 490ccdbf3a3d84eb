// The number format of the locale set by setlocale.
#include "platform/Locale.h"

#include <clocale>

namespace vembra {

const char* LocaleDecimalPoint()
{
    const std::lconv* conv = std::localeconv();
    return conv ? conv->decimal_point : nullptr;
}

} // namespace vembra
