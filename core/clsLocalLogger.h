#pragma once
// The activity log: one text file per day below a root folder, one entry
// per event, each stamped with date, time and severity. Every entry opens
// the file, appends and closes it again, so the log is complete at every
// moment and other programs (or other copies of this one) can read and
// write it meanwhile.

#include "modValueMacros.h"
#include "seams/ILogSink.h"

#include <cstdint>
#include <string>

namespace varnex {

class clsLocalLogger : public ILogSink {
public:
    // The clock, environment and file system come in through ctx; folder
    // and file names pass through its value expansion.
    explicit clsLocalLogger(const MacroContext& ctx);

    // Always ends in the path separator once set.
    const std::string& LogRootFolder() const { return m_sRootFolder; }
    void SetLogRootFolder(const std::string& sNewFolderName);

    // Without folder and extension; expanded each time a file name is built.
    const std::string& LogFileName() const { return m_sFileName; }
    void SetLogFileName(const std::string& sNewFileName) { m_sFileName = sNewFileName; }

    // Where today's entries go: the day's folder and the file in it (which
    // exists only once an entry has been written).
    std::string TodaysLogFolder() const;
    std::string TodaysLogFile() const;

    std::int32_t LowestLogSeverity() const { return m_eLowestSeverity; }
    void SetLowestLogSeverity(std::int32_t eNewSeverity) { m_eLowestSeverity = eNewSeverity; }

    // The fixed 11-character text of a severity ("  unknown  " outside 0..4).
    std::string SeverityString(std::int32_t eSeverity) const;

    // Writes one entry when eSeverity is at most the lowest severity or when
    // bLogAnyway is set. False only when the entry could not be written;
    // nothing is shown or logged about such a failure.
    bool LogThis(const std::string& sWhat, int eSeverity, bool bLogAnyway) override;

    // True when a folder exists at sFolder afterwards (missing ancestors are
    // created from the top down).
    bool MakeFolderTree(const std::string& sFolder);

private:
    MacroContext m_ctx;
    std::string m_sRootFolder;
    std::string m_sExePrefix;
    std::string m_sComputerName;
    std::string m_sFileName;
    std::int32_t m_eLowestSeverity = 3;
};

} // namespace varnex
