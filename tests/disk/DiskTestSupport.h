#pragma once
// Helpers of the disk tests: temporary files and byte
// pokes for damaging images built by OpusImageWriter.

#include "ByteString.h"
#include "ScriptedSeams.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace varnex::test {

// A folder of its own per test, removed afterwards.
class TempDir {
public:
    TempDir() {
        static int counter = 0;
        m_path = std::filesystem::temp_directory_path() /
                 ("varnex-disk-test-" +
                  std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) +
                  "-" + std::to_string(++counter));
        std::filesystem::create_directories(m_path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    std::string Write(const std::string& sName, const ByteString& bytes) const {
        const auto p = m_path / sName;
        std::ofstream(p, std::ios::binary).write(bytes.data(), bytes.size());
        return p.string();
    }
    std::string Path(const std::string& sName) const { return (m_path / sName).string(); }

private:
    std::filesystem::path m_path;
};

inline ByteString ReadAll(const std::string& sPath) {
    std::ifstream in(sPath, std::ios::binary);
    return ByteString(std::istreambuf_iterator<char>(in), {});
}

inline void PokeLE16(ByteString& image, std::size_t at, std::uint16_t v) {
    image[at] = static_cast<char>(v & 0xFF);
    image[at + 1] = static_cast<char>(v >> 8);
}

// Offset of catalogue entry i.
inline std::size_t EntryAt(std::size_t i) {
    return 256 + 16 * i;
}

} // namespace varnex::test
