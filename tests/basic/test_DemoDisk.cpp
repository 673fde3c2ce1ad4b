// The committed demo disk is exactly what tools/mkdemo makes, and it shows
// what it is there to show.
#include "BasicAnalysis.h"
#include "DemoDisk.h"
#include "OpusCatalogue.h"
#include "RecordingLog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

namespace varnex {
namespace {

// Reads the committed image whole; if the file is missing, the result is empty, and the size check
// below reports that.
ByteString ReadCommittedDemo() {
    std::ifstream in(VARNEX_SOURCE_DIR "/samples/demo.opd", std::ios::binary);
    return ByteString(std::istreambuf_iterator<char>(in), {});
}

TEST(DemoDisk, CommittedFileEqualsTheToolsOutput) {
    const ByteString committed = ReadCommittedDemo();
    const ByteString rebuilt = demo::BuildDemoDisk();
    // Sizes are compared first, so a missing or stale file fails with a short message before the
    // byte comparison.
    ASSERT_EQ(committed.size(), rebuilt.size())
        << "samples/demo.opd is missing or stale: cmake --build BUILD --target demo-disk";
    // Compared without printing 184,320 bytes when they differ.
    EXPECT_TRUE(committed == rebuilt)
        << "samples/demo.opd is stale: cmake --build BUILD --target demo-disk";
}

TEST(DemoDisk, ProgramWithEveryKindOfVariable) {
    test::RecordingLog log;
    std::vector<OpusFileInfo> files;
    ASSERT_TRUE(GetDiskFiles(demo::BuildDemoDisk(), files, log));
    ASSERT_GE(files.size(), 7u);
    std::set<std::int32_t> types;
    for (std::size_t i = 1; i < files.size(); ++i)
        types.insert(files[i].FileType);
    EXPECT_EQ(types, (std::set<std::int32_t>{0, 1, 2, 3, 7}));

    const OpusFileInfo& program = files[1];
    EXPECT_EQ(program.FileType, 0);
    EXPECT_EQ(program.Param1, 10); // autostart
    const BASICAnalysis a = AnalyzeBlock(program.Data, log);
    EXPECT_TRUE(log.entries.empty());
    ASSERT_FALSE(a.Lines.empty());
    EXPECT_EQ(a.Lines.front().sKey, "10_");
    // Param2 must agree with the variables offset AnalyzeBlock finds on its own.
    EXPECT_EQ(a.VariablesOffset, std::optional<std::size_t>(program.Param2));

    std::set<std::string> kinds;
    bool bLongName = false;
    bool bTwoDimensions = false;
    // A long name is a numeric variable named with more than one character; a comma in any name
    // marks two dimensions.
    for (const auto& v : a.Variables) {
        kinds.insert(v.VariableTypeString());
        bLongName |= v.VariableType() == vt_1_Numeric && v.VariableName().size() > 1;
        bTwoDimensions |= v.VariableName().find(',') != std::string::npos;
    }
    EXPECT_EQ(kinds,
              (std::set<std::string>{"Numeric", "String", "FOR-NEXT", "Num Array", "Char Array"}));
    EXPECT_TRUE(bLongName);
    EXPECT_TRUE(bTwoDimensions);
}

} // namespace
} // namespace varnex
