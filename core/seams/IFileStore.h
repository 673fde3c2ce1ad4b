#pragma once
// Every file the program reads or writes goes through this one seam: disk
// images, tapes and the other files the viewers save, the settings file and
// the activity log. LocalFileStore reaches the real file system; tests put a
// store in its place that fails where they want it to.
//
// Reads and writes throw an AppError whose description names the cause and
// the path ("Disk full: /home/me/games.tap"), and a failed write leaves the
// file exactly as it was. The questions about folders that the log and the
// settings ask answer with a plain bool and never throw.

#include "ByteString.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace varnex {

// What a path names, links followed to their end.
enum class FileKind {
    Missing,
    Regular,
    Directory,
    Fifo,
    CharacterDevice,
    BlockDevice,
    Socket,
    Other,
};

// The kind in words for messages: "a directory", "a FIFO (named pipe)", ...
std::string FileKindText(FileKind eKind);

class IFileStore {
public:
    virtual ~IFileStore() = default;

    // True when anything at all is at the path, a link to nothing included.
    virtual bool Exists(const std::string& sPath) = 0;

    // What is at the path; Missing also when the way to it cannot be searched.
    virtual FileKind KindOf(const std::string& sPath) = 0;

    // The length of a regular file. Throws 53 when nothing is there, 70 when
    // the way is barred, 75 naming the kind of anything but a regular file.
    virtual std::uintmax_t Length(const std::string& sPath) = 0;

    // The whole of a regular file, read-only. A file longer than lMaxBytes is
    // refused before anything of it is read. A FIFO or a device is refused
    // without waiting on it.
    virtual ByteString Read(const std::string& sPath, std::uintmax_t lMaxBytes) = 0;

    // Adds the bytes at the end of the file, creating it when missing; what a
    // failed append managed to write is taken back. For files that grow an
    // entry at a time, like the activity log.
    virtual void Append(const std::string& sPath, std::string_view sBytes) = 0;

    // Makes the file hold exactly these bytes, in one step: they go to a side
    // file in the same folder, reach the disk, and are renamed over the old
    // file, so a failure or a kill at any moment leaves the old file or the
    // complete new one. The new file keeps the old one's permissions, a link
    // is written through, and only a regular file (or a link to one) is ever
    // replaced.
    virtual void Replace(const std::string& sPath, std::string_view sBytes) = 0;

    // What the file should hold, made from what it holds now (empty and
    // bExisted false when there is no file yet). Throwing from it leaves the
    // file untouched.
    using Change = std::function<ByteString(std::string_view sOld, bool bExisted)>;

    // Replace with the bytes `change` makes of the present content, under an
    // exclusive lock that every other Update and Replace of the same file,
    // in this process or another, waits for: no change made in between is
    // lost.
    virtual void Update(const std::string& sPath, const Change& change) = 0;

    // Creates one directory whose parent exists; true when it exists afterwards.
    virtual bool MakeDirectory(const std::string& sPath) = 0;

    // True when a file can be created in the directory. Found by trying,
    // since permission bits say nothing for a privileged user or under
    // access-control lists.
    virtual bool IsDirectoryWritable(const std::string& sPath) = 0;

    bool DirectoryExists(const std::string& sPath) { return KindOf(sPath) == FileKind::Directory; }
    // True for an existing entry that is not a directory.
    bool FileExists(const std::string& sPath) {
        const FileKind eKind = KindOf(sPath);
        return eKind != FileKind::Missing && eKind != FileKind::Directory;
    }
};

} // namespace varnex
