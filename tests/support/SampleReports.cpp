// The golden reports of the real-instrument samples: a change to any byte of one shows here.
#include "support/SampleReports.h"

#include <fstream>

namespace vembra::test {

// Supplies the expected outcome for each sample, the list of sample names from the manifest, and
// the comparison for error messages. The table is fixed in the code, while ManifestFiles reads the
// folder's own list on each call, so the two can be held against each other. An entry's error text
// is only the end of a message, which is what EndsWith is there to match. A hash covers every byte
// of a report, so an intended change of the output needs new hashes here.
const std::vector<GoldenReport>& GoldenReports()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. Two pairs of samples share a hash, which means that their reports are equal byte for
    // byte. The truncated sample has both a hash and an error text: its conversion fails, yet the
    // report written up to then is still checked.
    static const std::vector<GoldenReport> reports = {
        {"FlowCal__Data002_FACSCantoII_FCS2.0.fcs", "0125b27eea33c7867afafc89918fe4e5d852d24d70ea58825ea94384105f9300",
         ""},
        {"FlowCal__Data003_CytekxP3_24bit.fcs", "3f70bcf5ba17be73a9ad15054533d9cc0f2de8cba402f82413c2594c96d379ba", ""},
        {"FlowIO__3FITC_4PE_004.fcs", "1ab8c8c1e0a8c50aa3c60442c3aafc6e25dc9f218b3d0128a0470266702f90d0", ""},
        {"FlowIO__B01_AccuriC6Plus.fcs", "61750c045fc9d4199728655d79d5cb423de9b17c5ca619f3f67304629cc45571", ""},
        {"FlowIO__G11_AttuneNxT.fcs", "6e0bfcb587ae31f5d9055992ed71410007b57195ae061c5cc3f2129b796789c7", ""},
        {"FlowIO__coulter.lmd", "a70c67825b0fccdb0ea1f998f141d7980c955e531043d8446cd384dfafdc4287", ""},
        {"FlowIO__data1.fcs", "47c89f34d6976a702eb5e745a8e706367c073c85ec360e47dcb11a3c1fa96567", ""},
        {"FlowIO__data_start_offset_discrepancy.fcs",
         "a439d13110382c93348c957f0b83f63d96699002918117acc7404e4e64b7bbcf", ""},
        {"FlowIO__variable_int_example.fcs", "a439d13110382c93348c957f0b83f63d96699002918117acc7404e4e64b7bbcf", ""},
        {"FlowKit__index_sorted_example.fcs", "9ff5b371ae43f4499e51a8aa6ea66262c60348df1c55cc20a80ade591658caba", ""},
        {"FlowKit__test_data_2d_01.fcs", "90cfb764872ec682c6494c3ab33dc530a9963c47ba1982c25692ce72c22b35b8", ""},
        {"cytofkit__CyTOF_130515_C2_stim_CD19-.fcs", "4ae979c02ca0102d9295e4b768336bdce344f4548f59a45f576ca2130e5bec94",
         ""},
        {"cytoflow__Accuri_C6.fcs", "34ee8959a0f1169a4555ede424ffcb8e699ba643bd02ce825d53f9c0ff4638d0", ""},
        {"cytoflow__Attune.fcs", "e86226960a8c4a1ea9f485c7dd5a3cb3859cdb387af617720a19d5bc2a242889", ""},
        {"cytoflow__BD_Influx_Sample_1.fcs", "24af1090d0907cf152903b1728acdb2dd1a32aa0eb804d06629b6288ddcb83ce", ""},
        {"cytoflow__Beckman_CyAn.fcs", "e54a3f04acc3b574a4d0cae36b5b7eeb0e6e37d73cca96450bd4e840c4526775", ""},
        {"cytoflow__Beckman_Cytomics_FC500.LMD", "a7f2aa2d8d9bc7f759227e593493602da74de19c887870db7a4ed04370b1ad77",
         ""},
        {"cytoflow__Beckman_Gallios.LMD", "fd19b95e9f7eeb0b583eb2c7be9f92c581ffb1fd7b57bd78f6926d3a957d6f30", ""},
        {"cytoflow__Cytek_Aurora_NL-2000.fcs", "b92e4094d296129d92a29cea2ea53b86c63e144e6e39d4b8ddc0c912674dc378", ""},
        {"cytoflow__MoFlo_Astrios_linear.fcs", "9ad5696c6eaae3cd8e1d165446b3651fb4ca5a9c80b045420b0f5595810084f1", ""},
        {"cytoflow__Partec_QA_PU87.fcs", "15539857105ac05ef160288c2c15186ded10c505a9e1c6cabeaa998f3b833bc7", ""},
        {"cytoflow__Stratedigm_S1400.fcs", "6af7bacfc396ca6ad4e1e03f586ca3aa2e5de9c1fc10226ba508d897877223a0", ""},
        {"cytoflow__SystemII_extra_bits_D10-D15.LMD",
         "122b3a76d7890a55f77c30894c14bea825bd7ac046059a3aecb0ae79dce5faee", ""},
        {"cytoflow__iCyt_Eclipse.lmd", "25a06839155b222830965a45ff9945fa273b4293db1b987650782e879552fa70", ""},
        {"fcsparser__CyFlow_Cube8_mixed_8_16_32.fcs",
         "497220c15adb4912a9c23bd522fcd18f35a2d36aa43687ccc9dac2723c40b997", ""},
        {"fcsparser__Fortessa_FCS3.0.fcs", "3939b97a20e73cc86e95d439ccf88cea222c4b729d35e69d2bdce2dd8f78b2e1", ""},
        {"fcsparser__MACSQuant_FCS2.0_float.fcs", "8e7534fc2c694fc75cc42aa621a4af3fcf8daa35ece15776da15c08916100866",
         ""},
        {"fcsparser__MACSQuant_FCS3.1_suppl_text.fcs",
         "bebae022d5bdcbd2024727fdae839595c3dcf29cf5da07e1c4bfcac8e34f1b53", ""},
        {"fcsparser__MACSQuant_duplicate_names.fcs", "32d8cde2314faf4a32107175d5983fe78b4ccdb87ac41b9bdea7c4d37aa873a3",
         ""},
        {"fcsparser__Navios_bitmask.lmd", "679127dd17e8fbfc2e33ba9a71a6298be94567ee88d12c5478e5ff7d4871379d", ""},
        {"fcsparser__fake_large_header_zero.fcs", "3939b97a20e73cc86e95d439ccf88cea222c4b729d35e69d2bdce2dd8f78b2e1",
         ""},
        {"flowCore__0877408774.B08", "2cf6b484bd423c011c640a909b28470c7d6a5a5342e2ec69535c5ee8329c92a3", ""},
        {"npmfcs__AriaFile1_truncated.fcs", "40a8ab2270def59cd603cba92e9defe9bb93de54b7a370786eadf18a915495ff",
         "data set 1 holds only 6052 of its 10000 events"},
        {"npmfcs__Partec_PAS.fcs", "65d5a812ee49b454bab2171969af22254f517582bf3c3e6fb2bbf273cd0fa9dd", ""},
    };
    return reports;
}

// Returns the first tab-separated column of each line after the heading, skipping empty lines.
// Duplicates are kept. A manifest that cannot be opened gives an empty list and no error, so a
// caller that only loops over the result would check nothing.
std::vector<std::string> ManifestFiles(const std::filesystem::path& samplesDir)
{
    std::ifstream in(samplesDir / "MANIFEST.tsv");
    std::vector<std::string> files;
    std::string line;
    // Reading the heading here keeps it out of the list; without this line its first column would
    // be returned as a file name.
    std::getline(in, line); // column names
    while (std::getline(in, line))
        if (!line.empty())
            files.push_back(line.substr(0, line.find('\t')));
    // The vector keeps the manifest's order. A line without a tab is taken whole, because find
    // then gives npos and substr runs to the end.
    return files;
}

// The comparison is exact, including case. An empty ending matches any message, so a match with an
// entry whose error is empty does not by itself show that the conversion succeeded.
bool EndsWith(const std::string& message, const std::string& ending)
{
    // The size test must come first: for a message shorter than the ending the subtraction would
    // wrap around, and compare would throw out_of_range.
    return message.size() >= ending.size() &&
           message.compare(message.size() - ending.size(), ending.size(), ending) == 0;
}

} // namespace vembra::test
