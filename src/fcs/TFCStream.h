// One opened FCS data file: its read window and the chain of its data sets.
#pragma once

#include "fcs/MessageSink.h"
#include "fcs/TDataSet.h"
#include "fcs/WindowedFile.h"

#include <memory>
#include <string>
#include <vector>

namespace vembra {

/// A data file read through its window (WindowedFile) and the data sets it holds, in file
/// order. The constructor collects the chain of data sets.
class TFCStream : public WindowedFile {
public:
    /// Opens path and reads every data set's header and TEXT segment, fetching bytes through
    /// reads. Throws OpenError "Cannot open file %s: " and the reason (FileInUseError when
    /// a writer holds the file), ConversionError or FormatError; a data set without
    /// the signature is told to messages and sets Failed.
    TFCStream(const std::string& path, MessageSink& messages, PositionedRead& reads = SystemRead());

    /// Number of elements of DataSets.
    int DataSetCount() const { return static_cast<int>(DataSets.size()); }

    bool Failed = false;
    std::vector<std::unique_ptr<TDataSet>> DataSets;
    MessageSink& Messages;

private:
    /// Appends the data set that begins at Position; one without the signature sets Failed.
    void AddDataSet();
    void CollectDataSets();
};

} // namespace vembra
