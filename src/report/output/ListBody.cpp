// The list-mode body of a report: the parameter table and one line per event.
#include "report/output/ListBody.h"

#include "fcs/DataBudget.h"
#include "fcs/TDataSet.h"
#include "report/output/EventLines.h"
#include "report/output/EventPipeline.h"
#include "report/output/ReportText.h"
#include "report/output/WorkPool.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace vembra {

namespace {

void TableLines(ReportOutput& out, const std::vector<TPar>& pars, char separator)
{
    for (std::size_t n = 1; n <= pars.size(); ++n) {
        out.Write("Par");
        PutInteger(out, static_cast<int64_t>(n));
        out.Write(" ");
    }
    out.EndLine();
    for (const TPar& par : pars) {
        out.Write("\"");
        out.Write(par.Name);
        out.Write("\" ");
    }
    out.EndLine();
    for (const TPar& par : pars) {
        PutInteger(out, par.Resolution);
        out.Write(" ");
    }
    out.Write("Resolution\r\n");
    const std::pair<double TPar::*, const char*> realLines[] = {
        {&TPar::Decades, "Decades"}, {&TPar::Intersection, "Intersection"}, {&TPar::Gain, "Gain"}};
    for (const auto& [field, word] : realLines) {
        for (const TPar& par : pars) {
            PutReal(out, par.*field, separator);
            out.Write(" ");
        }
        out.Write(word);
        out.EndLine();
    }
    out.EndLine();
}

/// Writes the lines of n events decoded into values, formatted straight into the output:
/// as many at a time as the output's buffer holds at their longest, so that a line costs
/// no call of its own.
void WriteLines(ReportOutput& out, const double* values, int64_t n, int parCount, const EventLineStyle& style)
{
    const int64_t bound = EventLineBound(parCount);
    if (const int64_t perRoom = static_cast<int64_t>(out.Capacity()) / bound; perRoom > 0) {
        for (int64_t e = 0; e < n;) {
            const int64_t k = std::min(perRoom, n - e);
            out.Commit(FormatEventLines(out.Room(static_cast<std::size_t>(k * bound)), values, k, parCount, style));
            values += k * parCount;
            e += k;
        }
        return;
    }
    for (int64_t e = 0; e < n; ++e, values += parCount) {
        for (int i = 0; i < parCount; ++i) {
            if (i > 0)
                out.Write(std::string_view(&style.fieldSeparator, 1));
            PutReal(out, values[i], style.decimalSeparator);
        }
        out.Write(style.lineFeedOnly ? "\n" : "\r\n");
    }
}

/// The event lines on the calling thread alone; returns how many were written: fewer than
/// events when the file shrinks while it is read.
int64_t WriteEvents(ReportOutput& out, TDataSet& dataSet, int64_t events, int64_t blockEvents, EventGauge& gauge,
                    const EventLineStyle& style)
{
    const int parCount = dataSet.ParCount();
    std::vector<double> values(static_cast<std::size_t>(std::min(blockEvents, events) * parCount));
    for (int64_t done = 0; done < events;) {
        const int64_t n = std::min(blockEvents, events - done);
        dataSet.ReadEvents(values.data(), n);
        const int64_t whole = std::clamp<int64_t>(dataSet.EventsWithinFile(events) - done, 0, n);
        if (style.transform)
            style.transform->Apply(values.data(), whole);
        WriteLines(out, values.data(), whole, parCount, style);
        for (int64_t e = 1; e <= whole; ++e)
            gauge.SetPosition(done + e);
        done += whole;
        if (whole < n)
            return done;
    }
    return events;
}

} // namespace

void WriteListBody(ReportOutput& out, TDataSet& dataSet, EventGauge& gauge, char separator, WorkPool* pool)
{
    TableLines(out, dataSet.Text()->Pars(), separator);
    EventLineStyle style;
    style.decimalSeparator = separator;
    style.smallWholeNumbers = dataSet.ParCount() > 0;
    for (int k = 0; k < dataSet.ParCount(); ++k)
        style.smallWholeNumbers =
            style.smallWholeNumbers && dataSet.Layout(k).kind == ValueKind::Unsigned && dataSet.Layout(k).bytes <= 2;
    WriteEventLines(out, dataSet, gauge, style, pool);
}

void WriteEventLines(ReportOutput& out, TDataSet& dataSet, EventGauge& gauge, const EventLineStyle& style,
                     WorkPool* pool)
{
    CheckEventCount(dataSet);
    const int64_t declared = dataSet.TotalEvents();
    const int parCount = dataSet.ParCount();
    gauge.SetMaximum(declared);
    const int64_t events = dataSet.EventsWithinFile(declared);
    const int64_t blockEvents = BlockEvents(parCount);
    // Blocks go to the pool only when some of its threads wait for work: when every thread
    // converts a file of its own, each formats its own events fastest straight into its output.
    const bool parallel = pool && pool->Threads() > 1 && events > blockEvents && !pool->AllBusy();
    std::optional<int64_t> written;
    if (parallel)
        written = WriteEventsPipelined(out, dataSet, events, blockEvents, gauge, style, *pool);
    if (!written) // one thread, or the pipeline's thread or blocks refused
        written = WriteEvents(out, dataSet, events, blockEvents, gauge, style);
    if (*written < declared)
        ThrowTruncated(dataSet, *written, declared, "events");
}

} // namespace vembra
