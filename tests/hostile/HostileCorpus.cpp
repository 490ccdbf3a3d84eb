// The hostile corpus: broken, truncated, random and demanding data files, made on the fly.
#include "hostile/HostileCorpus.h"

#include "fcswrite/FcsWriter.h"
#include "support/RawFcs.h"

#include <random>

namespace vembra::test {

namespace {

using fcswrite::Parameter;

/// A small, valid list-mode file: two 16-bit parameters, twenty events.
std::string SmallListFile()
{
    std::vector<std::vector<double>> events;
    // The largest values, at e = 19, are 703 and 19, so both columns stay below the declared range
    // of 1024.
    for (int e = 0; e < 20; ++e)
        events.push_back({static_cast<double>(e * 37 % 1024), static_cast<double>(e)});
    return fcswrite::BuildFile({fcswrite::ListModeDataSet(
        "I", "1,2,3,4", {{"FS", 16, "1024", "0,0", ""}, {"FL1", 16, "1024", "4,1", "2"}}, events)});
}

/// Random texts and bytes from one seeded generator, so that every run builds the same corpus.
class Dice {
public:
    explicit Dice(unsigned seed) : m_engine(seed) {}
    // The result runs from 0 to n - 1, and n must be positive. A plain remainder is used with
    // mt19937, whose sequence is fixed by the standard; the results of the standard distributions
    // may differ between libraries.
    int Below(int n) { return static_cast<int>(m_engine() % static_cast<unsigned>(n)); }
    template <std::size_t N>
    const char* Pick(const char* const (&choices)[N])
    {
        return choices[Below(static_cast<int>(N))];
    }
    std::string Bytes(int n)
    {
        std::string bytes;
        // The cast keeps the low eight bits of each draw, so NULs and delimiters can occur.
        for (int i = 0; i < n; ++i)
            bytes += static_cast<char>(m_engine());
        return bytes;
    }

private:
    std::mt19937 m_engine;
};

// Each of these tables mixes usable values with wrong case, unknown letters or empty text, so that
// RandomText can combine good and bad keywords in one segment.
const char* const DataTypes[] = {"I", "F", "D", "A", "X", "i", ""};
const char* const Modes[] = {"L", "U", "C", "X", "l", ""};
// The large counts sit at the limits of 32-bit and 64-bit signed integers, and the twenty nines
// lie beyond both. The last two entries test blanks around a number.
const char* const Counts[] = {
    "0", "1", "3", "10", "1000", "2147483647", "9223372036854775807", "99999999999999999999", "-5", "x", " 4", "4 "};
const char* const ByteOrders[] = {"1,2,3,4", "4,3,2,1", "2,1", "1,2,3", "9,9,9,9", "-1", "0", "1,2,3,4,5,6,7,8,9", "x"};
const char* const Offsets[] = {"0", "1", "58", "100", "300", "99999999", "-58", "-1", "x"};
const char* const Widths[] = {"0", "1", "7", "8", "10", "16", "24", "32", "64", "65", "*", "-8", "1000000", "x"};
const char* const Ranges[] = {"0", "1", "2", "1024", "65536", "2147483647", "1e300", "-1", "1024.0", "x"};
const char* const Amplifications[] = {"0,0", "4,1", "4", "x,1", "1e308,1e308", ""};
const char* const Gains[] = {"1", "2.5", "x", "", "1e-320"};

/// One random TEXT segment with the delimiter '/', keywords in random order.
std::string RandomText(Dice& dice)
{
    // Elements of a braced list are evaluated left to right, so these picks draw from the dice in
    // a fixed order. Reordering them changes the whole corpus that follows from the seed.
    std::vector<std::pair<std::string, std::string>> pairs = {
        {"$DATATYPE", dice.Pick(DataTypes)}, {"$MODE", dice.Pick(Modes)},       {"$TOT", dice.Pick(Counts)},
        {"$BYTEORD", dice.Pick(ByteOrders)}, {"$NEXTDATA", dice.Pick(Offsets)}, {"$BEGINDATA", dice.Pick(Offsets)},
        {"$ENDDATA", dice.Pick(Offsets)},
    };
    const int parameters = dice.Below(5);
    // One time in four $PAR is a random count instead of the number of parameters described below,
    // so it may promise 1000 parameters where two are given, or not be a number at all.
    pairs.push_back({"$PAR", dice.Below(4) == 0 ? dice.Pick(Counts) : std::to_string(parameters)});
    for (int n = 1; n <= parameters; ++n) {
        const std::string p = "$P" + std::to_string(n);
        pairs.push_back({p + "B", dice.Pick(Widths)});
        pairs.push_back({p + "R", dice.Pick(Ranges)});
        pairs.push_back({p + "E", dice.Pick(Amplifications)});
        pairs.push_back({p + "G", dice.Pick(Gains)});
    }
    pairs.push_back({"$SAMPLE", dice.Bytes(dice.Below(12))}); // any bytes, the delimiter included
    std::string text = "/";
    // Taking a random remaining pair each time gives the random order. The pair is erased whether
    // or not it was written, so the loop ends after as many rounds as there were pairs.
    while (!pairs.empty()) {
        const int k = dice.Below(static_cast<int>(pairs.size()));
        if (dice.Below(8) != 0) // now and then a keyword is left out
            text += pairs[k].first + "/" + pairs[k].second + "/";
        pairs.erase(pairs.begin() + k);
    }
    return text;
}

std::string Named(const std::string& kind, int n)
{
    return kind + " " + std::to_string(n);
}

/// A header field of 8 characters at offset at replaced by text.
std::string WithField(std::string file, std::size_t at, const std::string& text)
{
    // The size stays the same as long as text ends within the file. The text may be shorter than a
    // field, as HeaderExtremes uses it for one version digit, and an offset beyond the end throws.
    return file.replace(at, text.size(), text);
}

/// count data sets that each declare the DATA segment of the first one as theirs.
std::string DataSetsSharingOneData(int count)
{
    // One 8-bit parameter and 8192 events account for exactly these 8192 bytes, so each data set
    // that points here asks for the full segment.
    const std::string data(8192, '\x05');
    const auto text = [](long long next) {
        return "/$NEXTDATA/" + Field8(next) + "/$DATATYPE/I/$MODE/L/$PAR/1/$TOT/8192/$P1B/8/";
    };
    // The length is measured with a next offset of 0 and then relied on for the real one, so
    // Field8 must give both the same width. With eight characters the TEXT has 64 bytes and DATA
    // starts at 58 + 64 = 122.
    const long long dataStart = 58 + static_cast<long long>(text(0).size());
    const long long setSize = 200;
    // The first data set leads to the byte after its DATA, 122 + 8192 = 8314, where the loop
    // appends the second.
    std::string file = RawDataSet(text(dataStart + static_cast<long long>(data.size())), data);
    for (int k = 1; k < count; ++k) {
        const long long offset = static_cast<long long>(file.size());
        // The last data set gets 0, which ends the chain; the others step over their own padded
        // size. Their DATA is empty because they borrow the first one's.
        std::string set = RawDataSet(text(k + 1 < count ? setSize : 0), "");
        // A negative offset reaches back to the first data set's DATA.
        set = WithField(set, 26, Field8(dataStart - offset));
        // The end offset names the last byte, hence the - 1. For the second data set, at 8314, the
        // segment runs from 122 - 8314 = -8192 to -1.
        set = WithField(set, 34, Field8(dataStart - offset + static_cast<long long>(data.size()) - 1));
        // Header and TEXT take less than setSize, so this only pads, and the next header lands
        // where $NEXTDATA says.
        set.resize(setSize, ' ');
        file += set;
    }
    return file;
}

/// A TEXT segment of count one-letter keyword pairs.
std::string ManyKeywords(int count)
{
    std::string text = "/$DATATYPE/I/$MODE/L/$PAR/0/$TOT/0";
    // The same keyword is repeated, so the segment tests duplicates as well as sheer number.
    for (int k = 0; k < count; ++k)
        text += "/k/v";
    return RawDataSet(text + "/", "");
}

/// A list-mode data set of count parameters that declare only their one-bit width.
std::string ManyParameters(int count)
{
    std::string text = "/$DATATYPE/I/$MODE/L/$TOT/1/$PAR/" + std::to_string(count);
    for (int p = 1; p <= count; ++p)
        text += "/$P" + std::to_string(p) + "B/1";
    // The bits are rounded up to whole bytes: 100001 one-bit values need 100008 / 8 = 12501 bytes.
    return RawDataSet(text + "/", std::string(static_cast<std::size_t>(count + 7) / 8, '\x55'));
}

/// count small data sets chained one after the other.
std::string LongChain(int count)
{
    const std::size_t setSize = 100;
    std::string file;
    for (int k = 0; k < count; ++k) {
        std::string set = RawDataSet("/$NEXTDATA/" + std::to_string(k + 1 < count ? setSize : 0) + "/$SAMPLE/s/", "");
        // The header's 58 bytes and the short TEXT fit into 100, so the padding puts each
        // following header exactly at the offset the chain names.
        set.resize(setSize, ' ');
        file += set;
    }
    return file;
}

} // namespace

std::vector<HostileFile> Truncations(const std::string& name, const std::string& bytes, std::size_t step,
                                     std::size_t upTo)
{
    std::vector<HostileFile> files;
    // Both ends are exclusive: 3000 bytes with a step of 1024 give the lengths 0, 1024 and 2048,
    // and the whole file is not among them. A step of 0 would never end, and empty input gives no
    // files.
    for (std::size_t length = 0; length < std::min(bytes.size(), upTo); length += step)
        files.push_back({name + " cut to " + std::to_string(length) + " bytes", bytes.substr(0, length)});
    return files;
}

std::vector<HostileFile> RandomAfterHeader(int count)
{
    // The header keeps the segment offsets of the generated file, so they now point into random
    // bytes or, when few follow, past the end.
    const std::string header = SmallListFile().substr(0, 58);
    Dice dice(58);
    std::vector<HostileFile> files;
    for (int n = 0; n < count; ++n)
        files.push_back({Named("random bytes after a valid header", n), header + dice.Bytes(1 + dice.Below(3000))});
    return files;
}

std::vector<HostileFile> RandomTexts(int count)
{
    Dice dice(7);
    std::vector<HostileFile> files;
    for (int n = 0; n < count; ++n) {
        const std::string text = RandomText(dice);
        // DATA is drawn without regard to the TEXT, from 0 to 599 bytes, so it seldom matches the
        // size the keywords imply.
        files.push_back({Named("random TEXT", n), RawDataSet(text, dice.Bytes(dice.Below(600)))});
    }
    return files;
}

std::vector<HostileFile> HeaderExtremes()
{
    const std::string file = SmallListFile();
    // Each text is eight characters wide and so fills its field without touching the neighbours.
    const char* const numbers[] = {"       0", "-9999999", "99999999", "        ",
                                   "      -1", "00000058", "   2147x", "0x7FFFFF"};
    std::vector<HostileFile> files;
    // The fields start at 10, 18, 26, 34, 42 and 50, the begin and end offsets of TEXT, DATA and
    // ANALYSIS. With eight texts each that makes 48 files.
    for (std::size_t at = 10; at < 58; at += 8)
        for (const char* number : numbers)
            files.push_back(
                {"header field at " + std::to_string(at) + " set to '" + number + "'", WithField(file, at, number)});
    for (const char* version : {" ", "9", "x", "-"})
        files.push_back({std::string("version digit '") + version + "'", WithField(file, 3, version)});
    // A NUL needs a string built with its length, since one converted from a C string would end
    // before it.
    files.push_back({"version digit NUL", WithField(file, 3, std::string(1, '\0'))});
    for (const char* signature : {"fcs", "ACS", "FC "})
        files.push_back({std::string("signature '") + signature + "'", WithField(file, 0, signature)});
    return files;
}

std::vector<HostileFile> HugeDemands()
{
    const std::string huge = "2147483647";
    // Each entry sets a small file against one kind of demand. Where $PnR values multiply, two
    // ranges of 65536 already ask for 4294967296 cells, more than 32 bits count; a range of 0
    // makes the product 0 while the other range stays huge. The fields at 18 and 34 are the ends
    // of TEXT and DATA. In the chain that shares one TEXT, $NEXTDATA is 58, so each step advances
    // by just one header.
    return {
        {"list mode, no parameters, huge $TOT", RawDataSet("/$DATATYPE/I/$MODE/L/$PAR/0/$TOT/" + huge + "/", "")},
        {"list mode, huge $TOT", RawDataSet("/$DATATYPE/I/$MODE/L/$PAR/1/$TOT/" + huge + "/$P1B/8/", "abc")},
        {"variable-length ASCII, huge $TOT",
         RawDataSet("/$DATATYPE/A/$MODE/L/$PAR/2/$TOT/" + huge + "/$P1B/*/$P2B/*/", "1,2,")},
        {"variable-length ASCII, a megabyte of one field",
         RawDataSet("/$DATATYPE/A/$MODE/L/$PAR/1/$TOT/2/$P1B/*/", std::string(1000000, '7'))},
        {"variable-length ASCII, a megabyte of separators, huge $TOT",
         RawDataSet("/$DATATYPE/A/$MODE/L/$PAR/1/$TOT/1000000/$P1B/*/", std::string(1000000, ','))},
        {"variable-length ASCII histogram, huge $PnR",
         RawDataSet("/$DATATYPE/A/$MODE/U/$PAR/1/$P1B/*/$P1R/" + huge + "/", "")},
        {"correlation, huge $PnR", RawDataSet("/$DATATYPE/I/$MODE/C/$PAR/3/$P1B/16/$P1R/" + huge + "/$P2B/16/$P2R/" +
                                                  huge + "/$P3B/16/$P3R/" + huge + "/",
                                              "abcd")},
        {"correlation of variable-length ASCII, huge $PnR",
         RawDataSet("/$DATATYPE/A/$MODE/C/$PAR/2/$P1B/*/$P1R/65536/$P2B/*/$P2R/65536/", "")},
        {"correlation without columns, huge $PnR",
         RawDataSet("/$DATATYPE/I/$MODE/C/$PAR/2/$P1B/8/$P1R/0/$P2B/8/$P2R/" + huge + "/", "")},
        {"zero-width values, huge $TOT",
         RawDataSet("/$DATATYPE/I/$MODE/L/$PAR/3/$TOT/" + huge + "/$P1B/0/$P2B/-8/", "")},
        {"TEXT claiming gigabytes", WithField(RawDataSet("/$DATATYPE/I/$MODE/L/$PAR/0/$TOT/2/", ""), 18, "99999999")},
        {"DATA claiming gigabytes",
         WithField(RawDataSet("/$DATATYPE/F/$MODE/L/$PAR/1/$TOT/" + huge + "/$P1B/32/", "abcdefgh"), 34, "99999999")},
        {"$NEXTDATA pointing back", RawDataSet("/$NEXTDATA/-58/$SAMPLE/a/", "")},
        {"$NEXTDATA beyond the file", RawDataSet("/$NEXTDATA/" + huge + "/$SAMPLE/a/", "")},
        {"$NEXTDATA chain of 5000 data sets", LongChain(5000)},
        {"1000 data sets sharing one TEXT",
         HeadersSharingOneText(1000, "/$NEXTDATA/58/$DATATYPE/I/$MODE/L/$PAR/1/$TOT/1000/$P1B/8/" +
                                         std::string(200, ' ') + "/")},
        {"100 data sets sharing one DATA segment", DataSetsSharingOneData(100)},
        {"$PAR beyond the keywords", RawDataSet("/$DATATYPE/I/$MODE/L/$PAR/" + huge + "/$TOT/1/", "")},
        {"TEXT of more keywords than any real file", ManyKeywords(1000000)},
        {"$PAR of more parameters than any real file", ManyParameters(100001)},
    };
}

} // namespace vembra::test
