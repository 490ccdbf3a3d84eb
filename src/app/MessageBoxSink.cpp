// The reader's and the run's messages to the user in message boxes.
#include "app/MessageBoxSink.h"

#include "app/platform/Seams.h"
#include "app/ShownText.h"

namespace vembra::app {

void MessageBoxSink::Message(const std::string& text)
{
    showMessage(displayText(text));
}

} // namespace vembra::app
