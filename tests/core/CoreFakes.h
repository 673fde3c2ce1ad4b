#pragma once
// Scripted stand-ins for the core seams, and a scratch folder on disk.

#include "StdFileSystem.h"
#include "TempFolder.h"
#include "seams/IClock.h"
#include "seams/IEnvironment.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace varnex::test {

inline LocalDateTime At(int y, int mo, int d, int h = 12, int mi = 0, int s = 0) {
    LocalDateTime t;
    t.lYear = y;
    t.lMonth = mo;
    t.lDay = d;
    t.lHour = h;
    t.lMinute = mi;
    t.lSecond = s;
    return t;
}

struct FakeClock : IClock {
    LocalDateTime now = At(2024, 1, 31, 13, 5, 9);
    // When set, each reading moves the clock on by this many seconds, so a
    // test can see which reading a result came from.
    int lStepSeconds = 0;
    mutable int lReadings = 0;

    LocalDateTime Now() const override {
        LocalDateTime t = now;
        long s = t.SecondsOfDay() + static_cast<long>(lStepSeconds) * lReadings++;
        t = t.AddDays(s / 86400);
        s %= 86400;
        t.lHour = static_cast<int>(s / 3600);
        t.lMinute = static_cast<int>(s / 60 % 60);
        t.lSecond = static_cast<int>(s % 60);
        return t;
    }
};

struct FakeEnvironment : IEnvironment {
    std::map<std::string, std::string> vars;
    std::string sCommandLine = "varnex.exe";
    std::string sExeFolder = "/opt/varnex";
    std::string sExeName = "Varnex.exe";
    std::string sHostName = "hosty";
    // The system's language as the weekday names show it.
    std::vector<std::string> weekdayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

    std::string Variable(const std::string& sName) const override {
        const auto it = vars.find(sName);
        return it == vars.end() ? std::string() : it->second;
    }
    std::string CommandLine() const override { return sCommandLine; }
    std::string ExecutableFolder() const override { return sExeFolder; }
    std::string ExecutableName() const override { return sExeName; }
    std::string HostName() const override { return sHostName; }
    std::string WeekdayAbbreviation(int lWeekday) const override {
        return weekdayNames.at(static_cast<std::size_t>(lWeekday));
    }
};

// The real file system, with switches that make single operations fail the
// way a read-only medium or a full disk would.
struct FaultyFileSystem : StdFileSystem {
    bool bFailMakeDirectory = false;
    bool bFailAppend = false;
    bool bFailRead = false;
    bool bFailWrite = false;
    bool bWritableDirs = true;
    std::vector<std::string> made; // every MakeDirectory call, in order

    bool MakeDirectory(const std::string& sPath) override {
        made.push_back(sPath);
        return !bFailMakeDirectory && StdFileSystem::MakeDirectory(sPath);
    }
    bool AppendBytes(const std::string& sPath, std::string_view sBytes) override {
        return !bFailAppend && StdFileSystem::AppendBytes(sPath, sBytes);
    }
    bool ReadAll(const std::string& sPath, std::string& sBytes) const override {
        return !bFailRead && StdFileSystem::ReadAll(sPath, sBytes);
    }
    bool WriteAll(const std::string& sPath, std::string_view sBytes) override {
        return !bFailWrite && StdFileSystem::WriteAll(sPath, sBytes);
    }
    bool IsDirectoryWritable(const std::string& sPath) override {
        return bWritableDirs && StdFileSystem::IsDirectoryWritable(sPath);
    }
};

// A file system in which nothing exists and nothing can be made: a path
// on a drive or share that is not there.
struct AbsentFileSystem : IFileSystem {
    mutable int lExistenceChecks = 0;
    bool DirectoryExists(const std::string&) const override {
        ++lExistenceChecks;
        return false;
    }
    bool MakeDirectory(const std::string&) override { return false; }
    bool FileExists(const std::string&) const override { return false; }
    bool AppendBytes(const std::string&, std::string_view) override { return false; }
    bool ReadAll(const std::string&, std::string&) const override { return false; }
    bool WriteAll(const std::string&, std::string_view) override { return false; }
    bool IsDirectoryWritable(const std::string&) override { return false; }
};

} // namespace varnex::test
