// Buffered, checked output of report bytes.
#include "report/output/ReportOutput.h"

#include "tools/Errors.h"

#include <algorithm>
#include <cstring>

namespace vembra {

// The cursor and end pointers are computed from m_buffer, so m_buffer must stay declared before
// them.
ReportOutput::ReportOutput(std::size_t capacity)
    : m_buffer(std::make_unique_for_overwrite<char[]>(capacity)), m_cursor(m_buffer.get()),
      m_end(m_buffer.get() + capacity)
{
}

void ReportOutput::Write(std::string_view text)
{
    while (!text.empty()) {
        const std::size_t room = static_cast<std::size_t>(m_end - m_cursor);
        // Flushes only when more text remains, so text that exactly fills the buffer stays there
        // until the next call.
        if (room == 0) {
            Flush();
            continue;
        }
        const std::size_t n = std::min(room, text.size());
        std::memcpy(m_cursor, text.data(), n);
        m_cursor += n;
        text.remove_prefix(n);
    }
}

void ReportOutput::WriteThrough(const char* data, std::size_t size)
{
    // With the default 262144-byte buffer, pieces of 131072 bytes or more skip the copy.
    if (size < Capacity() / 2) {
        Write(std::string_view(data, size));
        return;
    }
    // Bytes buffered earlier must reach the destination before this piece, or the output would be
    // out of order.
    Flush();
    m_delivered += size;
    Deliver(data, size);
}

void ReportOutput::Flush()
{
    const std::size_t size = static_cast<std::size_t>(m_cursor - m_buffer.get());
    if (size == 0)
        return;
    // The buffer is emptied first, so that a failed delivery is not tried again on unwinding.
    m_cursor = m_buffer.get();
    // Offsets the cursor's reset, so Total() is the same before and after a flush.
    m_delivered += size;
    Deliver(m_buffer.get(), size);
}

void FdOutput::Deliver(const char* data, std::size_t size)
{
    if (const int error = WriteAll(m_file, data, size); error != 0)
        throw WriteError("Cannot write " + m_name + ": " + std::strerror(error));
}

} // namespace vembra
