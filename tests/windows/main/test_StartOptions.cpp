// The program's command line, read once: each option's value goes where it
// belongs and is never taken for an image or a request.

#include "StartOptions.h"

#include <gtest/gtest.h>

using namespace varnex;

TEST(StartOptions, EachArgumentGoesWhereItBelongs) {
    using Args = std::vector<std::string>;
    const struct {
        Args args;
        const char* sImage;    // nullptr: none
        const char* sSnapshot; // nullptr: none
        Args floppy;
        ConsoleRequest eConsole;
    } cases[] = {
        {{"varnex", "demo.opd"}, "demo.opd", nullptr, {"varnex"}, ConsoleRequest::None},
        {{"varnex", "--floppy-image", "x.img", "--floppy-faults", "crc=1:3", "d.opd"},
         "d.opd",
         nullptr,
         {"varnex", "--floppy-image", "x.img", "--floppy-faults", "crc=1:3"},
         ConsoleRequest::None},
        {{"varnex", "--floppy-image=x.img", "d.opd"},
         "d.opd",
         nullptr,
         {"varnex", "--floppy-image=x.img"},
         ConsoleRequest::None},
        {{"varnex", "--snapshot", "shots", "d.opd"},
         "d.opd",
         "shots",
         {"varnex"},
         ConsoleRequest::None},
        // An option without its value is passed over.
        {{"varnex", "--snapshot"}, nullptr, nullptr, {"varnex"}, ConsoleRequest::None},
        {{"varnex", "--floppy-image"},
         nullptr,
         nullptr,
         {"varnex", "--floppy-image"},
         ConsoleRequest::None},
        // A value is a value, whatever it is called.
        {{"varnex", "--floppy-image", "--help"},
         nullptr,
         nullptr,
         {"varnex", "--floppy-image", "--help"},
         ConsoleRequest::None},
        {{"varnex", "--snapshot", "--version", "d.opd"},
         "d.opd",
         "--version",
         {"varnex"},
         ConsoleRequest::None},
        // Options of others are passed over; the first other argument is the image.
        {{"varnex", "-reverse", "--later", "a.opd", "b.opd"},
         "a.opd",
         nullptr,
         {"varnex"},
         ConsoleRequest::None},
        {{"varnex", "d.opd", "-h"}, "d.opd", nullptr, {"varnex"}, ConsoleRequest::Help},
        {{"varnex", "--version", "--help"}, nullptr, nullptr, {"varnex"}, ConsoleRequest::Version},
    };
    for (const auto& c : cases) {
        const StartOptions o = ParseStartOptions(c.args);
        SCOPED_TRACE(testing::PrintToString(c.args));
        EXPECT_EQ(o.Arguments, c.args);
        EXPECT_EQ(o.sImageFile.value_or("(none)"), c.sImage ? c.sImage : "(none)");
        EXPECT_EQ(o.sSnapshotFolder.value_or("(none)"), c.sSnapshot ? c.sSnapshot : "(none)");
        EXPECT_EQ(o.FloppyArguments, c.floppy);
        EXPECT_EQ(o.eConsole, c.eConsole);
    }
}
