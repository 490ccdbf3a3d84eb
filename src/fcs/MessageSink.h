// Where the reader's messages to the user go.
#pragma once

#include <string>

namespace vembra {

/// Receives the reader's messages: the windows show a message box, the command line
/// prints to standard error, tests record them.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    /// Shows or records one message.
    virtual void Message(const std::string& text) = 0;
};

/// A sink that drops every message.
class SilentSink : public MessageSink {
public:
    void Message(const std::string&) override {}
};

} // namespace vembra
