// Buffered, checked output of report bytes.
#pragma once

#include "platform/FileHandle.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace vembra {

/// A large output buffer in front of a destination. Hot paths reserve room, write into
/// it directly and commit the end; every delivery to the destination is checked.
class ReportOutput {
public:
    static constexpr std::size_t DefaultCapacity = 256 * 1024;

    explicit ReportOutput(std::size_t capacity = DefaultCapacity);
    virtual ~ReportOutput() = default;
    ReportOutput(const ReportOutput&) = delete;
    ReportOutput& operator=(const ReportOutput&) = delete;

    /// A pointer with at least n free bytes behind it (n no larger than the capacity).
    char* Room(std::size_t n)
    {
        if (static_cast<std::size_t>(m_end - m_cursor) < n)
            Flush();
        return m_cursor;
    }
    /// Marks the bytes up to end, written after Room, as part of the output.
    void Commit(char* end) { m_cursor = end; }
    /// Appends text of any length.
    void Write(std::string_view text);
    /// Appends a large piece, handing it to the destination without copying it through
    /// the buffer when it is at least half the buffer's size.
    void WriteThrough(const char* data, std::size_t size);
    /// Appends CR LF.
    void EndLine() { Write("\r\n"); }
    /// Hands every buffered byte to the destination.
    void Flush();
    /// The most bytes one Room call can give.
    std::size_t Capacity() const { return static_cast<std::size_t>(m_end - m_buffer.get()); }
    /// Bytes handed over or buffered so far.
    std::size_t Total() const { return m_delivered + static_cast<std::size_t>(m_cursor - m_buffer.get()); }

protected:
    /// Writes size bytes to the destination or throws WriteError.
    virtual void Deliver(const char* data, std::size_t size) = 0;

private:
    std::unique_ptr<char[]> m_buffer;
    char* m_cursor;
    char* m_end;
    std::size_t m_delivered = 0;
};

/// Output to an open file; name is used in error messages.
class FdOutput : public ReportOutput {
public:
    FdOutput(FileHandle file, std::string name) : m_file(file), m_name(std::move(name)) {}

protected:
    void Deliver(const char* data, std::size_t size) override;

private:
    FileHandle m_file;
    std::string m_name;
};

/// Output collected in memory.
class StringOutput : public ReportOutput {
public:
    explicit StringOutput(std::size_t capacity = DefaultCapacity) : ReportOutput(capacity) {}
    /// Everything written so far.
    const std::string& Text()
    {
        Flush();
        return m_text;
    }

protected:
    void Deliver(const char* data, std::size_t size) override { m_text.append(data, size); }

private:
    std::string m_text;
};

/// Output that only counts its bytes.
class DiscardOutput : public ReportOutput {
protected:
    void Deliver(const char*, std::size_t) override {}
};

} // namespace vembra
