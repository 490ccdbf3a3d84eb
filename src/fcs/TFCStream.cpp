// One opened FCS data file: its read window and the chain of its data sets.
#include "fcs/TFCStream.h"

#include "tools/Saturating.h"

namespace vembra {

TFCStream::TFCStream(const std::string& path, MessageSink& messages, PositionedRead& reads)
    : WindowedFile(path, reads), Messages(messages)
{
    CollectDataSets();
}

void TFCStream::AddDataSet()
{
    DataSets.push_back(std::make_unique<TDataSet>(*this, DataSetCount() + 1));
    if (!DataSets.back()->Header()) {
        Messages.Message("File " + FileName + " does not look like FCS file!");
        Failed = true;
    }
}

void TFCStream::CollectDataSets()
{
    AddDataSet();
    while (!Failed) {
        TDataSet& last = *DataSets.back();
        const int64_t next = last.NextData();
        if (next < 1)
            break;
        // Saturate: an offset beyond any file fails its signature check like any other.
        Position = SaturatingAdd(last.Offset(), next);
        last.EndAt(Position);
        AddDataSet();
    }
}

} // namespace vembra
