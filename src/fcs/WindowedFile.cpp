// A data file opened for reading and read through a window: position, byte and bit readers.
#include "fcs/WindowedFile.h"

#include "platform/OpenForReading.h"
#include "tools/Convert.h"
#include "tools/Errors.h"

#include <algorithm>
#include <system_error>

namespace vembra {

namespace {

/// Opens path for reading beside other readers; size receives the file's size. Only regular
/// files are read, and a FIFO without a writer is refused at once.
FileHandle OpenShared(const std::string& path, int64_t& size)
{
    const ReadableFile opened = OpenForReading(path);
    switch (opened.refusal) {
    case OpenRefusal::None:
        break;
    case OpenRefusal::NotRegular:
        throw OpenError(CannotOpenMessage(path, "not a regular file"));
    case OpenRefusal::InUse:
        throw FileInUseError(CannotOpenMessage(path, "in use by another program"));
    case OpenRefusal::System:
        throw OpenError(CannotOpenMessage(path, std::generic_category().message(opened.error)));
    }
    size = opened.size;
    return opened.file;
}

} // namespace

WindowedFile::WindowedFile(const std::string& path, PositionedRead& reads)
    : FileName(path), m_reads(reads), m_fd(OpenShared(path, m_fileSize)), m_opened(VersionOf(m_fd))
{
    m_capacity = std::min<int64_t>(WindowSize, m_fileSize);
    m_buffer = std::make_unique<unsigned char[]>(static_cast<size_t>(std::max<int64_t>(m_capacity, 1)));
    m_bufLen = ReadWindow(0, m_capacity);
}

WindowedFile::~WindowedFile()
{
    m_buffer.reset();
    CloseFile(m_fd);
}

FileIdentity WindowedFile::Identity() const
{
    return IdentityOf(m_fd);
}

void WindowedFile::ThrowIfChanged() const
{
    // The lock keeps out writers that lock, not the others: a report of a file rewritten
    // meanwhile matches neither its old content nor its new one.
    if (VersionOf(m_fd) != m_opened)
        throw FileChangedError("File " + FileName + " changed while it was read");
}

std::string WindowedFile::ReadTextSegment(int64_t offset, int64_t length, int dataSetNumber)
{
    SeekTo(offset);
    if (length <= 0)
        return {};
    // Only the bytes the file holds are read: a segment claiming more ends at the end of the file.
    const int64_t supply = std::clamp<int64_t>(m_fileSize - std::max<int64_t>(m_position, 0), 0, length);
    m_textBytes += supply;
    if (m_textBytes > m_fileSize)
        throw FormatError("File " + FileName + ": the TEXT segment of data set " + std::to_string(dataSetNumber) +
                          " overlaps those of the data sets before it");
    std::string segment(static_cast<size_t>(supply), '\0');
    ReadBlock(segment.data(), supply);
    return segment;
}

void WindowedFile::FillWindow()
{
    if (m_position >= m_bufStart && m_position < m_bufStart + m_bufLen)
        return;
    if (m_position < 0 || m_position >= m_fileSize)
        return;
    m_bufStart = m_position;
    m_bufLen = ReadWindow(m_position, std::min(m_capacity, m_fileSize - m_position));
}

int64_t WindowedFile::ReadWindow(int64_t offset, int64_t count)
{
    const int64_t got = m_reads.ReadAt(m_fd, m_buffer.get(), count, offset);
    // The lock keeps other readers out, not writers: a file that delivers fewer bytes than it
    // had at opening has shrunk (or cannot be read on), and from here on it ends there.
    if (got < count)
        m_fileSize = offset + got;
    return got;
}

int64_t WindowedFile::ReadBytes(void* destination, int64_t count)
{
    auto* out = static_cast<unsigned char*>(destination);
    int64_t copied = 0;
    FillWindow();
    while (count > 0 && m_position >= 0 && m_position < m_fileSize) {
        const int64_t at = m_position - m_bufStart;
        const int64_t k = (at >= 0 && at < m_bufLen) ? std::min(count, m_bufLen - at) : 0;
        if (k <= 0)
            break;
        std::memcpy(out + copied, m_buffer.get() + at, static_cast<size_t>(k));
        copied += k;
        m_position += k;
        count -= k;
        if (count > 0)
            FillWindow();
    }
    return copied;
}

int64_t WindowedFile::ReadBlock(void* destination, int64_t count)
{
    const int64_t copied = ReadBytes(destination, count);
    m_bitIndex = 0;
    return copied;
}

std::string WindowedFile::ReadText(int64_t n)
{
    if (n <= 0)
        return {};
    // Never allocate more than the file can supply; the rest of the text stays NUL.
    const int64_t supply = std::clamp<int64_t>(m_fileSize - std::max<int64_t>(m_position, 0), 0, n);
    std::string text(static_cast<size_t>(supply), '\0');
    ReadBlock(text.data(), supply);
    if (supply < n && n <= 255)
        text.resize(static_cast<size_t>(n), '\0');
    return text;
}

int32_t WindowedFile::ReadNumber(int n)
{
    char text[256] = {};
    n = std::clamp(n, 0, 255);
    ReadBlock(text, n);
    const std::string_view trimmed = TrimBlanks(std::string_view(text, static_cast<size_t>(n)));
    return trimmed.empty() ? 0 : StrToInt(trimmed);
}

void WindowedFile::SeekTo(int64_t p)
{
    if (p != m_position) {
        m_position = p;
        m_bitIndex = 0;
    }
}

bool WindowedFile::PeekByte(unsigned char& byte)
{
    FillWindow();
    const int64_t at = m_position - m_bufStart;
    if (m_position < 0 || m_position >= m_fileSize || at < 0 || at >= m_bufLen)
        return false;
    byte = m_buffer[static_cast<size_t>(at)];
    return true;
}

uint64_t WindowedFile::ReadBits(int64_t n)
{
    // Bit-packed data are one stream of bits, each byte's taken from bit 0 upwards, and a
    // value's first bit is its least significant: packed values of odd widths in real files
    // (9-bit FACS list mode) read this way as smooth histograms, the other way as noise.
    uint64_t result = 0;
    int64_t shift = 0;
    while (n > 0) {
        unsigned char byte = 0;
        PeekByte(byte); // past the end of the file the bits read as zeros
        const int available = 8 - m_bitIndex;
        const int take = static_cast<int>(std::min<int64_t>(n, available));
        const unsigned bits = (static_cast<unsigned>(byte) >> m_bitIndex) & ((1u << take) - 1u);
        if (shift < 64)
            result |= static_cast<uint64_t>(bits) << shift; // bits beyond the 64th are dropped
        shift += take;
        m_bitIndex += take;
        n -= take;
        if (m_bitIndex == 8) {
            m_bitIndex = 0;
            ++m_position;
        }
    }
    return result;
}

} // namespace vembra
