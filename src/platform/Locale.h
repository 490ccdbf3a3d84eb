// The number format of the user's locale.
#pragma once

namespace vembra {

/// The locale's decimal separator as UTF-8 text (C's locale as set by setlocale on POSIX,
/// the user's default locale on Windows), valid until the thread's next call; nullptr when
/// the system tells none.
const char* LocaleDecimalPoint();

} // namespace vembra
