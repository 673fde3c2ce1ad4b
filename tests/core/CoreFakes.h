#pragma once
// Scripted stand-ins for the core seams, and a scratch folder on disk.

#include "AppError.h"
#include "LocalFileStore.h"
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

// The real file store, with switches that make single operations fail the
// way a read-only medium or a full disk would.
struct FaultyFileStore : LocalFileStore {
    bool bFailMakeDirectory = false;
    bool bFailAppend = false;
    bool bFailRead = false;  // an existing file cannot be read
    bool bFailWrite = false; // nothing can be replaced
    bool bWritableDirs = true;
    std::vector<std::string> made; // every MakeDirectory call, in order

    static AppError Refused(const std::string& sPath) {
        return AppError(ErrorNumber::PermissionDenied, "Permission denied: " + sPath);
    }

    bool MakeDirectory(const std::string& sPath) override {
        made.push_back(sPath);
        return !bFailMakeDirectory && LocalFileStore::MakeDirectory(sPath);
    }
    void Append(const std::string& sPath, std::string_view sBytes) override {
        if (bFailAppend) throw AppError(ErrorNumber::DiskFull, "Disk full: " + sPath);
        LocalFileStore::Append(sPath, sBytes);
    }
    ByteString Read(const std::string& sPath, std::uintmax_t lMaxBytes) override {
        if (bFailRead) throw Refused(sPath);
        return LocalFileStore::Read(sPath, lMaxBytes);
    }
    void Replace(const std::string& sPath, std::string_view sBytes) override {
        if (bFailWrite) throw Refused(sPath);
        LocalFileStore::Replace(sPath, sBytes);
    }
    void Update(const std::string& sPath, const Change& change) override {
        if (bFailWrite) throw Refused(sPath);
        LocalFileStore::Update(sPath, [&](std::string_view sOld, bool bExisted) {
            if (bFailRead && bExisted) throw Refused(sPath);
            return change(sOld, bExisted);
        });
    }
    bool IsDirectoryWritable(const std::string& sPath) override {
        return bWritableDirs && LocalFileStore::IsDirectoryWritable(sPath);
    }
};

// A file store in which nothing exists and nothing can be made: a path on a
// drive or share that is not there.
struct AbsentFileStore : IFileStore {
    int lExistenceChecks = 0;
    static AppError Missing(const std::string& sPath) {
        return AppError(ErrorNumber::PathNotFound, "Path not found: " + sPath);
    }
    bool Exists(const std::string&) override {
        ++lExistenceChecks;
        return false;
    }
    FileKind KindOf(const std::string&) override {
        ++lExistenceChecks;
        return FileKind::Missing;
    }
    std::uintmax_t Length(const std::string& sPath) override { throw Missing(sPath); }
    ByteString Read(const std::string& sPath, std::uintmax_t) override { throw Missing(sPath); }
    void Append(const std::string& sPath, std::string_view) override { throw Missing(sPath); }
    void Replace(const std::string& sPath, std::string_view) override { throw Missing(sPath); }
    void Update(const std::string& sPath, const Change&) override { throw Missing(sPath); }
    bool MakeDirectory(const std::string&) override { return false; }
    bool IsDirectoryWritable(const std::string&) override { return false; }
};

} // namespace varnex::test
