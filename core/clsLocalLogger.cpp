#include "clsLocalLogger.h"

#include "FolderTree.h"
#include "PathSeparator.h"
#include "TextEncoding.h"
#include "seams/IFileStore.h"

#include <array>

namespace varnex {

namespace {
constexpr std::array<const char*, 5> kSeverityTexts = {"   STOP    ", "   ERROR   ", "  WARNING  ",
                                                       "INFORMATION", "   DEBUG   "};

std::string WithoutExtension(const std::string& sFileName) {
    const auto dot = sFileName.rfind('.');
    return (dot == std::string::npos || dot == 0) ? sFileName : sFileName.substr(0, dot);
}
} // namespace

clsLocalLogger::clsLocalLogger(const MacroContext& ctx)
    : m_ctx(ctx), m_sRootFolder(EnvironmentValue(ctx.env, "NW") + kPathSeparator + "Vor" +
                                kPathSeparator + "Data" + kPathSeparator + "Logs" + kPathSeparator),
      m_sExePrefix(WithoutExtension(ctx.env.ExecutableName()) + "_"),
      m_sComputerName(EnvironmentValue(ctx.env, "ComputerName")),
      m_sFileName(m_sExePrefix + m_sComputerName) {}

void clsLocalLogger::SetLogRootFolder(const std::string& sNewFolderName) {
    std::string folder = ExpandValue(m_ctx, sNewFolderName);
    if (folder.empty() || folder.back() != kPathSeparator) folder += kPathSeparator;
    m_sRootFolder = std::move(folder);
}

std::string clsLocalLogger::SeverityString(std::int32_t eSeverity) const {
    if (eSeverity < 0 || eSeverity >= static_cast<std::int32_t>(kSeverityTexts.size()))
        return "  unknown  ";
    return kSeverityTexts[static_cast<std::size_t>(eSeverity)];
}

std::string clsLocalLogger::TodaysLogFolder() const {
    return ExpandValue(m_ctx, m_sRootFolder + FormatDatePattern(m_ctx.clock.Now(), "YYYYMMDD"));
}

std::string clsLocalLogger::TodaysLogFile() const {
    return TodaysLogFolder() + kPathSeparator + ExpandValue(m_ctx, m_sFileName) + ".Txt";
}

bool clsLocalLogger::LogThis(const std::string& sWhat, int eSeverity, bool bLogAnyway) {
    if (eSeverity > m_eLowestSeverity && !bLogAnyway) return true;
    try {
        const std::string severity = SeverityString(eSeverity);
        std::string folder = TodaysLogFolder();
        // The day folder cannot be made ("Cannot create log folder [...]"):
        // the entry is lost and the caller learns it from the result alone.
        if (!MakeFolderTree(folder)) return false;
        folder += kPathSeparator;
        // The clock is read again for the stamp, so an entry written across
        // midnight may carry the next day's stamp in the previous day's file.
        const std::string entry = FormatDatePattern(m_ctx.clock.Now(), "YYYY/MM/DD HH:NN:SS") +
                                  "\t[" + severity + "]\t" + sWhat + "\r\n";
        const std::string path = folder + ExpandValue(m_ctx, m_sFileName) + ".Txt";
        // The entry is UTF-8 on every system (paths may be in any script);
        // where a new file needs the byte-order mark, the first entry
        // brings it.
        bool bStartsFile = false;
        if constexpr (kUtf8FilesStartWithMark) {
            const FileKind eKind = m_ctx.fs.KindOf(path);
            bStartsFile = eKind == FileKind::Missing ||
                          (eKind == FileKind::Regular && m_ctx.fs.Length(path) == 0);
        }
        m_ctx.fs.Append(path, Utf8FileText(entry, bStartsFile));
        return true;
    } catch (...) {
        return false;
    }
}

bool clsLocalLogger::MakeFolderTree(const std::string& sFolder) {
    try {
        return varnex::MakeFolderTree(m_ctx.fs, sFolder);
    } catch (...) {
        return false;
    }
}

} // namespace varnex
