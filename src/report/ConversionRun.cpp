// The "ASCII" run over the batch: one reader and one report at a time, entry by entry.
#include "report/ConversionRun.h"

#include "fcs/TDataSet.h"
#include "report/FileReport.h"
#include "tools/Errors.h"
#include "tools/Paths.h"

#include <filesystem>
#include <memory>

namespace vembra {

namespace {

/// Ends the run's display however the run ends.
class EndGuard {
public:
    explicit EndGuard(RunWindow& window) : m_window(window) {}
    ~EndGuard() { m_window.End(); }
    EndGuard(const EndGuard&) = delete;
    EndGuard& operator=(const EndGuard&) = delete;

private:
    RunWindow& m_window;
};

/// Creates the output folder with its missing parents, as the command line does; tells why
/// and returns false when it cannot be created, so that no entry is converted into nowhere.
bool MakeOutputFolder(RunWindow& window)
{
    const std::string folder = StripTrailingBackslashes(window.OutputFolder());
    if (folder.empty())
        return true; // the root folder
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error)
        return true;
    window.Tell("Cannot create folder " + folder + ": " + error.message());
    return false;
}

enum class Outcome { Converted, NotConverted, NotFcs };

/// Opens the entry's file; a lock that the program itself holds is told as such.
std::unique_ptr<TFCStream> OpenEntry(const BatchEntry& entry, RunWindow& window, MessageSink& messages)
{
    try {
        return std::make_unique<TFCStream>(entry.path, messages);
    } catch (const FileInUseError&) {
        const std::string holder = window.LockHolder(entry.path);
        if (holder.empty())
            throw;
        throw FileInUseError(CannotOpenMessage(entry.path, holder));
    }
}

/// Converts one entry; its reader and report are closed when it returns.
Outcome ConvertEntry(const BatchEntry& entry, RunWindow& window, MessageSink& messages, char separator, WorkPool* pool)
{
    window.FileStarting(entry.caption);
    const std::unique_ptr<TFCStream> reader = OpenEntry(entry, window, messages);
    TFCStream& stream = *reader;
    if (stream.Failed)
        return Outcome::NotFcs;
    const std::vector<bool> chosen = window.ChooseDataSets(entry.caption, stream.DataSetCount());
    const std::string report = ReportFileName(window.OutputFolder(), entry.caption);
    try {
        WriteReportFile(report, stream, chosen, window.Events(), separator,
                        [&](int q) { window.DataSetStarting(q); }, pool);
    } catch (const WriteError& e) {
        window.Tell(e.what());
        return Outcome::NotConverted;
    } catch (const TruncatedDataError& e) {
        window.Tell(e.what());
        return Outcome::NotConverted;
    }
    return Outcome::Converted;
}

} // namespace

void RunConversion(const std::vector<BatchEntry>& entries, RunWindow& window, MessageSink& messages,
                   char decimalSeparator, WorkPool* pool)
{
    EndGuard end(window);
    window.Begin(static_cast<int>(entries.size()));
    if (!entries.empty() && !MakeOutputFolder(window))
        return;
    for (std::size_t p = 0; p < entries.size(); ++p) {
        const Outcome outcome = ConvertEntry(entries[p], window, messages, decimalSeparator, pool);
        if (outcome == Outcome::NotFcs)
            return;
        if (outcome == Outcome::Converted)
            window.Converted(static_cast<int>(p));
        window.FilesDone(static_cast<int>(p) + 1);
    }
}

} // namespace vembra
