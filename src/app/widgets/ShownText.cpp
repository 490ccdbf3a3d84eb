// Bytes from data files and the core's messages as text the windows show.
#include "app/widgets/ShownText.h"

#include "tools/DisplayText.h"

namespace vembra::app {

QString displayText(std::string_view bytes)
{
    const std::string text = DisplayText(bytes);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace vembra::app
