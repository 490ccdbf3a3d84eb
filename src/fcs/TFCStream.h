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
    /// a writer holds the file), ConversionError or FormatError, and TruncatedDataError when
    /// the file ends inside the first data set's header or TEXT segment; a data set without
    /// the signature is told to messages and sets Failed.
    TFCStream(const std::string& path, MessageSink& messages, PositionedRead& reads = SystemRead());

    /// Throws TruncatedDataError with CutShort when the chain ends early: called once the
    /// data sets before it are written, so that they are kept as any truncated data are.
    void ThrowIfCutShort() const;
    /// Number of elements of DataSets.
    int DataSetCount() const { return static_cast<int>(m_dataSets.size()); }

    /// True when a data set lacks the FCS signature: the chain ends before it.
    bool Failed() const { return m_failed; }
    /// The data sets, in file order.
    const std::vector<std::unique_ptr<TDataSet>>& DataSets() const { return m_dataSets; }

    /// Why the chain ends early: a later data set's header or TEXT segment runs past the
    /// file's end (it is not in DataSets); empty when the chain is whole.
    std::string CutShort;
    MessageSink& Messages;

private:
    /// Appends the data set that begins at Position; one without the signature sets Failed.
    void AddDataSet();
    void CollectDataSets();

    bool m_failed = false;
    std::vector<std::unique_ptr<TDataSet>> m_dataSets;
};

} // namespace vembra
