// A data file opened for reading and read through a window: position, byte and bit readers.
#pragma once

#include "fcs/PositionedRead.h"
#include "platform/FileIdentity.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace vembra {

/// A data file opened read-only, shared with other readers and refused to writers that lock
/// while the object lives. Every byte is read through a window of at most 16384 bytes; reads start at
/// Position and move it forward. The data sets read it through this class alone.
class WindowedFile {
public:
    static constexpr int64_t WindowSize = 16384;

    /// Opens path and loads the first window, fetching bytes through reads. Throws OpenError
    /// "Cannot open file %s: " and the reason (FileInUseError when a writer holds the file).
    explicit WindowedFile(const std::string& path, PositionedRead& reads = SystemRead());
    ~WindowedFile();
    WindowedFile(const WindowedFile&) = delete;
    WindowedFile& operator=(const WindowedFile&) = delete;

    /// Reloads the window to start at Position when Position lies outside it and before
    /// the end of the file.
    void FillWindow();
    /// Copies up to count bytes from Position on; returns how many; BitIndex unchanged.
    int64_t ReadBytes(void* destination, int64_t count);
    /// ReadBytes, then ends any bit read; returns how many bytes were copied.
    int64_t ReadBlock(void* destination, int64_t count);
    /// n bytes as text; bytes the file cannot supply are NUL.
    std::string ReadText(int64_t n);
    /// An n-byte blank-padded decimal number; blank text gives 0.
    int32_t ReadNumber(int n);
    /// Moves Position to p; resets the bit reader only when p differs from Position.
    void SeekTo(int64_t p);
    /// The next n bits, each byte's from bit 0 upwards, the first bit the value's least
    /// significant; of more than 64 bits the first 64 are kept.
    uint64_t ReadBits(int64_t n);

    /// Moves Position over up to most further values of width bytes that the window
    /// already holds after Position; returns how many it passed.
    int64_t SkipWithinWindow(int width, int64_t most)
    {
        const int64_t more = std::min(most, (m_bufLen - (m_position - m_bufStart)) / width);
        m_position += more * width;
        return more;
    }

    /// Pointer to the n bytes at Position when the window holds them all, advancing
    /// Position and ending any bit read; nullptr otherwise (then nothing moves).
    const unsigned char* TakeBytes(int n)
    {
        const int64_t at = m_position - m_bufStart;
        if (at < 0 || m_bufLen - at < n) {
            FillWindow();
            const int64_t again = m_position - m_bufStart;
            if (again < 0 || m_bufLen - again < n)
                return nullptr;
            return Take(again, n);
        }
        return Take(at, n);
    }

    /// Size of the file at opening, or where a read found it ending since: a file that
    /// shrinks while it is read ends where a read comes up short.
    int64_t FileSize() const { return m_fileSize; }
    /// The open file's device and inode, which tell it apart from other files whatever
    /// name either goes by.
    FileIdentity Identity() const;
    /// Throws FileChangedError "File %s changed while it was read" when the file's size or
    /// its modification or change time differs from what it was at opening.
    void ThrowIfChanged() const;
    /// The TEXT segment of data set dataSetNumber (from 1): length bytes from offset on,
    /// ending early at the end of the file; empty when length is not positive. Throws
    /// FormatError when the TEXT segments read so far hold more bytes than the file: they
    /// overlap, and a chain of data sets sharing one TEXT would parse it again for every
    /// data set.
    std::string ReadTextSegment(int64_t offset, int64_t length, int dataSetNumber);

    /// The next byte to read.
    int64_t Position() const { return m_position; }
    /// The next bit to read of the byte at Position (0 to 7); 0 when no bit read is under way.
    int32_t BitIndex() const { return m_bitIndex; }
    /// The window's bytes: BufLen of them, the first at BufStart.
    const unsigned char* Buffer() const { return m_buffer.get(); }
    /// The file offset of the window's first byte.
    int64_t BufStart() const { return m_bufStart; }
    /// The number of bytes the window holds.
    int64_t BufLen() const { return m_bufLen; }

    std::string FileName;

private:
    const unsigned char* Take(int64_t at, int n)
    {
        m_position += n;
        m_bitIndex = 0;
        return m_buffer.get() + at;
    }
    /// The byte at Position, loading the window if needed; false past the end of the file.
    bool PeekByte(unsigned char& byte);
    /// Reads count bytes at offset into Buffer; a short read moves the end of the file there.
    int64_t ReadWindow(int64_t offset, int64_t count);

    int32_t m_bitIndex = 0;
    std::unique_ptr<unsigned char[]> m_buffer;
    int64_t m_bufStart = 0;
    int64_t m_bufLen = 0;
    int64_t m_position = 0;
    PositionedRead& m_reads;
    int64_t m_fileSize = 0; // before m_fd: opening the file sets it
    FileHandle m_fd = kNoFile;
    FileVersion m_opened; // after m_fd: taken before the first read
    int64_t m_capacity = 0;
    int64_t m_textBytes = 0;
};

} // namespace vembra
