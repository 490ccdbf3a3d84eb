// Fuzz target: a data file of arbitrary bytes, opened and reported data set by data set.
#include "FuzzSupport.h"

#include "fcs/TDataSet.h"
#include "fcs/TFCStream.h"
#include "report/text/DataSetReport.h"
#include "tools/Errors.h"

namespace {

using namespace vembra;

/// A gauge that checks the list body counts its events one by one up to the maximum.
class CheckingGauge : public EventGauge {
public:
    void SetMaximum(int64_t maximum) override
    {
        m_maximum = maximum;
        m_position = 0;
    }
    void SetPosition(int64_t position) override
    {
        fuzz::Require(position == m_position + 1 && position <= m_maximum, "event positions count up to the maximum");
        m_position = position;
    }

private:
    int64_t m_maximum = 0;
    int64_t m_position = 0;
};

/// The report of every data set, each on its own so that one failing data set does not
/// hide the others; returns the bytes written.
std::size_t ReportEveryDataSet(TFCStream& stream)
{
    DiscardOutput out;
    CheckingGauge gauge;
    for (const auto& dataSet : stream.DataSets()) {
        if (!dataSet->Text())
            break;
        try {
            WriteDataSetReport(out, *dataSet, gauge, '.');
        } catch (const VembraError&) {
            // Truncated data or a refused data set: the next one is still worth a try.
        }
        out.EndLine();
    }
    return out.Total();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = fuzz::InputFile(fuzz::AsText(data, size));
    SilentSink messages;
    try {
        TFCStream stream(path, messages);
        const std::size_t written = ReportEveryDataSet(stream);
        // Reports stay in proportion to their file, whatever the file declares.
        fuzz::Require(written <= 40 * size + 65536 + 2 * stream.DataSets().size(),
                      "report size in proportion to the file");
    } catch (const VembraError&) {
        // Refused files are the expected outcome of most inputs.
    }
    return 0;
}
