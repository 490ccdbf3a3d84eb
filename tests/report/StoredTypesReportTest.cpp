// Reports of FCS 3.x stored forms byte for byte: mixed binary types, variable-width ASCII.
#include "fcs/TDataSet.h"
#include "fcs/TFCStream.h"
#include "fcswrite/FcsWriter.h"
#include "report/output/WorkPool.h"
#include "report/text/DataSetReport.h"
#include "support/OpenedFile.h"
#include "support/RawFcs.h"
#include "tools/Errors.h"

#include <gtest/gtest.h>

namespace vembra {
namespace {

using fcswrite::Parameter;

/// A gauge that is not looked at.
class QuietGauge : public EventGauge {
public:
    void SetMaximum(int64_t) override {}
    void SetPosition(int64_t) override {}
};

/// What a report wrote, and the message of the error that ended it ("File F" for the file).
struct Outcome {
    std::string text;
    std::string error;
    // Compares text and error together, so one expectation shows that two runs wrote the same
    // bytes and ended the same way.
    bool operator==(const Outcome&) const = default;
};

class StoredTypes : public test::OpenedFile {
protected:
    // Without a pool the writer gets a null pointer, which selects the run on the calling thread
    // alone. An error is not caught here and fails the test.
    std::string ReportOf(const fcswrite::DataSetPlan& plan, WorkPool* pool = nullptr)
    {
        TFCStream& s = Open(fcswrite::BuildFile({plan}));
        StringOutput out(64);
        WriteDataSetReport(out, *s.DataSets().at(0), m_gauge, '.', pool);
        return out.Text();
    }
    /// The report of the first data set of bytes, written up to its end or its error.
    Outcome OutcomeOf(const std::string& bytes, WorkPool* pool = nullptr)
    {
        // Opened outside the try block: only an error raised while the report is written becomes
        // part of the outcome.
        TFCStream& s = Open(bytes);
        StringOutput out(64);
        Outcome outcome;
        try {
            WriteDataSetReport(out, *s.DataSets().at(0), m_gauge, '.', pool);
        } catch (const VembraError& e) {
            outcome.error = e.what();
            // Replaces "File " (5 characters) and the file's name, so that expected messages need
            // not know the name. This relies on the message beginning with exactly these; any
            // other beginning would be overwritten just the same.
            outcome.error.replace(0, 5 + s.FileName.size(), "File F");
        }
        // Taken after the catch, so the lines written before an error are kept and can be
        // compared.
        outcome.text = out.Text();
        return outcome;
    }
    QuietGauge m_gauge;
};

// The second event's FS is stored as 1025 and reads 1, since 1025 masked with 1023 leaves 1. FL1's
// 0.1 shows the float32 nearest to it at 15 significant digits, and Time's 4294967295 is the
// largest 32-bit value, which a signed reading would turn negative.
const char* const MixedReport = "SAMPLE \"\"\r\nCYTOMETER \"\"\r\nINSTITUTE \"\"\r\nDATE \"\"\r\nOPERATOR \"\"\r\n"
                                "EVENTS \"2\"\r\n"
                                "\r\n"
                                "Par1 Par2 Par3 Par4 \r\n"
                                "\"FS\" \"FL1\" \"FL2\" \"Time\" \r\n"
                                "1024 0 0 0 Resolution\r\n"
                                "0 0 0 0 Decades\r\n"
                                "0 0 0 0 Intersection\r\n"
                                "1 1 1 1 Gain\r\n"
                                "\r\n"
                                "1000 0.100000001490116 -12.25 4294967295\r\n"
                                "1 2.5 1E-7 7\r\n";

TEST_F(StoredTypes, IntegersAndFloatsInOneEventInEitherByteOrder)
{
    // FS is a 16-bit integer masked to its 1024 channels, FL1 a float, FL2 a double, Time a
    // 32-bit integer: whatever "$DATATYPE" says, each parameter's own type decides.
    struct Case {
        std::string dataType;
        // Each parameter's own type, empty where it falls back on dataType. The empty entries
        // stand only where dataType is already the right type, so the rows all describe the same
        // layout and must give the same report.
        std::string own[4];
    } cases[] = {
        {"I", {"", "F", "D", ""}},
        {"I", {"I", "F", "D", "I"}},
        {"F", {"I", "", "D", "I"}},
        {"D", {"I", "F", "", "I"}},
    };
    for (const Case& c : cases)
        for (const std::string order : {"1,2,3,4", "4,3,2,1"}) {
            SCOPED_TRACE(c.dataType + " " + order);
            // The widths differ within the event, 16 + 32 + 64 + 32 bits or 18 bytes, so a wrong
            // type or width for one parameter would also shift those after it.
            const std::vector<Parameter> pars = {{"FS", 16, "1024", "0,0", "", c.own[0]},
                                                 {"FL1", 32, "0", "0,0", "", c.own[1]},
                                                 {"FL2", 64, "0", "0,0", "", c.own[2]},
                                                 {"Time", 32, "0", "0,0", "", c.own[3]}};
            EXPECT_EQ(ReportOf(fcswrite::ListModeDataSet(c.dataType, order, pars,
                                                         {{1000, 0.1, -12.25, 4294967295.0}, {1025, 2.5, 1e-7, 7}})),
                      MixedReport);
        }
}

const char* const VariableReport = "SAMPLE \"\"\r\nCYTOMETER \"\"\r\nINSTITUTE \"\"\r\nDATE \"\"\r\n"
                                   "OPERATOR \"\"\r\nEVENTS \"3\"\r\n"
                                   "\r\n"
                                   "Par1 Par2 \r\n"
                                   "\"FS\" \"FL1\" \r\n"
                                   "1024 1024 Resolution\r\n"
                                   "0 4 Decades\r\n"
                                   "0 1 Intersection\r\n"
                                   "1 1 Gain\r\n"
                                   "\r\n"
                                   "123 45\r\n"
                                   "1023 0.5\r\n"
                                   "7 8\r\n";

// Width 0 stands for values without a fixed width, which end at a separator. FL1's "4,1" gives the
// 4 decades and 1 intersection of its column in the report above.
const std::vector<Parameter> VariablePars = {{"FS", 0, "1024", "0,0"}, {"FL1", 0, "1024", "4,1"}};

TEST_F(StoredTypes, VariableWidthAsciiWithEverySeparator)
{
    // Every row holds the same six values. A run of separators counts as one and leading ones are
    // skipped, so no empty value arises. Line ends do not delimit events either: in the last row
    // "45 , 1023" puts the end of event 1 and the start of event 2 on one line.
    struct Case {
        const char* name;
        std::string data;
    } cases[] = {
        {"commas", "123,45,1023,0.5,7,8,"},
        {"blanks", "123 45 1023 0.5 7 8 "},
        {"tabs", "123\t45\t1023\t0.5\t7\t8\t"},
        {"CR LF after each event", "123,45\r\n1023,0.5\r\n7,8\r\n"},
        {"CR or LF alone", "123 45\r1023 0.5\n7 8\n"},
        {"the last value without a separator", "123 45\r\n1023 0.5\r\n7 8"},
        {"runs of mixed separators", " ,\t123,\r\n45 , 1023\n\n0.5\r7\t,8 \r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReportOf(fcswrite::VariableAsciiDataSet(VariablePars, 3, c.data)), VariableReport);
    }
}

TEST_F(StoredTypes, VariableWidthAsciiFieldThatIsNoNumberNamesItsEvent)
{
    // With two values an event, 'eight' is the sixth value and so belongs to event 3. Opening the
    // file must succeed; the field is refused only when the report reaches it.
    TFCStream& s =
        Open(fcswrite::BuildFile({fcswrite::VariableAsciiDataSet(VariablePars, 3, "123 45 1023 0.5 7 eight")}));
    StringOutput out;
    try {
        WriteDataSetReport(out, *s.DataSets().at(0), m_gauge, '.');
        ADD_FAILURE() << "no error";
    } catch (const FormatError& e) {
        EXPECT_EQ(e.what(), "File " + s.FileName + ": data set 1, event 3: 'eight' is not a number");
    }
}

TEST_F(StoredTypes, ManyVariableWidthValuesAreWithinTheBoundOfTheirBytes)
{
    // Two bytes for each value: the bound on values without a fixed width lets them all through.
    std::string data;
    // The expected event lines, built beside the data with a blank for the comma and CR LF for the
    // line feed.
    std::string lines;
    for (int e = 0; e < 300000; ++e) {
        data += std::to_string(e % 10) + "," + std::to_string(e % 7) + "\n";
        lines += std::to_string(e % 10) + " " + std::to_string(e % 7) + "\r\n";
    }
    WorkPool pool(4);
    // The cast gives both list elements one type; a bare nullptr beside &pool would leave the
    // loop's list without a deducible type.
    for (WorkPool* p : {static_cast<WorkPool*>(nullptr), &pool}) {
        const std::string report = ReportOf(fcswrite::VariableAsciiDataSet(VariablePars, 300000, data), p);
        // Guards the subtraction below: for a report shorter than lines the unsigned difference
        // would wrap around and substr would throw.
        ASSERT_GE(report.size(), lines.size());
        EXPECT_EQ(report.substr(report.size() - lines.size()), lines);
    }
}

TEST_F(StoredTypes, ARefusedVariableWidthValueReachesTheCallerOfAPool)
{
    std::string data;
    // e counts from 0 and the message from 1, so the bad field at e == 250000 is reported as event
    // 250001.
    for (int e = 0; e < 300000; ++e)
        data += e == 250000 ? "1,x\n" : "1,2\n";
    TFCStream& s = Open(fcswrite::BuildFile({fcswrite::VariableAsciiDataSet(VariablePars, 300000, data)}));
    StringOutput out;
    WorkPool pool(4);
    try {
        // The error has to arrive on this thread, whichever thread comes upon the field, and with
        // the same message as without a pool.
        WriteDataSetReport(out, *s.DataSets().at(0), m_gauge, '.', &pool);
        ADD_FAILURE() << "no error";
    } catch (const FormatError& e) {
        EXPECT_EQ(e.what(), "File " + s.FileName + ": data set 1, event 250001: 'x' is not a number");
    }
}

TEST_F(StoredTypes, VariableWidthAsciiThatEndsEarlyKeepsWhatItHoldsInFull)
{
    // Like any other body that the file ends early: the complete lines, then how far it got.
    struct Case {
        const char* name;
        std::string text;
        std::string data;
        // Beginning with the end of the header, it also proves that nothing was written between
        // the header and the first complete line.
        std::string tail; ///< the last lines written
        // Counts only what was written in full. The correlation declares 2 x 2 values and holds
        // three, but the 3 is half a row and is dropped with it, so the message says 2 of 4.
        std::string error;
    } cases[] = {
        {"list mode, half an event left", "/$DATATYPE/A/$MODE/L/$PAR/2/$P1B/*/$P2B/*/$TOT/3/", "1 2\r\n3 4\r\n5",
         "Gain\r\n\r\n1 2\r\n3 4\r\n", "File F: data set 1 holds only 2 of its 3 events"},
        {"list mode, no values", "/$DATATYPE/A/$MODE/L/$PAR/2/$P1B/*/$P2B/*/$TOT/3/", " \r\n", "Gain\r\n\r\n",
         "File F: data set 1 holds only 0 of its 3 events"},
        {"histogram", "/$DATATYPE/A/$MODE/U/$PAR/1/$P1B/*/$P1R/4/", "5,6,7", "\r\n\r\n5 \r\n6 \r\n7 \r\n",
         "File F: data set 1 holds only 3 of its 4 values"},
        {"correlation, half a row left", "/$DATATYPE/A/$MODE/C/$PAR/2/$P1B/*/$P1R/2/$P2B/*/$P2R/2/", "1 2 3",
         "\r\n\r\n1 2 \r\n", "File F: data set 1 holds only 2 of its 4 values"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = OutcomeOf(test::RawDataSet(c.text, c.data));
        EXPECT_EQ(outcome.error, c.error);
        ASSERT_GE(outcome.text.size(), c.tail.size());
        EXPECT_EQ(outcome.text.substr(outcome.text.size() - c.tail.size()), c.tail);
    }
}

TEST_F(StoredTypes, VariableWidthAsciiGivesTheSameBytesWithAPool)
{
    // Enough events for the pool to format blocks of them while they are decoded.
    const int64_t declared = 300000;
    struct Case {
        const char* name;
        int64_t stored; ///< events stored in full first
        // Text put behind the complete events. A lone "1" is half an event and does not raise the
        // count of 250000, while in "1,x" the bad field is reported rather than the missing
        // events.
        std::string after;
        std::string error;
    } cases[] = {
        {"every event stored", declared, "", ""},
        {"the values end early", 250000, "1", "File F: data set 1 holds only 250000 of its 300000 events"},
        {"a field that is no number", 250000, "1,x\n2,3\n", "File F: data set 1, event 250001: 'x' is not a number"},
    };
    // One pool serves all the cases, so it must still work after a report that ended in an error.
    WorkPool pool(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string data;
        for (int64_t e = 0; e < c.stored; ++e)
            data += std::to_string(e % 10) + "," + std::to_string(e % 7) + "\n";
        data += c.after;
        const std::string bytes = fcswrite::BuildFile({fcswrite::VariableAsciiDataSet(VariablePars, declared, data)});
        // The run without a pool is the reference: its error is checked against the expected text,
        // and the pooled run must then match it in both error and bytes.
        const Outcome alone = OutcomeOf(bytes);
        EXPECT_EQ(alone.error, c.error);
        EXPECT_EQ(OutcomeOf(bytes, &pool), alone);
    }
}

} // namespace
} // namespace vembra
