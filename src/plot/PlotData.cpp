// What the plots of one data set show, read from its DATA segment once.
#include "plot/PlotData.h"

#include "fcs/DataBudget.h"
#include "fcs/TDataSet.h"

namespace vembra {

std::optional<PlotData> ReadPlotData(TDataSet& dataSet, const std::atomic<bool>& cancelled)
{
    const TText& text = *dataSet.Text();
    PlotData data;
    data.mode = text.Mode();
    data.axes = AxesOf(text);
    data.declaredEvents = text.TotalEvents();
    // The readers below start from the current position, so the seek has to come before them.
    dataSet.SeekData();
    switch (data.mode) {
    case 'L':
        CheckListWidthless(dataSet);
        // Once cancelled, the bins are incomplete, so the whole result is dropped.
        if (!BinEvents(dataSet, data.axes, data.declaredEvents, cancelled, data.events))
            return std::nullopt;
        // With 10000 events declared and 8000 binned, whole becomes false.
        data.whole = data.events.events >= data.declaredEvents;
        break;
    case 'U': {
        int64_t read = 0;
        data.whole = ReadHistograms(dataSet, data.histograms, read);
        break;
    }
    case 'C':
        // With fewer than two parameters the matrix stays empty and whole keeps its initial true.
        if (dataSet.ParCount() >= 2) {
            data.matrix = ReadCorrelationMatrix(dataSet);
            data.whole = data.matrix.whole;
        }
        break;
    // Other modes still return the axes and the declared count, without data.
    default:
        break;
    }
    return data;
}

} // namespace vembra
