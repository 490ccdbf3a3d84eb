// Reports of data sets whose parameters have types of their own, byte for byte.
#include "fcs/TDataSet.h"
#include "fcswrite/FcsWriter.h"
#include "report/DataSetReport.h"
#include "support/OpenedFile.h"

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

class StoredTypes : public test::OpenedFile {
protected:
    std::string ReportOf(const fcswrite::DataSetPlan& plan)
    {
        TFCStream& s = Open(fcswrite::BuildFile({plan}));
        StringOutput out(64);
        WriteDataSetReport(out, *s.DataSets.at(0), m_gauge, '.');
        return out.Text();
    }
    QuietGauge m_gauge;
};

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
            const std::vector<Parameter> pars = {{"FS", 16, "1024", "0,0", "", c.own[0]},
                                                 {"FL1", 32, "0", "0,0", "", c.own[1]},
                                                 {"FL2", 64, "0", "0,0", "", c.own[2]},
                                                 {"Time", 32, "0", "0,0", "", c.own[3]}};
            EXPECT_EQ(ReportOf(fcswrite::ListModeDataSet(c.dataType, order, pars,
                                                         {{1000, 0.1, -12.25, 4294967295.0}, {1025, 2.5, 1e-7, 7}})),
                      MixedReport);
        }
}

} // namespace
} // namespace vembra
