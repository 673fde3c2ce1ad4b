#pragma once
// A fresh folder of its own below the system's temporary folder for one
// test, removed with everything in it afterwards, and plain whole-file reads
// and writes for the files a test puts there. Paths are the program's UTF-8
// text, as the file store takes them on every platform.

#include "WidePath.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace varnex::test {

inline std::string ReadFile(const std::string& sPath) {
    std::ifstream in(FsPath(sPath), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::string& sPath, std::string_view bytes) {
    std::ofstream(FsPath(sPath), std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        m_path = std::filesystem::temp_directory_path() /
                 ("varnex-test-" + std::to_string(stamp) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() {
        std::error_code ec;
        // A test may have taken rights away to make a write fail.
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string Path() const { return PathText(m_path); }
    std::string operator/(const std::string& sName) const {
        return PathText(m_path / FsPath(sName));
    }

    // Writes a file in the folder and returns its path.
    std::string Write(const std::string& sName, std::string_view bytes) const {
        const std::string path = *this / sName;
        WriteFile(path, bytes);
        return path;
    }

    // The names of the entries in the folder, in no particular order.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(m_path))
            names.push_back(PathText(e.path().filename()));
        return names;
    }

private:
    std::filesystem::path m_path;
};

} // namespace varnex::test
