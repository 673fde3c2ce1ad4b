// varnex-cli as a hostile user runs it: killed in the middle of an export or
// of adding files to a disk, two runs writing one tape, broken tapes, things
// that are not files, the longest names, files far too large, a full output
// device, bad arguments.
// Nothing may be lost, and every message must name the real cause. Kills,
// racing processes, FIFOs and device files are POSIX's; the rest runs on
// Windows too.

#include "CliTest.h"
#include "FilesTestSupport.h"
#include "OpusCatalogue.h"
#include "OpusImageWriter.h"
#include "RecordingLog.h"
#include "TapeBlocks.h"
#include "TapeImage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <thread>
#include <vector>
#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The process environment, passed unchanged to every spawned run.
extern char** environ;
#endif

using namespace varnex;
using namespace varnex::test;
namespace fs = std::filesystem;

namespace {

// 10 PRINT "HI" / 20 STOP
const ByteString kProgram("\x00\x0A\x06\x00\xF5\x22HI\x22\x0D\x00\x14\x02\x00\xE2\x0D", 16);

class CliSafety : public CliTest {
protected:
    // Builds one image shared by every test: a program, a screen and twelve 10000-byte code files.
    // Each code file is filled with its own letter, so the blocks of different files differ.
    void SetUp() override {
        CliTest::SetUp();
        // When the base fixture skipped the test there is no folder to write to, so nothing is
        // built.
        if (IsSkipped()) return;
        OpusImageWriter writer("safety");
        writer.AddFile(0, 10, 16, "prog", kProgram);
        writer.AddFile(3, 16384, 0, "screen", ByteString(6912, '\x47'));
        // Enough data that writing the tape takes a while.
        for (int i = 0; i < 12; ++i)
            writer.AddFile(3, 32768, 0, "code" + std::to_string(i), ByteString(10000, 'a' + i));
        m_image = m_dir.Write("disk.opd", writer.Build());
    }

    // The blocks every file of the image makes, in catalogue order.
    std::string WholeTape() const {
        // Reads the image back with the catalogue reader and builds the tape blocks file by file.
        // Entry 0 of the list is left out, because the loop starts at 1.
        RecordingLog log;
        std::vector<OpusFileInfo> files;
        EXPECT_TRUE(GetDiskFiles(ReadFile(m_image), files, log));
        std::string tape;
        for (std::size_t i = 1; i < files.size(); ++i)
            tape += BuildTapBlocks(files[i]);
        return tape;
    }

#ifndef _WIN32
    // Starts varnex-cli with its output thrown away; returns its process.
    pid_t Spawn(const std::vector<std::string>& args) const {
        // argv[0] is the program's path itself, and posix_spawn uses it as given, with no PATH
        // search.
        std::vector<std::string> all{CliProgram().string()};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Standard output and error both go to /dev/null, so the test never has to read them.
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    // Blocks until that process ends and returns the raw status from waitpid, so 0 means the
    // process exited normally with code 0.
    static int Wait(pid_t pid) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        return status;
    }

    // Runs the command over and over from sOld in sTarget, each run killed
    // at a random moment of its life (SIGKILL, SIGINT, SIGTERM in turn):
    // sTarget must hold sOld or sComplete after each, and a side file is
    // left only by a SIGKILL, holding sComplete, and cleared by a later run.
    void KillRepeatedly(const std::vector<std::string>& args, const std::string& sTarget,
                        const std::string& sOld, const std::string& sComplete) {
        // How long one run takes, to spread the kills over all of it.
        WriteFile(sTarget, sOld);
        // A first run, never killed, measures how long one run lasts and checks that it produces
        // sComplete.
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(Wait(Spawn(args)), 0);
        const auto lifetime = std::chrono::steady_clock::now() - start;
        ASSERT_EQ(ReadFile(sTarget), sComplete);

        // The seed is fixed, so the same kill times are drawn every time the test runs.
        std::mt19937 gen(2024);
        // Kill times range from 0 to 5/4 of that lifetime. For a 40 ms run that is 0 to 50000
        // microseconds, so some signals arrive after the run has already finished.
        std::uniform_int_distribution<long long> when(
            0, std::chrono::duration_cast<std::chrono::microseconds>(lifetime).count() * 5 / 4);
        // Picked by i % 3, so each of the three signals is sent 40 times over the 120 runs.
        const int signals[] = {SIGKILL, SIGINT, SIGTERM};
        int lOld = 0, lNew = 0, lLeft = 0;
        std::set<std::string> seen;
        for (int i = 0; i < 120; ++i) {
            const int lSignal = signals[i % 3];
            // The target is reset to the old content before each run, so every run starts from the
            // same state.
            WriteFile(sTarget, sOld);
            const pid_t pid = Spawn(args);
            // kill(-1, ...) would reach every process this user may signal.
            ASSERT_GT(pid, 0) << "the program could not be started";
            std::this_thread::sleep_for(std::chrono::microseconds(when(gen)));
            ::kill(pid, lSignal);
            Wait(pid);
            // After every kill the target must hold either the old content or the whole new one;
            // anything else is a partly written file.
            const std::string now = ReadFile(sTarget);
            if (now == sOld) {
                ++lOld;
            } else {
                ++lNew;
                ASSERT_EQ(now, sComplete) << "kill " << i << " with " << strsignal(lSignal)
                                          << " left a file of " << now.size() << " bytes";
            }
            // Only SIGKILL, which no process can answer, and only in the
            // moment between naming the finished side file and renaming it,
            // can leave one behind; it then holds the complete new file.
            for (const std::string& name : SideFileNames()) {
                // A side file can stay through several later runs, so each name is counted and
                // checked only the first time it appears.
                if (!seen.insert(name).second) continue;
                ++lLeft;
                EXPECT_EQ(lSignal, SIGKILL) << name << " left by " << strsignal(lSignal);
                EXPECT_EQ(ReadFile(m_dir / name), sComplete) << name;
            }
        }
        // What a kill left is the next run's to clear, once it has stood
        // unchanged for a moment (a live writer's never does).
        // Kills rarely hit that instant, so one such file is put there too.
        const std::string planted = m_dir.Write(".vxkilledrun1.tmp", sComplete);
        // Its modification time is set 60 seconds back, and the wait of just over a second lets
        // the clock move on, so the next run finds a file that has stood unchanged.
        const timespec longAgo[2] = {{::time(nullptr) - 60, 0}, {::time(nullptr) - 60, 0}};
        ::utimensat(AT_FDCWD, planted.c_str(), longAgo, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        WriteFile(sTarget, sOld);
        ASSERT_EQ(Wait(Spawn(args)), 0);
        EXPECT_EQ(ReadFile(sTarget), sComplete);
        // The final run must have cleared both the planted file and any file that kills left.
        EXPECT_EQ(SideFileNames(), std::vector<std::string>{});
        RecordProperty("kills leaving the old file", lOld);
        RecordProperty("kills leaving the new file", lNew);
        RecordProperty("side files left by kills", lLeft);
        // At least one kill must stop a run before it changed the target; otherwise every kill
        // came too late to test anything.
        EXPECT_GT(lOld, 0);
    }

    // Side files are recognised by a name in the test folder that starts with ".vx".
    std::vector<std::string> SideFileNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir.Path()))
            if (entry.path().filename().string().rfind(".vx", 0) == 0)
                names.push_back(entry.path().filename().string());
        return names;
    }
#endif

    std::string m_image;
};

} // namespace

#ifndef _WIN32
TEST_F(CliSafety, AKillAtAnyMomentLeavesTheOldTapeOrTheCompleteNewOne) {
    const std::string tape = m_dir / "kept.tap";
    // A tape with content of its own, as a collection grows.
    std::string old;
    for (int i = 0; i < 6; ++i)
        old += BuildTapBlocks(OpusFileInfo{
            1, {0, 0, 0, "old       ", "old"}, 3, 60000, 0, 0, ByteString(60000, 'o')});
    // export-all appends, so the complete result is the old tape followed by the image's whole
    // tape.
    KillRepeatedly({"export-all", m_image, tape}, tape, old, old + WholeTape());
}

TEST_F(CliSafety, AKillDuringAddLeavesTheOldImageOrTheCompleteNewOne) {
    const std::string image = m_dir / "kept.opd";
    OpusImageWriter writer("kept", kDoubleSided80);
    writer.AddFile(3, 32768, 0, "first", ByteString(5000, 'f'));
    const std::string old = writer.Build();
    const std::string tape = m_dir.Write("all.tap", WholeTape());
    WriteFile(image, old);
    // A clean add comes first and gives the content that every interrupted add must either reach
    // or leave untouched.
    ASSERT_EQ(Wait(Spawn({"add", image, tape})), 0);
    const std::string complete = ReadFile(image);
    ASSERT_NE(complete, old);
    KillRepeatedly({"add", image, tape}, image, old, complete);
}

TEST_F(CliSafety, TwoRunsAppendingToOneTapeBothArrive) {
    const std::string tape = m_dir / "shared.tap";
    const std::string once = WholeTape();
    for (int round = 0; round < 8; ++round) {
        // Three runs start together on one empty tape: two export everything and one exports file
        // 1 alone.
        WriteFile(tape, "");
        const pid_t a = Spawn({"export-all", m_image, tape});
        const pid_t b = Spawn({"export", m_image, "1", tape});
        const pid_t c = Spawn({"export-all", m_image, tape});
        EXPECT_EQ(Wait(a), 0);
        EXPECT_EQ(Wait(b), 0);
        EXPECT_EQ(Wait(c), 0);
        const std::string content = ReadFile(tape);
        EXPECT_EQ(FindTapeFault(content), "");
        // Each run's blocks whole and in one piece, in whichever order.
        const std::string single = once.substr(0, 21 + kProgram.size() + 4);
        std::string rest = content;
        int lWhole = 0, lSingle = 0;
        // Peels whole runs and single-file runs off the front, in any order. A prefix that matches
        // neither means blocks of different runs were interleaved.
        while (!rest.empty()) {
            if (rest.rfind(once, 0) == 0) {
                rest.erase(0, once.size());
                ++lWhole;
            } else if (rest.rfind(single, 0) == 0) {
                rest.erase(0, single.size());
                ++lSingle;
            } else {
                ADD_FAILURE() << "round " << round << ": blocks of different runs mixed";
                break;
            }
        }
        EXPECT_EQ(lWhole, 2);
        EXPECT_EQ(lSingle, 1);
    }
}

#endif // _WIN32

TEST_F(CliSafety, ABrokenTapeIsRefusedUnchanged) {
    // The first 41 bytes of the whole tape, which hold the program's blocks alone and form a tape
    // that reads correctly.
    const std::string sound = WholeTape().substr(0, 21 + kProgram.size() + 4);
    const struct {
        const char* sName;
        ByteString content;
        std::string sFault;
    } cases[] = {
        {"truncated.tap", sound.substr(0, sound.size() - 3),
         "the block at offset 21 claims 18 bytes but 15 remain"},
        {"torn.tap", sound + sound.substr(0, 30),
         "the block at offset 62 claims 18 bytes but 7 remain"},
        {"random.tap", ByteString("\x7A\x9C\x01\x02\x03", 5),
         "the block at offset 0 claims 40,058 bytes but 3 remain"},
        {"readme.tap", "Varnex reads Opus disks.\n",
         "the block at offset 0 claims 24,918 bytes but 23 remain"},
    };
    // The truncated tape is 38 bytes, so after the block at offset 21 and its two-byte length, 38
    // - 23 = 15 bytes remain. The torn tape is 41 + 30 = 71 bytes, and its block at 62 leaves 71 -
    // 64 = 7. The 25-byte text leaves 23 after its first two bytes.
    for (const auto& c : cases) {
        const std::string tape = m_dir.Write(c.sName, c.content);
        const std::string expected =
            "[" + tape + "] is not a valid tape image: " + c.sFault + ". Nothing was added.\n";
        // export prints the message with no command name, and export-all puts its own name in
        // front. Both exit with status 2.
        CliRun r = Run("export " + Quoted(m_image) + " 1 " + Quoted(tape));
        EXPECT_EQ(r.status, 2) << c.sName;
        EXPECT_EQ(r.err, expected);
        r = Run("export-all " + Quoted(m_image) + " " + Quoted(tape));
        EXPECT_EQ(r.status, 2) << c.sName;
        EXPECT_EQ(r.err, "varnex-cli export-all: " + expected);
        // The tape must be left exactly as it was after both commands.
        EXPECT_EQ(ReadFile(tape), c.content) << c.sName;
    }
}

#ifndef _WIN32
TEST_F(CliSafety, OnlyRegularFilesAreWritten) {
    // For each kind of special file the helper creates, three runs must all be refused even with
    // --force: a direct export, an export through a symbolic link, and an export-all.
    for (const SpecialFile& special : MakeSpecialFiles(m_dir)) {
        const std::string said = special.sPath + " is " + FileKindText(special.eKind) +
                                 ", not a regular file; nothing was written\n";
        // A symbolic link ending in .bin that points at the special file. The message must then
        // name the link, followed by the kind of the target.
        const std::string link = special.sPath + ".bin";
        fs::create_symlink(special.sPath, link);
        for (const std::string& args :
             {"export " + Quoted(m_image) + " 2 " + Quoted(special.sPath) + " --force",
              "export " + Quoted(m_image) + " 2 " + Quoted(link) + " --force"}) {
            const CliRun r = Run(args);
            EXPECT_EQ(r.status, 2) << args;
            EXPECT_EQ(r.err,
                      "varnex-cli export: " + (args.find(".bin") == std::string::npos
                                                   ? said
                                                   : link + said.substr(special.sPath.size())))
                << args;
        }
        const CliRun r = Run("export-all " + Quoted(m_image) + " " + Quoted(special.sPath));
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "varnex-cli export-all: " + said);
        // lstat looks at the path itself, so this checks that the special file was not replaced by
        // a regular one.
        struct stat st {};
        ASSERT_EQ(::lstat(special.sPath.c_str(), &st), 0);
        EXPECT_FALSE(S_ISREG(st.st_mode)) << special.sPath << " was replaced";
    }
}

#endif // _WIN32

TEST_F(CliSafety, TheLongestNamesAreWritten) {
    // 251 characters plus a four-character extension give a 255-character name.
    const std::string stem = std::string(251, 'x');
    for (const char* ext : {".bin", ".scr", ".txt", ".png", ".bmp", ".tap"}) {
        const std::string out = m_dir / (stem + ext);
        // Index 1 (the program) for the text listing, and index 2 for every other format.
        const std::string index = std::string(ext) == ".txt" ? "1" : "2";
        // The second run replaces, with --force, the file the first run wrote.
        for (int time = 0; time < 2; ++time) {
            const CliRun r =
                Run("export " + Quoted(m_image) + " " + index + " " + Quoted(out) + " --force");
            EXPECT_EQ(r.status, 0) << ext << ": " << r.err;
        }
        EXPECT_TRUE(fs::is_regular_file(out)) << ext;
    }
    EXPECT_EQ(SideFilesIn(m_dir), 0);
}

TEST_F(CliSafety, ImagesAreReadOnlyWhenTheyCanBeDisks) {
    const std::string big = m_dir / "big.opd";
    WriteFile(big, "");
    // 5 << 20 = 5,242,880 bytes, which the message must print with thousands separators.
    fs::resize_file(big, std::uintmax_t{5} << 20);
    const std::string huge = m_dir / "huge.opd"; // sparse
    WriteFile(huge, "");
    // 2 << 30 = 2,147,483,648 bytes, one more than the largest signed 32-bit number.
    fs::resize_file(huge, std::uintmax_t{2} << 30);
    struct Case {
        std::string sImage;
        std::string sErr;
    };
    std::vector<Case> cases{
        {big,
         "varnex-cli: [" + big + "] is 5,242,880 bytes: too large to be an Opus disk image.\n"},
        {huge, "varnex-cli: [" + huge +
                   "] is 2,147,483,648 bytes: too large to be an Opus disk image.\n"},
        {m_dir.Path(), "varnex-cli: cannot read the image: Path/File access error: " +
                           m_dir.Path() + " is a directory, not a regular file\n"},
    };
#ifndef _WIN32
    const std::string fifo = m_dir / "fifo.opd";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    cases.push_back({fifo, "varnex-cli: cannot read the image: Path/File access error: " + fifo +
                               " is a FIFO (named pipe), not a regular file\n"});
#endif
    // Each image must be refused with status 2, exactly the expected message, and nothing on
    // standard output.
    for (const auto& c : cases) {
        const CliRun r = Run("catalog " + Quoted(c.sImage));
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, c.sErr);
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(CliSafety, OutputThatCannotBeWrittenIsReported) {
    // /dev/full can be opened, but every write to it fails with "No space left on device".
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    for (const std::string& args : {"catalog " + Quoted(m_image), "dump " + Quoted(m_image) + " 3",
                                    std::string("--version")}) {
        // The run's output goes to /dev/full. Status 2 and the message show that the failed write
        // is noticed, even for --version.
        const CliRun r = RunCli(m_dir, args, "/dev/full");
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_EQ(r.err, "varnex-cli: cannot write the output: No space left on device\n") << args;
    }
}

TEST_F(CliSafety, AnIndexThatIsNoNumberIsWrongUsage) {
    for (const std::string command : {"list", "vars", "dump", "export"}) {
        // export also gets an output name, so that only the index is wrong.
        const std::string out = command == "export" ? " out.bin" : "";
        // The image path does not exist, so status 1 rather than 2 shows that the index is checked
        // before the image is opened.
        const CliRun r = Run(command + " /nonexistent/disk.opd 1x" + out);
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_EQ(r.err, "varnex-cli " + command + ": INDEX must be a number, not '1x'\n");
    }
}

TEST_F(CliSafety, DecodingFaultsAreSaidOncePerKind) {
    OpusImageWriter writer("faults");
    // Line 10 three times, then a variables area that holds no variable.
    writer.AddFile(0, 32768, 0, "dup",
                   kProgram.substr(0, 10) + kProgram.substr(0, 10) + kProgram.substr(0, 10) +
                       ByteString("\x00\x01", 2));
    const std::string image = m_dir.Write("faults.opd", writer.Build());
    CliRun r = Run("list " + Quoted(image) + " 1");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "  10 PRINT \"HI\"\n");
    // Without --verbose each kind of fault is said once, with the number of copies given in words.
    EXPECT_EQ(r.err,
              "varnex-cli list: line 10 appears 3 times; only the first copy is listed\n"
              "varnex-cli list: the program ends inside a line's number or length; that line is "
              "not listed\n");

    r = Run("list " + Quoted(image) + " 1 --verbose");
    EXPECT_EQ(r.status, 0);
    // With --verbose every fault appears in the log form: one for each of the two extra copies,
    // and one for the data after them.
    EXPECT_EQ(r.err,
              "varnex-cli list: Error 457 (This key is already associated with an element of this "
              "collection) happened in AnalyzeBlock at line 22\n"
              "varnex-cli list: Error 457 (This key is already associated with an element of this "
              "collection) happened in AnalyzeBlock at line 22\n"
              "varnex-cli list: Error 5 (Invalid procedure call or argument) happened in "
              "AnalyzeBlock at line 21\n");
}

TEST_F(CliSafety, BytesThatAreNoOpusDiskAreDecodedAfterAWarning) {
    const std::string zeros = m_dir.Write("zeros.opd", ByteString(184320, '\0'));
    // All-zero bytes of a disk's size bring a warning, but the catalogue is still decoded and the
    // exit status is 0.
    const CliRun r = Run("catalog " + Quoted(zeros));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "varnex-cli: warning: " + zeros +
                         " does not look like an Opus disk (no boot sector or disk entry); "
                         "decoding it anyway.\n");
    // A real Opus image gives no warning at all.
    EXPECT_EQ(Run("catalog " + Quoted(m_image)).err, "");
}
