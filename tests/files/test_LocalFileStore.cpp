// The file store on the real file system: whatever ends a write (a failure,
// a signal, a second writer), the file holds its old bytes or all of the
// new ones and no side file is left; only regular files are read or written.

#include "AppError.h"
#include "FilesTestSupport.h"
#include "LocalFileStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace varnex;
using namespace varnex::test;
namespace fs = std::filesystem;

namespace {

// A store whose writes stop halfway: with a disk-full error, or by a signal
// to the process (run in a child, which the signal ends).
struct StoppingStore : LocalFileStore {
    // Zero makes WriteAll fail with ENOSPC; any other value is raised as a signal once half the
    // bytes are written, before the failure return is reached.
    int lSignal = 0; // 0: fail with ENOSPC instead
    // The flag is stored inverted into the base class's m_bUnnamedSideFiles, so passing true makes
    // the store write side files that have names.
    explicit StoppingStore(bool bNamedSideFiles, int signal = 0) : lSignal(signal) {
        m_bUnnamedSideFiles = !bNamedSideFiles;
    }

protected:
    // Half the bytes go through the real write first, so a partly filled side file exists when the
    // write stops; errno is set so the store reports a disk-full failure.
    bool WriteAll(NativeFile file, std::string_view sBytes) override {
        LocalFileStore::WriteAll(file, sBytes.substr(0, sBytes.size() / 2));
        if (lSignal != 0) ::raise(lSignal);
        errno = ENOSPC;
        return false;
    }
};

#ifndef _WIN32
// Runs `body` in a child process and returns its wait status.
template <typename F> int InChild(F&& body) {
    // Output buffered in stdio is flushed before fork; otherwise the child would hold a copy and
    // could print it a second time.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The child leaves by _exit, so no atexit handlers or static destructors of the test
        // program run in it. A body that dies by a signal never gets there, and the parent reads
        // that from the wait status.
        body();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}
#endif

} // namespace

// A replace through a chain of two symbolic links writes the final target, and one through a
// dangling link creates its target made.bin. The links stay links, real.bin keeps its mode 0640,
// and no side file is left beside them.
TEST(LocalFileStore, AReplacementKeepsPermissionsAndLinksAndLeavesNoSideFile) {
#ifdef _WIN32
    GTEST_SKIP() << "a symbolic link needs a privilege on Windows (and Wine makes none), "
                    "and its permissions are no POSIX mode bits";
#endif
    TempFolder dir;
    const std::string real = dir / "real.bin";
    WriteFile(real, "old");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("real.bin", dir / "near");    // relative, from the link's folder
    fs::create_symlink(dir / "near", dir / "chain"); // a link to a link
    fs::create_symlink("made.bin", dir / "dangling");
    LocalFileStore store;
    store.Replace(dir / "chain", "new");
    store.Replace(dir / "dangling", "made through the link");

    EXPECT_EQ(ReadFile(real), "new");
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_TRUE(fs::is_symlink(dir / "chain"));
    EXPECT_TRUE(fs::is_symlink(dir / "near"));
    EXPECT_EQ(ReadFile(dir / "made.bin"), "made through the link");
    EXPECT_EQ(SortedNames(dir),
              (std::vector<std::string>{"chain", "dangling", "made.bin", "near", "real.bin"}));
}

TEST(LocalFileStore, AReadOnlyFileIsKept) {
    // Renaming over a file asks only its folder, so without a look at the
    // file itself a file the user made read-only would be replaced.
    TempFolder dir;
    // Removing every write bit makes the file read-only even to its owner. Replace and Update must
    // both refuse it with PermissionDenied, and Update must refuse before it calls the change
    // function, as bChangeAsked staying false shows.
    const std::string path = dir.Write("kept.opd", "old");
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    LocalFileStore store;
    bool bChangeAsked = false;
    const std::function<void()> writes[] = {
        [&] { store.Replace(path, "new"); },
        [&] {
            store.Update(path, [&](std::string_view, bool) {
                bChangeAsked = true;
                return std::string("new");
            });
        },
    };
    for (const auto& write : writes) {
        try {
            write();
            ADD_FAILURE() << "a read-only file was replaced";
        } catch (const AppError& e) {
            EXPECT_EQ(e.Number(), ErrorNumber::PermissionDenied);
            EXPECT_EQ(e.Description(), "Permission denied: " + path + " is read-only");
        }
    }
    EXPECT_FALSE(bChangeAsked);
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(SortedNames(dir), std::vector<std::string>{"kept.opd"});
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
}

// For each special entry that could be made, each of the five operations must throw
// PathFileAccessError naming the kind. The entry must keep its kind afterwards, and no side file
// may be left in the folder.
TEST(LocalFileStore, OnlyRegularFilesAreReadOrWritten) {
    TempFolder dir;
    for (const SpecialFile& special : MakeSpecialFiles(dir)) {
        SCOPED_TRACE(special.sPath);
        LocalFileStore store;
        EXPECT_EQ(store.KindOf(special.sPath), special.eKind);
        // Each operation must throw; one that returns is recorded as a failure under its name. A
        // thrown error must carry both the number and the text naming the path and its kind.
        const auto expectRefused = [&](const char* sWhat, const std::string& sPath,
                                       auto&& operation) {
            try {
                operation();
                ADD_FAILURE() << sWhat << " went through";
            } catch (const AppError& e) {
                EXPECT_EQ(e.Number(), ErrorNumber::PathFileAccessError) << sWhat;
                EXPECT_EQ(e.Description(), "Path/File access error: " + sPath + " is " +
                                               FileKindText(special.eKind) + ", not a regular file")
                    << sWhat;
            }
        };
        const std::string& path = special.sPath;
        expectRefused("Length", path, [&] { store.Length(path); });
        expectRefused("Read", path, [&] { store.Read(path, 1000); });
        expectRefused("Replace", path, [&] { store.Replace(path, "x"); });
        expectRefused("Update", path, [&] { store.Update(path, [](auto, bool) { return "x"; }); });
        expectRefused("Append", path, [&] { store.Append(path, "x"); });
        // Also through a link, as --force would meet it; the message names
        // the path the user gave.
#ifndef _WIN32 // where a link needs a privilege
        const std::string link = path + ".link";
        // The link points at the special entry, so Replace and Update must look through it to the
        // target, and must still leave the link itself in place.
        fs::create_symlink(path, link);
        expectRefused("Replace", link, [&] { store.Replace(link, "x"); });
        expectRefused("Update", link, [&] { store.Update(link, [](auto, bool) { return "x"; }); });
        EXPECT_TRUE(fs::is_symlink(link));
#endif
        EXPECT_EQ(store.KindOf(special.sPath), special.eKind) << "still there, untouched";
    }
    EXPECT_EQ(SideFilesIn(dir), 0);
}

// The target's name is 251 letters plus ".bin", 255 characters, and a 256-character name is
// refused as too long. Side files are counted as 17-character names whatever the target's name is.
TEST(LocalFileStore, NamesOfTheLongestLengthAreWrittenBesideStaleSideFiles) {
    TempFolder dir;
    // A side file of another writer still at work: it is neither taken for
    // a target nor touched.
    WriteFile(dir / ".vxabcdefghij.tmp", "stale");
#ifndef _WIN32
    // An open descriptor holding an exclusive flock marks the stale side file as in use by another
    // writer. SideFilesIn staying at 1 after four writes shows that none of them removed it or
    // left one of its own.
    const int held = ::open((dir / ".vxabcdefghij.tmp").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
#endif
    const std::string longest = dir / (std::string(251, 'n') + ".bin");
    LocalFileStore store;
    store.Replace(longest, "first");
    store.Update(longest, [](std::string_view old, bool) { return std::string(old) + "+second"; });
    store.Append(longest, "+third");
    store.Replace(longest, "replaced");
    EXPECT_EQ(ReadFile(longest), "replaced");
    EXPECT_EQ(ReadFile(dir / ".vxabcdefghij.tmp"), "stale");
    EXPECT_EQ(SideFilesIn(dir), 1);
#ifndef _WIN32
    ::close(held);
#endif
    // The same refusal is made twice: EXPECT_THROW checks that it throws, and the second call
    // catches it to look at its text.
    EXPECT_THROW(store.Replace(dir / (std::string(256, 'n')), "x"), AppError);
    try {
        store.Replace(dir / (std::string(256, 'n')), "x");
    } catch (const AppError& e) {
        EXPECT_NE(e.Description().find("the name is too long"), std::string::npos)
            << e.Description();
    }
}

TEST(LocalFileStore, AFileTooLongIsRefusedBeforeItIsRead) {
    TempFolder dir;
    const std::string huge = dir / "huge";
    // Sparse: it takes no room, but reading it would take 8 GiB of memory.
    {
        WriteFile(huge, "");
        // 8 << 30 is 8,589,934,592 bytes, the length the refusal message must quote.
        fs::resize_file(huge, std::uintmax_t{8} << 30);
    }
    const std::string edge = dir / "edge";
    WriteFile(edge, std::string(4096, 'e'));
    LocalFileStore store;
    EXPECT_EQ(store.Length(huge), std::uintmax_t{8} << 30);
    // Read's second argument is the most it will read. Length still answers for the huge file, and
    // the refusal comes from the length before any byte is read.
    try {
        store.Read(huge, 4096);
        ADD_FAILURE() << "read";
    } catch (const AppError& e) {
        EXPECT_EQ(e.Number(), ErrorNumber::Overflow);
        EXPECT_EQ(e.Description(), huge + " is 8589934592 bytes, more than the 4096 read at most");
    }
    EXPECT_THROW(store.Update(huge, [](auto, bool) { return "x"; }), AppError);
    EXPECT_EQ(store.Length(huge), std::uintmax_t{8} << 30);
    EXPECT_EQ(store.Read(edge, 4096).size(), 4096u);
    // The 4096-byte file reads with a limit of 4096 and is refused with 4095, so a file exactly at
    // the limit is allowed.
    EXPECT_THROW(store.Read(edge, 4095), AppError);
}

// Every operation runs on an existing file and on a missing one, with named and with unnamed side
// files. Afterwards the old file must be unchanged and be the only entry, so the missing file was
// not created and no half-written side file stayed.
TEST(LocalFileStore, AWriteThatFailsLeavesTheOldFileOrNoFile) {
    for (const bool bNamed : {false, true}) {
        SCOPED_TRACE(bNamed ? "named side files" : "unnamed side files");
        TempFolder dir;
        WriteFile(dir / "old", "old content");
        StoppingStore full(bNamed);
        const auto change = [](std::string_view old, bool) { return std::string(old) + "new"; };
        const struct {
            const char* sWhat;
            std::function<void(const std::string&)> write;
        } writes[] = {
            {"Replace", [&](const std::string& p) { full.Replace(p, "new content"); }},
            {"Update", [&](const std::string& p) { full.Update(p, change); }},
            {"Append", [&](const std::string& p) { full.Append(p, "new content"); }},
        };
        for (const auto& w : writes) {
            for (const std::string name : {"old", "missing"}) {
                try {
                    w.write(dir / name);
                    ADD_FAILURE() << w.sWhat << " " << name;
                } catch (const AppError& e) {
                    EXPECT_EQ(e.Description(),
                              "No space left on the computer's disk: " + (dir / name))
                        << w.sWhat;
                }
            }
            EXPECT_EQ(ReadFile(dir / "old"), "old content") << w.sWhat;
            EXPECT_EQ(SortedNames(dir), std::vector<std::string>{"old"}) << w.sWhat;
        }
    }
}

#ifdef _WIN32
// On Windows both fork-based tests stay as named tests that skip.
TEST(LocalFileStore, ASignalDuringTheWriteLeavesTheOldFileAndNoSideFile) {
    GTEST_SKIP() << "a process killed by a signal, in a forked child, is POSIX only";
}

TEST(LocalFileStore, UpdatesFromTwoProcessesTakeTurns) {
    GTEST_SKIP() << "the writers are forked children, POSIX only";
}
#else
TEST(LocalFileStore, ASignalDuringTheWriteLeavesTheOldFileAndNoSideFile) {
    // SIGKILL cannot be caught, so a named side file would stay: the store
    // writes unnamed ones where it can, which vanish with the process. A
    // named one is removed by the store's handler of SIGINT and SIGTERM.
    const struct {
        int lSignal;
        bool bNamed;
    } cases[] = {{SIGKILL, false}, {SIGTERM, false}, {SIGINT, false},
                 {SIGTERM, true},  {SIGINT, true},   {SIGHUP, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(strsignal(c.lSignal)) + (c.bNamed ? ", named" : ", unnamed"));
        TempFolder dir;
        const std::string tape = dir / "a.tap";
        WriteFile(tape, "old blocks");
        // The child runs the update and dies from the signal raised mid-write. The parent checks
        // that the signal that ended it is the one raised, so a cleanup handler must not swallow
        // it, and that the tape and folder are as before.
        const int status = InChild([&] {
            StoppingStore store(c.bNamed, c.lSignal);
            store.Update(tape, [](std::string_view old, bool) {
                return std::string(old) + std::string(100000, 'n');
            });
        });
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), c.lSignal);
        EXPECT_EQ(ReadFile(tape), "old blocks");
        EXPECT_EQ(SortedNames(dir), std::vector<std::string>{"a.tap"});
    }
}

TEST(LocalFileStore, UpdatesFromTwoProcessesTakeTurns) {
    // Without the lock, two writers read the same old content and the
    // second rename throws away what the first added.
    for (const bool bStartsMissing : {true, false}) {
        TempFolder dir;
        const std::string path = dir / "shared.txt";
        if (!bStartsMissing) WriteFile(path, "");
        // There are 150 updates per writer, each adding one letter to what it read; if any update
        // were lost, that letter's count would fall below 150.
        constexpr int kRounds = 150;
        std::vector<pid_t> children;
        for (const char letter : {'a', 'b'}) {
            std::fflush(nullptr);
            const pid_t pid = ::fork();
            if (pid == 0) {
                // Each child makes its own store, so the turns are kept between processes and not
                // only within one object.
                LocalFileStore store;
                for (int i = 0; i < kRounds; ++i)
                    store.Update(path, [&](std::string_view old, bool) {
                        return std::string(old) + letter;
                    });
                ::_exit(0);
            }
            children.push_back(pid);
        }
        for (const pid_t pid : children) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        const std::string content = ReadFile(path);
        EXPECT_EQ(std::count(content.begin(), content.end(), 'a'), kRounds) << bStartsMissing;
        EXPECT_EQ(std::count(content.begin(), content.end(), 'b'), kRounds) << bStartsMissing;
        EXPECT_EQ(SortedNames(dir), std::vector<std::string>{"shared.txt"});
    }
}

// old() sets both file times 10 seconds back. A Replace of an unrelated file removes only the two
// side files that are old, unheld and of the exact pattern. The held one, the fresh one and the
// near misses (capitals, too short, trailing tilde, other prefix) are left.
TEST(LocalFileStore, AbandonedSideFilesAreClearedByTheNextWriteAndNoOtherFile) {
    TempFolder dir;
    const auto old = [&](const std::string& sName) {
        const std::string path = dir.Write(sName, "left");
        const timespec times[2] = {{::time(nullptr) - 10, 0}, {::time(nullptr) - 10, 0}};
        ::utimensat(AT_FDCWD, path.c_str(), times, 0);
        return path;
    };
    old(".vxabandoned0.tmp");
    old(".vx0123456789.tmp");
    // Another writer at work holds its side file, however long it takes.
    const int held = ::open(old(".vxstillbusy1.tmp").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    dir.Write(".vxjustmade12.tmp", "being filled"); // a moment old
    // Names that are not ours, however alike.
    for (const char* name : {".vxABANDONED0.tmp", ".vxshort.tmp", ".vxabandoned0.tmp~", "a.tmp"})
        old(name);
    LocalFileStore store;
    store.Replace(dir / "image.opd", "new");
    ::close(held);
    EXPECT_EQ(SortedNames(dir), (std::vector<std::string>{
                                    ".vxABANDONED0.tmp", ".vxabandoned0.tmp~", ".vxjustmade12.tmp",
                                    ".vxshort.tmp", ".vxstillbusy1.tmp", "a.tmp", "image.opd"}));
}

// The test holds an exclusive flock through its own descriptor. With NoticeAfter at 50 ms and
// GiveUpAfter at 1 second, OnWaiting gets the path while the store waits. Returning true waits on
// until the give-up time and false stops at once; each ends with its own error and leaves the file
// as it was.
TEST(LocalFileStore, AWaitForAnotherProgramsLockIsSaidAndBounded) {
    TempFolder dir;
    const std::string path = dir.Write("held.opd", "old");
    const int other = ::open(path.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    int lSaid = 0;
    LockWaitRules rules;
    rules.NoticeAfter = std::chrono::milliseconds(50);
    rules.GiveUpAfter = std::chrono::seconds(1);
    bool bKeepWaiting = true;
    rules.OnWaiting = [&](const std::string& sPath) {
        EXPECT_EQ(sPath, path);
        ++lSaid;
        return bKeepWaiting;
    };
    LocalFileStore store;
    store.SetLockWaitRules(rules);
    const struct {
        bool bKeepWaiting;
        std::string sError;
    } cases[] = {
        {true, "Another program still holds " + path +
                   " after 1 second; try again once it is done with it"},
        {false, "Stopped waiting for another program to finish with " + path},
    };
    for (const auto& c : cases) {
        lSaid = 0;
        bKeepWaiting = c.bKeepWaiting;
        try {
            store.Replace(path, "new");
            ADD_FAILURE() << "written under another program's lock";
        } catch (const AppError& e) {
            EXPECT_EQ(e.Description(), c.sError);
        }
        EXPECT_GE(lSaid, 1);
        EXPECT_EQ(ReadFile(path), "old");
    }
    // A lock let go while the wait is said: the write goes ahead.
    lSaid = 0;
    // Closing the only descriptor that holds the flock lets the lock go during the first notice,
    // so the update goes ahead and the callback is called exactly once.
    rules.OnWaiting = [&](const std::string&) {
        if (++lSaid == 1) ::close(other);
        return true;
    };
    store.SetLockWaitRules(rules);
    store.Update(path, [](std::string_view sOld, bool) { return std::string(sOld) + "+new"; });
    EXPECT_EQ(lSaid, 1);
    EXPECT_EQ(ReadFile(path), "old+new");
    EXPECT_EQ(SortedNames(dir), std::vector<std::string>{"held.opd"});
}
#endif // _WIN32
