// Which backend reads disks, and what the user is told when none can.

#include "FloppyBackend.h"
#include "OpusImageWriter.h"
#include "SimulatedFloppyPort.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace varnex::test {
namespace {

// Checks how the floppy backend is picked from the command line and the environment, how a
// simulated port is built from that choice, and what the user reads when no port or driver is
// available. ChooseFloppyBackend turns the arguments, plus an environment image and an environment
// fault string, into a FloppyBackendChoice. CreateFloppyPort turns such a choice into a port, or
// fills a problem text and returns null. Each ChoiceCase row gives the inputs and the image path
// and fault string it expects; an empty expected image means the real driver is chosen.
struct ChoiceCase {
    const char* sName;
    std::vector<std::string> args;
    std::string sEnvImage, sEnvFaults;
    std::string sImage, sFaults;
};

class BackendChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(BackendChoiceTest, OptionsBeforeEnvironment) {
    const ChoiceCase& c = GetParam();
    const auto choice = ChooseFloppyBackend(c.args, c.sEnvImage, c.sEnvFaults);
    EXPECT_EQ(choice.sImagePath, c.sImage);
    EXPECT_EQ(choice.sFaults, c.sFaults);
    EXPECT_EQ(choice.Simulated(), !c.sImage.empty());
}

// Options win over the environment. The environment's faults are kept only when its image is used,
// and a --floppy-faults option applies to whichever image wins. A trailing --floppy-image with no
// value is ignored, and argument zero is never read as an option.
INSTANTIATE_TEST_SUITE_P(
    Sources, BackendChoiceTest,
    ::testing::Values(
        ChoiceCase{"Nothing", {"varnex"}, "", "", "", ""},
        ChoiceCase{"Option", {"varnex", "--floppy-image", "d.opd"}, "", "", "d.opd", ""},
        ChoiceCase{"OptionWithEquals",
                   {"varnex", "--floppy-image=d.opd", "--floppy-faults=nodisk"},
                   "",
                   "",
                   "d.opd",
                   "nodisk"},
        ChoiceCase{"Environment", {"varnex"}, "e.opd", "crc=0:1", "e.opd", "crc=0:1"},
        // the environment's faults do not follow an image given on the command line
        ChoiceCase{"OptionOverEnvironment",
                   {"varnex", "--floppy-image", "d.opd"},
                   "e.opd",
                   "crc=0:1",
                   "d.opd",
                   ""},
        ChoiceCase{"FaultsForTheEnvironmentsImage",
                   {"varnex", "--floppy-faults", "slow=9"},
                   "e.opd",
                   "crc=0:1",
                   "e.opd",
                   "slow=9"},
        ChoiceCase{"OptionWithoutValue", {"varnex", "--floppy-image"}, "", "", "", ""},
        ChoiceCase{"ProgramNameIsNoOption", {"--floppy-image=x"}, "", "", "", ""}),
    [](const auto& info) { return std::string(info.param.sName); });

TEST(CreateFloppyPort, ASimulatedDriveOverAnImageFile) {
    TempFolder folder;
    const std::string sPath = folder.Write("demo.opd", OpusImageWriter("Demo").Build());
    std::string sProblem;
    // The fault string drive=B puts the simulated disk in the second drive, so only the fdraw1
    // device opens and fdraw0 gives null.
    auto port = CreateFloppyPort({sPath, "drive=B"}, sProblem);
    ASSERT_NE(port, nullptr);
    EXPECT_NE(dynamic_cast<SimulatedFloppyPort*>(port.get()), nullptr);
    std::uint32_t lError = 0;
    EXPECT_EQ(port->Open("\\\\.\\fdraw0", lError), nullptr);
    EXPECT_NE(port->Open("\\\\.\\fdraw1", lError), nullptr);
    EXPECT_EQ(sProblem, "");
}

TEST(CreateFloppyPort, SaysWhyNoSimulatedDriveCouldBeMade) {
    TempFolder folder;
    const std::string sGood = folder.Write("demo.opd", OpusImageWriter("Demo").Build());
    const std::string sShort = folder.Write("short.opd", "abc");
    // Each refusal must return null and name both the reason and the image path. The accepted
    // sizes are whole sides of 4,608 bytes: 40, 80 and 160 sides give 184,320, 368,640 and 737,280
    // bytes, and the three-byte file fits none of them.
    const std::pair<FloppyBackendChoice, std::string> cases[] = {
        {{folder / "none.opd", ""}, "File not found"},
        {{sShort, ""},
         "184,320, 368,640 or 737,280 bytes, or one whose boot sector states its length, not 3 "
         "bytes"},
        {{sGood, "crc=9:9"}, "Bad floppy fault \"crc=9:9\""}};
    for (const auto& [choice, sWhy] : cases) {
        std::string sProblem;
        EXPECT_EQ(CreateFloppyPort(choice, sProblem), nullptr) << sWhy;
        EXPECT_NE(sProblem.find(sWhy), std::string::npos) << sProblem;
        EXPECT_NE(sProblem.find(choice.sImagePath), std::string::npos) << sProblem;
    }
}

TEST(DriverMissingMessage, NamesThisPlatformsDriverThenTheSecondSentence) {
    // Every platform shares this second sentence and only the first names the platform's driver;
    // on other platforms only the shared sentence is checked.
    const std::string sSecond =
        " Without the driver, Varnex still opens, makes and edits disk images and flux captures; "
        "only reading a floppy in a drive needs it.";
#if defined(_WIN32)
    EXPECT_EQ(DriverMissingMessage(), "FDRawCmd Driver is missing. Please install it to be able "
                                      "to read physical disks." +
                                          sSecond);
#elif defined(__linux__)
    EXPECT_EQ(DriverMissingMessage(),
              "The floppy driver (/dev/fd0) is missing or cannot be opened. Please load it to be "
              "able to read physical disks." +
                  sSecond);
#else
    EXPECT_NE(DriverMissingMessage().find(sSecond), std::string::npos);
#endif
}

} // namespace
} // namespace varnex::test
