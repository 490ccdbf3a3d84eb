// Temporary names: the process and machine that made one can be read back, and nothing else
// passes for one.
#include "platform/FreshName.h"
#include "platform/Process.h"

#include <gtest/gtest.h>

#include <string>

namespace vembra {
namespace {

TEST(FreshName, TellsThisProcessAndMachine)
{
    for (const std::string_view stem : {kReportTemporaryStem, std::string_view("vembra-ascii-stdin-")}) {
        SCOPED_TRACE(stem);
        const std::string name = FreshName(stem);
        EXPECT_EQ(name.rfind(std::string(stem) + std::to_string(ProcessId()) + "-" + MachineTag() + "-", 0), 0u);
        EXPECT_EQ(CreatorOf(name, stem), ProcessId());
        EXPECT_NE(FreshName(stem), name);
    }
}

TEST(FreshName, MachineTagIsAPlainShortName)
{
    const std::string& tag = MachineTag();
    ASSERT_FALSE(tag.empty());
    EXPECT_LE(tag.size(), 63u);
    EXPECT_EQ(tag.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789._-"),
              std::string::npos);
}

TEST(FreshName, OnlyNamesOfThePatternOnThisMachineHaveACreator)
{
    const std::string tag = MachineTag();
    struct Case {
        std::string name;
        std::optional<uint64_t> creator;
    };
    const Case cases[] = {
        {".vembra-4711-" + tag + "-a8Kx3Q", 4711},
        {".vembra-4294967295-" + tag + "-a8Kx3Q", 4294967295u},
        {".vembra-a8Kx3Q", std::nullopt},                   // the unnamed maker of earlier versions
        {".vembra-4711-" + tag + "x-a8Kx3Q", std::nullopt}, // another machine
        {".vembra-4711-x" + tag + "-a8Kx3Q", std::nullopt},
        {".vembra-4711--a8Kx3Q", std::nullopt},
        {"vembra-4711-" + tag + "-a8Kx3Q", std::nullopt}, // another stem
        {"x.vembra-4711-" + tag + "-a8Kx3Q", std::nullopt},
        {".vembra-4711-" + tag + "-a8Kx3Q.txt", std::nullopt},
        {".vembra-4711-" + tag + "-a8Kx3", std::nullopt},
        {".vembra-4711-" + tag + "-a8Kx3Qz", std::nullopt},
        {".vembra-4711-" + tag + "-a8K.3Q", std::nullopt},
        {".vembra-04711-" + tag + "-a8Kx3Q", std::nullopt}, // not how an id is written
        {".vembra-0-" + tag + "-a8Kx3Q", std::nullopt},
        {".vembra-12345678901-" + tag + "-a8Kx3Q", std::nullopt}, // more digits than an id has
        {".vembra--" + tag + "-a8Kx3Q", std::nullopt},
        {".vembra-47x1-" + tag + "-a8Kx3Q", std::nullopt},
        {".vembra-", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CreatorOf(c.name), c.creator);
    }
}

TEST(FreshName, ThisProcessExists)
{
    EXPECT_TRUE(ProcessExists(ProcessId()));
    // An id that cannot be asked about counts as a live process, whose files stay.
    EXPECT_TRUE(ProcessExists(0));
    EXPECT_TRUE(ProcessExists(uint64_t{1} << 40));
}

} // namespace
} // namespace vembra
