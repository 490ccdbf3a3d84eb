// The read window of TFCStream: partial reads, reloads, seeks, bits and numbers.
#include "fcs/TFCStream.h"
#include "support/OpenedFile.h"
#include "tools/Errors.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vembra {
namespace {

// The byte at offset i is i % 251. Because 251 is odd and does not divide the window size, a
// window loaded at the wrong place shows up in the bytes: offset 16384 holds 69, not 0.
std::string Pattern(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i % 251);
    return bytes;
}

class Window : public test::OpenedFile {};

// Only the reader moves its position and window and builds its chain: to everyone else they
// are read-only, so a report cannot leave the reader somewhere its bit reader does not expect.
template <class T>
concept WindowWritable = requires(T& t)
{
    t.Position = int64_t{0};
}
|| requires(T& t)
{
    t.BitIndex = 0;
}
|| requires(T& t)
{
    t.BufStart = int64_t{0};
}
|| requires(T& t)
{
    t.BufLen = int64_t{0};
}
|| requires(T& t)
{
    t.Buffer.reset();
};
template <class T>
concept ChainWritable = requires(T& t)
{
    t.Failed = true;
}
|| requires(T& t)
{
    t.DataSets.clear();
};
// The alternatives in each concept are joined by ||, so a single assignment or reset that compiles
// makes the concept true and stops the build here.
static_assert(!WindowWritable<WindowedFile>);
static_assert(!ChainWritable<TFCStream>);

TEST_F(Window, EmptyFileHasNoWindowAndReadsNothing)
{
    TFCStream& s = Open("");
    s.SeekTo(0);
    char byte = 'x';
    EXPECT_EQ(s.ReadBytes(&byte, 1), 0);
    // A read that delivers nothing has to leave the caller's buffer as it was.
    EXPECT_EQ(byte, 'x');
    EXPECT_EQ(s.BufLen(), 0);
    EXPECT_TRUE(s.Failed());
}

TEST_F(Window, ReadAcrossTheWindowEdgeReloadsAtTheNewPosition)
{
    const std::string bytes = Pattern(20000);
    TFCStream& s = Open(bytes);
    s.SeekTo(0);
    // The window is filled by a read, so one byte is fetched before its start and length are
    // checked.
    char probe;
    s.ReadBytes(&probe, 1);
    EXPECT_EQ(s.BufStart(), 0);
    EXPECT_EQ(s.BufLen(), 16384);

    // The first four bytes, 16380 to 16383, come from the loaded window. The other four need a
    // reload at 16384, which holds the remaining 3616 bytes of the file.
    s.SeekTo(16384 - 4);
    char got[8];
    EXPECT_EQ(s.ReadBytes(got, 8), 8);
    EXPECT_EQ(std::string(got, 8), bytes.substr(16380, 8));
    EXPECT_EQ(s.Position(), 16388);
    EXPECT_EQ(s.BufStart(), 16384);
    EXPECT_EQ(s.BufLen(), 20000 - 16384);
}

TEST_F(Window, ReadsAtTheEndCopyOnlyWhatTheFileHolds)
{
    const std::string bytes = Pattern(20000);
    TFCStream& s = Open(bytes);
    char got[10];
    // The filler shows which bytes a short read wrote: after four bytes are copied, the last six
    // must still be '#'.
    std::memset(got, '#', sizeof got);
    s.SeekTo(20000);
    EXPECT_EQ(s.ReadBytes(got, 10), 0);
    EXPECT_EQ(s.Position(), 20000);

    s.SeekTo(20000 - 4);
    EXPECT_EQ(s.ReadBytes(got, 10), 4);
    EXPECT_EQ(std::string(got, 4), bytes.substr(19996));
    EXPECT_EQ(std::string(got + 4, 6), "######");
    EXPECT_EQ(s.Position(), 20000);
}

TEST_F(Window, BackwardSeekBeforeTheWindowReloadsExactlyThere)
{
    const std::string bytes = Pattern(40000);
    TFCStream& s = Open(bytes);
    // A window of 16384 bytes that holds offset 30000 starts at 13617 or later, so the seek to
    // 1234 is sure to leave it.
    s.SeekTo(30000);
    char got[2];
    s.ReadBytes(got, 1);
    s.SeekTo(1234);
    s.ReadBytes(got, 2);
    EXPECT_EQ(s.BufStart(), 1234);
    EXPECT_EQ(std::string(got, 2), bytes.substr(1234, 2));
}

TEST_F(Window, NegativePositionReadsNothing)
{
    TFCStream& s = Open(Pattern(100));
    s.SeekTo(-5);
    char got[4] = {};
    EXPECT_EQ(s.ReadBytes(got, 4), 0);
    // Unlike ReadBytes, which reports a count of 0, ReadText keeps the length asked for and fills
    // it with NULs.
    EXPECT_EQ(s.ReadText(3), std::string(3, '\0'));
}

TEST_F(Window, BitsContinueAcrossValuesAndByteReadsEndThem)
{
    TFCStream& s = Open(std::string("\xBC\x3A\x12", 3));
    s.SeekTo(0);
    // Each byte's bits from bit 0 upwards, a value's first bit its least significant.
    EXPECT_EQ(s.ReadBits(12), 0xABCu);
    EXPECT_EQ(s.Position(), 1);
    EXPECT_EQ(s.BitIndex(), 4);
    s.SeekTo(1); // same position: the bit read goes on
    EXPECT_EQ(s.BitIndex(), 4);
    // The rest of 0x3A, its high half 3, becomes the low four bits and 0x12 the eight above them:
    // 0x123. The last byte is used up, so the bit index returns to 0.
    EXPECT_EQ(s.ReadBits(12), 0x123u);
    EXPECT_EQ(s.Position(), 3);
    EXPECT_EQ(s.BitIndex(), 0);

    s.SeekTo(0);
    s.ReadBits(12);
    unsigned char byte = 0;
    s.ReadBlock(&byte, 1); // the byte the bit read was in, whole
    EXPECT_EQ(byte, 0x3A);
    EXPECT_EQ(s.BitIndex(), 0);
    // A request for no bits gives 0 and moves nothing: the position stays at 2, where the byte
    // read left it.
    EXPECT_EQ(s.ReadBits(0), 0u);
    EXPECT_EQ(s.Position(), 2);
}

TEST_F(Window, OfMoreThan64BitsTheFirst64AreKept)
{
    // The length is passed because the literal contains NULs. Bit 0 of the first byte and bit 63,
    // the top of the eighth, are set; the ninth byte, 0xFF, must not alter the value but is still
    // passed over.
    TFCStream& s = Open(std::string("\x01\0\0\0\0\0\0\x80\xFF", 9));
    s.SeekTo(0);
    EXPECT_EQ(s.ReadBits(72), 0x8000000000000001u);
    EXPECT_EQ(s.Position(), 9);
}

TEST_F(Window, ReadNumberTrimsBlanksAndQuotesTheTrimmedTextOnError)
{
    // Three fields of eight characters: 42 after blanks, blanks alone, which count as 0, and "4 2"
    // before blanks.
    TFCStream& s = Open("      42        4 2     ");
    s.SeekTo(0);
    EXPECT_EQ(s.ReadNumber(8), 42);
    EXPECT_EQ(s.ReadNumber(8), 0);
    try {
        s.ReadNumber(8);
        ADD_FAILURE();
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'4 2' is not a valid integer value");
    }
    // The field that failed to convert has been consumed too, so the position is at the end of all
    // three.
    EXPECT_EQ(s.Position(), 24);
}

TEST_F(Window, MissingFileGivesTheOpenError)
{
    const std::string path = (m_dir.Path() / "absent.fcs").string();
    EXPECT_THROW(TFCStream(path, m_sink), OpenError);
}

TEST_F(Window, WindowNeverReadsBeyondAFileShrunkMeanwhile)
{
    const std::string path = m_dir.Write("shrink.bin", Pattern(40000));
    TFCStream s(path, m_sink);
    // The stream was opened on 40000 bytes and the file is cut only afterwards, so offset 20000
    // was inside the file at opening and is past its end when read.
    ASSERT_EQ(::truncate(path.c_str(), 100), 0);
    s.SeekTo(20000);
    char got[64];
    EXPECT_EQ(s.ReadBytes(got, 64), 0);
    EXPECT_LE(s.BufLen(), TFCStream::WindowSize);
}

} // namespace
} // namespace vembra
