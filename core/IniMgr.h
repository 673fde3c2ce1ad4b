#pragma once
// The program's settings file and the other INI files it reads. The rules:
// sections and keys match whatever their case, a missing file, section or
// key reads as the caller's default, a value comes back cut to 1,022
// characters, the first write creates the file, and a write changes the one
// entry and keeps every other line as it was. Texts pass through as bytes
// (the system's 8-bit code page).

#include "seams/IFileStore.h"

#include <string>

namespace varnex {

class IniMgr {
public:
    // The longest value a read returns: a longer value is cut there.
    static constexpr std::size_t kMaxValueLength = 1022;

    // sIniFilePath is the program's own INI file, used when a caller passes
    // an empty file name.
    IniMgr(IFileStore& fs, std::string sIniFilePath)
        : m_fs(fs), m_sIniFilePath(std::move(sIniFilePath)) {}

    const std::string& IniFilePath() const { return m_sIniFilePath; }

    // The value of sKey in sSection of sFile, or sDefault when there is none
    // (also cut to 1,022 characters).
    std::string ReadIniValue(const std::string& sSection, const std::string& sKey,
                             const std::string& sDefault, const std::string& sFile) const;

    // Sets sKey in sSection of sFile to sValue, creating the file, the
    // section or the key as needed. Failures are silent.
    void WriteIniValue(const std::string& sSection, const std::string& sKey,
                       const std::string& sValue, const std::string& sFile);

private:
    const std::string& FileOrDefault(const std::string& sFile) const {
        return sFile.empty() ? m_sIniFilePath : sFile;
    }

    IFileStore& m_fs;
    std::string m_sIniFilePath;
};

} // namespace varnex
