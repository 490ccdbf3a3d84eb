// One data set of a data file: its header, TEXT and the decoding of its values.
#include "fcs/TDataSet.h"

#include "tools/Convert.h"
#include "tools/Errors.h"

#include <algorithm>

namespace vembra {

TDataSet::TDataSet(TFCStream& stream) : Stream(&stream), Offset(stream.Position)
{
    const std::string signature = stream.ReadText(3);
    if (signature != "FCS" && signature != "ACS") {
        stream.Messages.Message("File " + stream.FileName + " does not look like FCS file!");
        stream.Failed = true;
        return;
    }
    Version = stream.ReadNumber(1);
    stream.ReadText(6);
    Header = std::make_unique<THeader>();
    for (int segment = 0; segment < 3; ++segment) {
        const int32_t first = stream.ReadNumber(8);
        const int32_t last = stream.ReadNumber(8);
        Header->AddSegment(first, last);
    }
    stream.SeekTo(Offset + Header->Segments[0].First);
    Text = std::make_unique<TText>(*this, Header->SegmentLength(0));
    m_layouts.reserve(Text->Pars.size());
    for (const TPar& par : Text->Pars)
        m_layouts.push_back(MakeValueLayout(*Text, par, VarLength, BitPacked));
}

int64_t TDataSet::NextData() const
{
    if (!Text)
        return 0;
    const std::string& value = Text->GetValue("$NEXTDATA");
    return TrimBlanks(value).empty() ? 0 : KeywordInteger(value);
}

int64_t TDataSet::DataStart() const
{
    int64_t start = 0;
    if (__builtin_add_overflow(Offset, Header->Segments[1].First, &start))
        return Header->Segments[1].First < 0 ? INT64_MIN : INT64_MAX;
    return start;
}

int64_t TDataSet::BytesAvailable() const
{
    const int64_t start = DataStart();
    if (start >= Stream->FileSize())
        return 0;
    return Stream->FileSize() - std::max<int64_t>(start, 0);
}

double TDataSet::ReadValueSlow(const ValueLayout& layout)
{
    // Near the end of the window or of the file: bytes the file cannot supply stay zero.
    unsigned char stored[8] = {};
    Stream->ReadBlock(stored, layout.bytes);
    return DecodeBytes(layout, stored);
}

double TDataSet::ReadAscii(const ValueLayout& layout)
{
    if (layout.bits <= 0)
        return 0.0;
    // One field buffer reused for every value; never larger than what the file holds.
    const int64_t left = std::max<int64_t>(Stream->FileSize() - std::max<int64_t>(Stream->Position, 0), 0);
    m_asciiField.resize(static_cast<size_t>(std::min(layout.bits, left)));
    const int64_t got = Stream->ReadBytes(m_asciiField.data(), static_cast<int64_t>(m_asciiField.size()));
    Stream->BitIndex = 0;
    if (got < layout.bits)
        return 0.0;
    try {
        return StrToInt(m_asciiField);
    } catch (const ConversionError&) {
        return 0.0;
    }
}

} // namespace vembra
