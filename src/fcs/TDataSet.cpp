// One data set of a data file: its header, TEXT and the decoding of its values.
#include "fcs/TDataSet.h"

#include "tools/Convert.h"
#include "tools/Errors.h"
#include "tools/Saturating.h"

#include <algorithm>

namespace vembra {

namespace {

/// The fast path every layout shares (with one mask), or None.
FastPath UniformFastPath(const std::vector<ValueLayout>& layouts)
{
    if (layouts.empty())
        return FastPath::None;
    for (const ValueLayout& layout : layouts)
        if (layout.fast != layouts[0].fast || layout.mask != layouts[0].mask)
            return FastPath::None;
    return layouts[0].fast;
}

/// Decodes count values of type T stored back to back.
template <typename T, bool Big>
void DecodeRun(const unsigned char* stored, std::size_t count, double* out, uint64_t mask)
{
    for (std::size_t k = 0; k < count; ++k, stored += sizeof(T)) {
        const T v = detail::LoadAs<T, Big>(stored);
        if constexpr (std::is_integral_v<T>)
            out[k] = static_cast<double>(v & mask);
        else
            out[k] = static_cast<double>(v);
    }
}

void DecodeRun(FastPath path, const unsigned char* stored, std::size_t count, double* out, uint64_t mask)
{
    switch (path) {
    case FastPath::Float32Little:
        return DecodeRun<float, false>(stored, count, out, mask);
    case FastPath::Float32Big:
        return DecodeRun<float, true>(stored, count, out, mask);
    case FastPath::Float64Little:
        return DecodeRun<double, false>(stored, count, out, mask);
    case FastPath::Float64Big:
        return DecodeRun<double, true>(stored, count, out, mask);
    case FastPath::Unsigned8:
        return DecodeRun<uint8_t, false>(stored, count, out, mask);
    case FastPath::Unsigned16Little:
        return DecodeRun<uint16_t, false>(stored, count, out, mask);
    case FastPath::Unsigned16Big:
        return DecodeRun<uint16_t, true>(stored, count, out, mask);
    case FastPath::Unsigned32Little:
        return DecodeRun<uint32_t, false>(stored, count, out, mask);
    case FastPath::Unsigned32Big:
        return DecodeRun<uint32_t, true>(stored, count, out, mask);
    case FastPath::None:
        break;
    }
}

/// Whether byte c separates variable-width ASCII values: blank, tab, comma, CR or LF.
bool IsValueSeparator(int c)
{
    return c == ' ' || c == '\t' || c == ',' || c == '\r' || c == '\n';
}

/// The longest field read as a number: no real value needs more characters, and the
/// bound keeps a hostile field from growing without end.
constexpr std::size_t MaxDelimitedField = 64;

} // namespace

TDataSet::TDataSet(WindowedFile& stream, int number)
    : m_stream(&stream), m_number(number), m_offset(stream.Position()), m_end(stream.FileSize())
{
    const std::string signature = stream.ReadText(3);
    if (signature != "FCS" && signature != "ACS")
        return;
    if (SaturatingAdd(m_offset, HeaderLength) > stream.FileSize()) {
        m_cutShort = m_number == 1 ? "File " + stream.FileName + " is " + std::to_string(stream.FileSize()) +
                                         " bytes, shorter than an FCS header"
                                   : EndsBeyondTheFile("header", SaturatingAdd(m_offset, HeaderLength - 1));
        return;
    }
    m_version = stream.ReadNumber(1);
    stream.ReadText(6);
    m_header = std::make_unique<THeader>();
    for (int segment = 0; segment < 3; ++segment) {
        const int32_t first = stream.ReadNumber(8);
        const int32_t last = stream.ReadNumber(8);
        m_header->AddSegment(first, last);
    }
    // A TEXT segment the file does not hold in full gives no keywords to trust: parameter
    // names, counts and offsets would come from whatever part of it is there.
    const TSegment& textSegment = m_header->Segments[0];
    const int64_t textEnd = SaturatingAdd(m_offset, textSegment.Last);
    if (textSegment.Last >= textSegment.First && textEnd >= stream.FileSize()) {
        m_cutShort = EndsBeyondTheFile("TEXT segment", textEnd);
        m_header.reset();
        return;
    }
    std::string segment =
        stream.ReadTextSegment(m_offset + m_header->Segments[0].First, m_header->SegmentLength(0), m_number);
    const TextSource source{stream.FileName, m_number};
    m_text = std::make_unique<TText>(std::move(segment), *m_header, source);
    m_header->Segments[1] = m_text->DataSegment();
    m_varLength = m_text->VarLength();
    m_bitPacked = m_text->BitPacked();
    m_layouts.reserve(m_text->Pars().size());
    for (const TPar& par : m_text->Pars())
        m_layouts.push_back(MakeValueLayout(*m_text, par, m_varLength, m_bitPacked));
    m_uniform = UniformFastPath(m_layouts);
    for (const ValueLayout& layout : m_layouts) {
        m_eventBits = SaturatingAdd(m_eventBits, layout.StorageBits());
        m_widthless += layout.StorageBits() <= 0 ? 1 : 0;
    }
    const int64_t dataLength = m_header->SegmentLength(1);
    const int64_t segmentEnd = dataLength > 0 ? SaturatingAdd(DataStart(), dataLength) : m_end;
    m_delimitedEnd = std::min(segmentEnd, m_end);
    // "$TOT" is optional in FCS 2.0: values of fixed width tell the count by themselves.
    if (m_text->Mode() == 'L' && m_text->FindKeyword("$TOT") < 0 && !m_varLength && m_widthless == 0 &&
        m_eventBits > 0 && dataLength > 0)
        m_eventsFromData = SaturatingMultiply(dataLength, 8) / m_eventBits;
}

void TDataSet::CheckConvertible() const
{
    if (m_text->FindKeyword("$PAR") < 0)
        throw FormatError(DataSetInMessage(*this) + " has no \"$PAR\" keyword");
}

int64_t TDataSet::ListUnbacked() const
{
    const int64_t events = EventsWithinFile(std::max<int64_t>(TotalEvents(), 0));
    return ParCount() == 0 ? events : SaturatingMultiply(events, m_widthless);
}

int64_t TDataSet::NextData() const
{
    if (!m_text)
        return 0;
    const std::string_view value = m_text->GetValue("$NEXTDATA");
    return TrimBlanks(value).empty() ? 0 : KeywordInteger(value);
}

int64_t TDataSet::DataStart() const
{
    return SaturatingAdd(m_offset, m_header->Segments[1].First);
}

int64_t TDataSet::BytesAvailable() const
{
    // Values end where the next data set begins: reading on into it would let every data
    // set of a chain report the same bytes again. Data said to lie before the data set
    // count from its first byte, for the same reason.
    const int64_t start = std::max({DataStart(), m_offset, int64_t{0}});
    return std::max<int64_t>(std::min(m_end, m_stream->FileSize()) - start, 0);
}

int64_t TDataSet::Extent() const
{
    return std::max<int64_t>(std::min(m_end, m_stream->FileSize()) - std::max<int64_t>(m_offset, 0), 0);
}

void TDataSet::ReadEvents(double* values, int64_t events)
{
    const int parCount = ParCount();
    const int64_t total = events * parCount;
    if (m_uniform == FastPath::None) {
        for (int64_t v = 0; v < total; ++v)
            *values++ = ReadValue(static_cast<int>(v % parCount));
        return;
    }
    // Every parameter is stored alike: decode whole runs of the window at once.
    const int width = m_layouts[0].bytes;
    for (int64_t left = total; left > 0;) {
        const unsigned char* run = m_stream->TakeBytes(width);
        if (!run) { // a value across the window's edge, or past the end of the file
            *values++ = ReadValue(0);
            --left;
            continue;
        }
        const int64_t more = m_stream->SkipWithinWindow(width, left - 1);
        DecodeRun(m_uniform, run, static_cast<std::size_t>(more + 1), values, m_layouts[0].mask);
        values += more + 1;
        left -= more + 1;
    }
}

double TDataSet::ReadValueSlow(const ValueLayout& layout)
{
    // Near the end of the window or of the file: bytes the file cannot supply stay zero.
    unsigned char stored[8] = {};
    m_stream->ReadBlock(stored, layout.bytes);
    return DecodeBytes(layout, stored);
}

double TDataSet::ReadAscii(const ValueLayout& layout)
{
    if (layout.bits <= 0)
        return 0.0;
    // One field buffer reused for every value; never larger than what the file holds.
    const int64_t left = std::max<int64_t>(m_stream->FileSize() - std::max<int64_t>(m_stream->Position(), 0), 0);
    m_asciiField.resize(static_cast<size_t>(std::min(layout.bits, left)));
    const int64_t got = m_stream->ReadBlock(m_asciiField.data(), static_cast<int64_t>(m_asciiField.size()));
    if (got < layout.bits)
        return 0.0;
    try {
        return StrToInt(m_asciiField);
    } catch (const ConversionError&) {
        return 0.0;
    }
}

int TDataSet::NextDataByte()
{
    if (m_stream->Position() >= m_delimitedEnd)
        return -1;
    const unsigned char* p = m_stream->TakeBytes(1);
    return p ? *p : -1;
}

double TDataSet::ReadDelimited()
{
    int c = NextDataByte();
    while (IsValueSeparator(c))
        c = NextDataByte();
    m_asciiField.clear();
    for (; c >= 0 && !IsValueSeparator(c); c = NextDataByte()) {
        if (m_asciiField.size() == MaxDelimitedField)
            ThrowDelimited("a field of more than " + std::to_string(MaxDelimitedField) + " characters is not a number");
        m_asciiField += static_cast<char>(c);
    }
    if (m_asciiField.empty()) {
        m_valuesRanOut = true;
        return 0.0;
    }
    const std::optional<double> value = ParseFloat(m_asciiField, '.');
    if (!value)
        ThrowDelimited(Quoted(m_asciiField) + " is not a number");
    ++m_delimitedRead;
    return *value;
}

void TDataSet::ThrowDelimited(const std::string& what) const
{
    // List-mode values are placed by event; the values of histograms by their count.
    const int64_t parCount = std::max<int64_t>(ParCount(), 1);
    const std::string place = m_text->Mode() == 'L' ? "event " + std::to_string(m_delimitedRead / parCount + 1)
                                                    : "value " + std::to_string(m_delimitedRead + 1);
    throw FormatError(DataSetInMessage(*this) + ", " + place + ": " + what);
}

std::string TDataSet::EndsBeyondTheFile(const char* part, int64_t lastByte) const
{
    return DataSetInMessage(*this) + ": its " + part + " ends at byte " + std::to_string(lastByte) +
           ", beyond the file's end (" + std::to_string(m_stream->FileSize()) + " bytes)";
}

std::string DataSetInMessage(const TDataSet& dataSet)
{
    return "File " + dataSet.Stream()->FileName + ": data set " + std::to_string(dataSet.Number());
}

} // namespace vembra
