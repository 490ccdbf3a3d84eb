// The reader's and the run's messages to the user in message boxes.
#pragma once

#include "fcs/MessageSink.h"

namespace vembra::app {

/// Shows each message ("… does not look like FCS file!") in a modal message box through the
/// seam, its bytes decoded as every window decodes file text.
class MessageBoxSink : public MessageSink {
public:
    /// Shows text in a message box.
    void Message(const std::string& text) override;
};

} // namespace vembra::app
