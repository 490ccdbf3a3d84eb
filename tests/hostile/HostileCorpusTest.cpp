// Every file of the hostile corpus converts within its limits, or fails with a clear message.
#include "hostile/HostileCorpus.h"
#include "fcswrite/SampleFiles.h"
#include "hostile/LimitedRun.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vembra::test {
namespace {

/// One message of the reader or the report, as vembra-ascii prints it after the file's name:
/// a text of its own that does not name the file a second time.
bool IsClearMessage(const std::string& text, const std::string& path)
{
    // rfind with start 0 can match only at the beginning, so these two tests refuse a message that
    // starts with such words but allow them further on.
    return !text.empty() && text.find('\0') == std::string::npos && text.find(path) == std::string::npos &&
           text.rfind("File ", 0) != 0 && text.rfind("Cannot open file", 0) != 0;
}

/// The messages of one run, split at the "vembra-ascii: <path>: " that starts each.
std::vector<std::string> Messages(const std::string& printed, const std::string& path)
{
    const std::string prefix = "vembra-ascii: " + path + ": ";
    std::vector<std::string> messages;
    // The search for the next prefix starts behind the current one, and its place ends the current
    // message. The last message runs to the end of the output. Text before the first prefix is not
    // returned; the caller finds it by adding up lengths.
    for (std::size_t at = printed.find(prefix); at != std::string::npos;) {
        const std::size_t next = printed.find(prefix, at + prefix.size());
        const std::size_t end = next == std::string::npos ? printed.size() : next;
        messages.push_back(printed.substr(at + prefix.size(), end - at - prefix.size()));
        at = next;
    }
    return messages;
}

class HostileCorpus : public ::testing::Test {
protected:
    void ExpectConvertedWithinLimits(const std::vector<HostileFile>& files)
    {
        // A failed ASSERT leaves only the call for that one file, so the rest of the list is still
        // converted.
        for (const HostileFile& file : files)
            ExpectConvertedWithinLimits(file);
    }

    void ExpectConvertedWithinLimits(const HostileFile& file)
    {
        SCOPED_TRACE(file.name);
        // Each file overwrites the one before under the same name, and ConvertLimited empties the
        // output folder, so nothing carries over between runs.
        const std::string path = m_dir.Write("input.fcs", file.bytes);
        Limits limits;
        // The report may grow with the input, 40 bytes for each byte, plus 64 KB that even an
        // empty file may use. A file of 1000 bytes is allowed 105536.
        limits.outputBytes = 40 * static_cast<int64_t>(file.bytes.size()) + 65536;
        const ChildOutcome run = ConvertLimited(path, (m_dir.Path() / "out").string(), limits);
        ASSERT_EQ(run.signal, 0) << "ended by a signal (SIGXCPU: time, SIGXFSZ: report size)\n" << run.messages;
        // This also catches a child that could not be started, whose status stays -1 with no
        // signal, and the separate exit status for leaked memory.
        ASSERT_TRUE(run.status == 0 || run.status == 1) << "exit status " << run.status << "\n" << run.messages;
        // Where the address space is not limited, this comparison is what holds the conversion to
        // its memory.
        EXPECT_LE(run.peakBytes, limits.memoryBytes);
        EXPECT_LE(run.reportBytes, limits.outputBytes);
        const std::vector<std::string> messages = Messages(run.messages, path);
        std::size_t printed = 0;
        for (const std::string& message : messages) {
            // The check has to stop the function, because back() on an empty string is undefined.
            ASSERT_FALSE(message.empty());
            EXPECT_EQ(message.back(), '\n');
            EXPECT_TRUE(IsClearMessage(message.substr(0, message.size() - 1), path)) << message;
            // Each message is counted with the prefix that Messages removed, so the sum equals the
            // whole output only if nothing stood before the first prefix.
            printed += ("vembra-ascii: " + path + ": " + message).size();
        }
        EXPECT_EQ(printed, run.messages.size()) << "text outside the messages:\n" << run.messages;
        // A successful run may print messages too, but a failed one must give at least one.
        if (run.status == 1) {
            EXPECT_FALSE(messages.empty()) << "failed without a word";
        }
    }

    TempDir m_dir;
};

TEST_F(HostileCorpus, TruncatedGeneratedFiles)
{
    for (const auto& [name, bytes] : fcswrite::SampleFiles()) {
        if (name != "two_datasets.lmd" && name != "histograms.fcs")
            continue;
        ExpectConvertedWithinLimits(Truncations(name, bytes, 1024, bytes.size()));
        // A step of 13 cuts inside the header's eight-character fields, for example at 13, 39 and
        // 52, where steps of 1024 would pass over the header and most of a short TEXT.
        ExpectConvertedWithinLimits(Truncations(name + " (header and TEXT)", bytes, 13, 1024));
    }
}

TEST_F(HostileCorpus, TruncatedRealSamples)
{
    const std::filesystem::path dir = SamplesDir();
    if (dir.empty())
        GTEST_SKIP() << "no sample folder";
    for (const char* name : {"fcsparser__CyFlow_Cube8_mixed_8_16_32.fcs", "cytoflow__Partec_QA_PU87.fcs"}) {
        const std::string bytes = TempDir::Read((dir / name).string());
        // An empty sample would yield no truncations, and the test would pass without converting
        // anything.
        ASSERT_FALSE(bytes.empty()) << name;
        ExpectConvertedWithinLimits(Truncations(name, bytes, 1024, bytes.size()));
    }
}

TEST_F(HostileCorpus, RandomBytesAfterAValidHeader)
{
    ExpectConvertedWithinLimits(RandomAfterHeader(40));
}

TEST_F(HostileCorpus, RandomText)
{
    ExpectConvertedWithinLimits(RandomTexts(150));
}

TEST_F(HostileCorpus, HeaderFieldsAtTheirExtremes)
{
    // These are 56 files: 48 with a changed offset field, five with a changed version digit and
    // three with a changed signature.
    ExpectConvertedWithinLimits(HeaderExtremes());
}

TEST_F(HostileCorpus, TinyFilesDemandingHugeWork)
{
    ExpectConvertedWithinLimits(HugeDemands());
}

} // namespace
} // namespace vembra::test
