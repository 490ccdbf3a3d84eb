// Running vembra-ascii over its files.
#include "cli/Run.h"

#include "cli/Converter.h"
#include "cli/Progress.h"
#include "report/WorkPool.h"
#include "tools/Convert.h"
#include "tools/Descriptors.h"
#include "tools/Folders.h"
#include "tools/SameFiles.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <map>
#include <thread>
#include <unistd.h>

namespace vembra::cli {

namespace {

/// Tells the reader's messages of one file, prefixed with the program and file names.
class FileMessages : public MessageSink {
public:
    FileMessages(Progress& progress, const std::string& file) : m_progress(progress), m_file(file) {}
    void Message(const std::string& text) override { m_progress.Print("vembra-ascii: " + m_file + ": " + text); }

private:
    Progress& m_progress;
    const std::string& m_file;
};

/// Two inputs that would write the same report: a usage error naming both.
bool ReportsCollide(const Options& options)
{
    std::map<std::string, const std::string*> owners;
    for (const std::string& file : options.files) {
        const std::string report = std::filesystem::path(ReportPathFor(file, options)).lexically_normal().string();
        const auto [at, fresh] = owners.emplace(report, &file);
        if (!fresh) {
            std::fprintf(stderr, "vembra-ascii: %s and %s would both write %s\n", at->second->c_str(), file.c_str(),
                         report.c_str());
            return true;
        }
    }
    return false;
}

bool CreateOutputFolder(const std::string& folder)
{
    const std::string reason = CreateFolderWithParents(folder);
    if (reason.empty())
        return true;
    std::fprintf(stderr, "vembra-ascii: cannot create folder %s: %s\n", folder.c_str(), reason.c_str());
    return false;
}

/// Converts one file; tells its failure and returns false.
bool ConvertTold(const std::string& file, const Options& options, char separator, Progress& progress, int slot,
                 WorkPool& pool)
{
    FileMessages messages(progress, file);
    try {
        if (options.keywords)
            PrintKeywords(file, messages, options.files.size() > 1);
        else
            ConvertFile(file, options, separator, progress.Gauge(slot), messages, pool);
        return true;
    } catch (const NotFcsError&) {
        return false; // the reader has told it
    } catch (const std::exception& e) {
        messages.Message(e.what());
        return false;
    }
}

/// Workers asked for (one per core by default), no more than the open-file limit allows.
int Jobs(const Options& options)
{
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return CapWorkersToOpenFileLimit(options.jobs > 0 ? options.jobs : cores);
}

/// The files as the run's tasks take them, by index: the names of one file (hard or
/// symbolic links) form one task and are converted one after the other, since the reader
/// locks its file and at once they would fail on each other's lock. Keyword listings keep
/// the command line's order, one file per task.
std::vector<std::vector<std::size_t>> Tasks(const Options& options)
{
    if (!options.keywords)
        return GroupSameFiles(options.files);
    std::vector<std::vector<std::size_t>> tasks;
    for (std::size_t i = 0; i < options.files.size(); ++i)
        tasks.push_back({i});
    return tasks;
}

} // namespace

int Run(const Options& options)
{
    if (!options.keywords && !options.toStdout) {
        if (ReportsCollide(options))
            return 2;
        if (!CreateOutputFolder(options.outputFolder))
            return 1;
    }
    const char separator = options.decimalSeparator.value_or(LocaleDecimalSeparator());
    const int jobs = Jobs(options);
    const bool draw = !options.quiet && !options.keywords && ::isatty(STDERR_FILENO);
    Progress progress(static_cast<int>(options.files.size()), jobs, draw);
    std::atomic<bool> anyFailed{false};
    // Files run as tasks on the pool's threads; their event lines are formatted on the same
    // threads, so that one large file and many small files alike keep every thread busy.
    // Keyword listings go to standard output one file after the other.
    WorkPool pool(options.keywords ? 1 : jobs);
    for (const std::vector<std::size_t>& task : Tasks(options))
        pool.Submit([&, task] {
            const int slot = WorkPool::WorkerIndex();
            for (const std::size_t i : task) {
                if (!ConvertTold(options.files[i], options, separator, progress, slot, pool))
                    anyFailed = true;
                progress.FileDone(slot);
            }
        });
    try {
        pool.WaitIdle();
    } catch (const std::exception& e) {
        // Only a failure in telling another failure gets here (out of memory): the run failed.
        std::fprintf(stderr, "vembra-ascii: %s\n", e.what());
        return 1;
    }
    return anyFailed ? 1 : 0;
}

} // namespace vembra::cli
