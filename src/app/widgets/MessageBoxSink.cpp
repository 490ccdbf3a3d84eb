// The reader's and the run's messages to the user in message boxes.
#include "app/widgets/MessageBoxSink.h"

#include "app/widgets/Seams.h"
#include "app/widgets/ShownText.h"

namespace vembra::app {

void MessageBoxSink::Message(const std::string& text)
{
    showMessage(displayText(text));
}

} // namespace vembra::app
