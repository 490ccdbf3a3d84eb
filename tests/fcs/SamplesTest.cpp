// Every real-instrument sample opens, matches its manifest and decodes within its DATA segment.
#include "fcs/TDataSet.h"
#include "fcs/TFCStream.h"
#include "support/TempFiles.h"
#include "tools/Convert.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace vembra {
namespace {

/// One row of MANIFEST.tsv.
struct ManifestRow {
    // The counts stay text here and go through KeywordInteger when they are compared.
    std::string file, dataType, mode, par, tot;
    int dataSets = 0;
};

// A missing manifest gives an empty list, which the test then refuses.
std::vector<ManifestRow> ReadManifest(const std::filesystem::path& dir)
{
    std::ifstream in(dir / "MANIFEST.tsv");
    std::vector<ManifestRow> rows;
    std::string line;
    std::getline(in, line); // column names
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::stringstream cellsIn(line);
        for (std::string cell; std::getline(cellsIn, cell, '\t');)
            cells.push_back(cell);
        // The highest cell used is number 10, so a row needs eleven. A trailing empty cell is not
        // counted, because getline yields nothing after the last tab.
        if (cells.size() < 11)
            continue;
        rows.push_back({cells[0], cells[5], cells[6], cells[8], cells[9], std::stoi(cells[10])});
    }
    return rows;
}

/// Files whose DATA segment and file disagree, so that the declared values run past the
/// end of the file.
const std::set<std::string> DataDisagreesWithFile = {
    "npmfcs__AriaFile1_truncated.fcs", // a copy cut short
};

TEST(Samples, OpenMatchTheManifestAndDecodeInsideTheirData)
{
    const std::filesystem::path dir = test::SamplesDir();
    if (dir.empty())
        GTEST_SKIP() << "no sample folder";
    const std::vector<ManifestRow> rows = ReadManifest(dir);
    ASSERT_FALSE(rows.empty());
    for (const ManifestRow& row : rows) {
        SCOPED_TRACE(row.file);
        test::RecordingSink sink;
        std::unique_ptr<TFCStream> stream;
        // The stream is declared outside because the macro runs its statement in a block of its
        // own.
        ASSERT_NO_THROW(stream = std::make_unique<TFCStream>((dir / row.file).string(), sink));
        EXPECT_FALSE(stream->Failed());
        EXPECT_TRUE(sink.messages.empty());
        ASSERT_EQ(stream->DataSetCount(), row.dataSets);
        const TText& first = *stream->DataSets()[0]->Text();
        EXPECT_EQ(std::string(1, first.DataType()), row.dataType);
        EXPECT_EQ(std::string(1, first.Mode()), row.mode);
        EXPECT_EQ(first.ParCount(), KeywordInteger(row.par));
        EXPECT_EQ(first.TotalEvents(), KeywordInteger(row.tot));

        for (const auto& ds : stream->DataSets()) {
            // Only list mode stores events one by one, so other data sets are not decoded.
            if (ds->Text()->Mode() != 'L')
                continue;
            // Bits that one event takes as stored, which can differ from the declared widths.
            int64_t eventBits = 0;
            for (int i = 0; i < ds->ParCount(); ++i)
                eventBits += ds->Layout(i).StorageBits();
            ds->SeekData();
            // Taken after the seek and before the first read, as the base for both measurements
            // below.
            const int64_t start = stream->Position();
            for (int64_t e = 0; e < ds->TotalEvents(); ++e)
                for (int i = 0; i < ds->ParCount(); ++i)
                    ds->ReadValue(i);
            const bool disagrees = DataDisagreesWithFile.count(row.file) > 0;
            // Packed values can stop inside a byte, so the bits already used of the current byte
            // are added.
            const int64_t consumedBits = (stream->Position() - start) * 8 + stream->BitIndex();
            if (!disagrees) {
                EXPECT_EQ(consumedBits, ds->TotalEvents() * eventBits);
            }
            // Rounds up to whole bytes: 30 bits give (30 + 7) / 8 = 4.
            const int64_t declaredEnd = start + (ds->TotalEvents() * eventBits + 7) / 8;
            // Last is inclusive and counts from the data set's start, hence the offset and the 1.
            const int64_t segmentEnd = ds->Offset() + ds->Header()->Segments[1].Last + 1;
            // The check works both ways: an ordinary sample must fit in its segment and file, and
            // a listed one must not, so a needless entry in the list fails too.
            EXPECT_EQ(declaredEnd <= std::min(segmentEnd, stream->FileSize()), !disagrees);
        }
    }
}

} // namespace
} // namespace vembra
