#pragma once
// Helpers of the file tests: the entries of a scratch folder, the side files
// among them, and entries of every kind that is not a regular file.

#include "TempFolder.h"
#include "seams/IFileStore.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>
#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace varnex::test {

inline std::vector<std::string> SortedNames(const TempFolder& dir) {
    auto names = dir.Names();
    std::sort(names.begin(), names.end());
    return names;
}

// Side files (".vx" + ten letters or digits + ".tmp") in the folder.
inline int SideFilesIn(const TempFolder& dir) {
    int n = 0;
    for (const auto& name : dir.Names())
        if (name.size() == 17 && name.rfind(".vx", 0) == 0 && name.substr(13) == ".tmp") ++n;
    return n;
}

struct SpecialFile {
    std::string sPath;
    FileKind eKind;
};

// A folder, a FIFO, a socket and, where the process may make one, a
// character device (the null device's numbers) in the scratch folder; on
// Windows, where a folder cannot hold the others, the folder alone.
inline std::vector<SpecialFile> MakeSpecialFiles(const TempFolder& dir) {
    std::vector<SpecialFile> made;
    const std::string folder = dir / "folder.tap";
    std::filesystem::create_directory(FsPath(folder));
    made.push_back({folder, FileKind::Directory});
#ifndef _WIN32
    const std::string fifo = dir / "fifo.tap";
    if (::mkfifo(fifo.c_str(), 0644) == 0) made.push_back({fifo, FileKind::Fifo});
    const std::string socketPath = dir / "socket.tap";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (fd >= 0 && socketPath.size() < sizeof address.sun_path) {
        socketPath.copy(address.sun_path, socketPath.size());
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
            made.push_back({socketPath, FileKind::Socket});
    }
    if (fd >= 0) ::close(fd);
    const std::string device = dir / "device.tap";
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        made.push_back({device, FileKind::CharacterDevice});
#endif
    return made;
}

} // namespace varnex::test
