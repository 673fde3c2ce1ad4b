#pragma once
// Helpers shared by the output tests: a scratch folder and a reader of tapes
// through Debian's tzxlist (the scripted prompt and busy pointer come from
// the shared test support).

#include "OpusFileInfo.h"
#include "ScriptedSeams.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace varnex::test {

// A folder of its own under the system's temporary folder, removed at the end.
class ScratchDir {
public:
    ScratchDir() {
        std::random_device rd;
        m_path = std::filesystem::temp_directory_path() /
                 ("varnex-output-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(m_path);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    std::string operator/(const std::string& sName) const { return (m_path / sName).string(); }
    const std::filesystem::path& Path() const { return m_path; }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(m_path))
            names.push_back(e.path().filename().string());
        return names;
    }

private:
    std::filesystem::path m_path;
};

inline std::string ReadFile(const std::string& sPath) {
    std::ifstream in(sPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::string& sPath, const std::string& sBytes) {
    std::ofstream(sPath, std::ios::binary) << sBytes;
}

inline OpusFileInfo MakeRecord(int type, const std::string& sRawName, const std::string& sData,
                               int param1 = 0, int param2 = 0) {
    OpusFileInfo f;
    f.EntryKind = 1;
    f.Entry.RawName = sRawName;
    f.Entry.Name = sRawName;
    f.FileType = type;
    f.DataLength = static_cast<int>(sData.size());
    f.Param1 = param1;
    f.Param2 = param2;
    f.Data = sData;
    return f;
}

// What tzxlist made of a tape: its whole text and its verdicts.
struct TzxListing {
    bool bAvailable = false;
    std::string sText;
    int lBlocks = 0;
    int lPasses = 0;
    int lFails = 0;
};

inline int CountOf(const std::string& sText, const std::string& sWhat) {
    int n = 0;
    for (auto p = sText.find(sWhat); p != std::string::npos; p = sText.find(sWhat, p + 1))
        ++n;
    return n;
}

inline TzxListing RunTzxlist(const std::string& sPath) {
    TzxListing listing;
    if (std::system("command -v tzxlist >/dev/null 2>&1") != 0) return listing;
    listing.bAvailable = true;
    const std::string command = "tzxlist '" + sPath + "' 2>&1";
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            listing.sText.append(buffer, n);
        ::pclose(pipe);
    }
    listing.lBlocks = CountOf(listing.sText, "--= Block #");
    listing.lPasses = CountOf(listing.sText, "(PASS)");
    listing.lFails = CountOf(listing.sText, "FAIL");
    return listing;
}

} // namespace varnex::test

// Every tape a test writes goes through tzxlist too: each block must be seen
// and pass its checksum.
#define EXPECT_TAPE_READS_BACK(path, blocks)                                                       \
    do {                                                                                           \
        const auto listing_ = ::varnex::test::RunTzxlist(path);                                    \
        if (!listing_.bAvailable) {                                                                \
            std::printf("tzxlist not installed (fuse-emulator-utils); tape not cross-checked\n");  \
            break;                                                                                 \
        }                                                                                          \
        EXPECT_EQ(listing_.lBlocks, (blocks)) << listing_.sText;                                   \
        EXPECT_EQ(listing_.lPasses, (blocks)) << listing_.sText;                                   \
        EXPECT_EQ(listing_.lFails, 0) << listing_.sText;                                           \
    } while (0)
