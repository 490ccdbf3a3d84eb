// One opened FCS data file: its read window and the chain of its data sets.
#include "fcs/TFCStream.h"

#include "tools/Errors.h"
#include "tools/Saturating.h"

namespace vembra {

TFCStream::TFCStream(const std::string& path, MessageSink& messages, PositionedRead& reads)
    : WindowedFile(path, reads), Messages(messages)
{
    CollectDataSets();
}

void TFCStream::AddDataSet()
{
    auto added = std::make_unique<TDataSet>(*this, DataSetCount() + 1);
    if (!added->CutShort().empty()) {
        // Nothing of a file cut inside its first header or TEXT can be converted; a later
        // data set cut so ends the chain, and the conversion fails after the earlier ones.
        if (m_dataSets.empty())
            throw TruncatedDataError(added->CutShort());
        CutShort = added->CutShort();
        return;
    }
    m_dataSets.push_back(std::move(added));
    const TDataSet& dataSet = *m_dataSets.back();
    if (!dataSet.Header()) {
        Messages.Message("File " + FileName + " does not look like FCS file!");
        m_failed = true;
    } else if (dataSet.EventsFromDataLength()) {
        Messages.Message(DataSetInMessage(dataSet) + " has no \"$TOT\": its DATA segment of " +
                         std::to_string(dataSet.Header()->SegmentLength(1)) + " bytes holds " +
                         std::to_string(dataSet.TotalEvents()) + " events");
    }
}

void TFCStream::ThrowIfCutShort() const
{
    if (!CutShort.empty())
        throw TruncatedDataError(CutShort);
}

void TFCStream::CollectDataSets()
{
    AddDataSet();
    while (!m_failed && CutShort.empty()) {
        TDataSet& last = *m_dataSets.back();
        const int64_t next = last.NextData();
        if (next < 1)
            break;
        // Saturate: an offset beyond any file fails its signature check like any other.
        SeekTo(SaturatingAdd(last.Offset(), next));
        last.EndAt(Position());
        AddDataSet();
    }
}

} // namespace vembra
