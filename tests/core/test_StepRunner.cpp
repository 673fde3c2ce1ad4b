/*
 * StepRunner runs numbered steps under one procedure name. When a step throws, it is logged as one
 * line and the next step still runs, while AnyFailed remembers that a step failed. FormatErrorLine
 * builds such lines, with the ending chosen by ErrorEnding.
 */
#include "RecordingLog.h"
#include "StepRunner.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace varnex;

TEST(StepRunner, LogsEachFailedStepInTheProceduresFormAndCarriesOn) {
    test::RecordingLog log;
    StepRunner steps(log, "SaveTAP", ErrorEnding::HappenedIn);
    std::vector<int> ran;
    steps.Run(1, [&] { ran.push_back(1); });
    steps.Run(2, [&] { throw AppError(61, "Disk full"); });
    steps.Run(3, [&] { ran.push_back(3); });
    // A std::out_of_range from at() is logged as error 9, "Subscript out of range", with the
    // step's number as its line.
    steps.Run(4, [&] { (void)std::string("ab").at(5); });
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
    EXPECT_TRUE(steps.AnyFailed());
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(log.entries[0].sWhat, "Error 61 (Disk full) happened in SaveTAP at line 2");
    EXPECT_EQ(log.entries[0].eSeverity, 1);
    EXPECT_FALSE(log.entries[0].bLogAnyway);
    EXPECT_EQ(log.entries[1].sWhat,
              "Error 9 (Subscript out of range) happened in SaveTAP at line 4");
}

TEST(StepRunner, ThreeEndings) {
    EXPECT_EQ(FormatErrorLine(53, "File not found", ErrorEnding::SpaceParenIn, "LoadImageFile", 3),
              "Error 53 (File not found ) in LoadImageFile at line 3");
    EXPECT_EQ(FormatErrorLine(5, "x", ErrorEnding::ParenIn, "mnuFileSaveAs", 0),
              "Error 5 (x) in mnuFileSaveAs at line 0");
}
