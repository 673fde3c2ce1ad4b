#pragma once
// The few file-system operations the settings file and the activity log
// need. Every operation reports failure by its result and never throws, so
// a test can fail any one of them through a fake.

#include <string>
#include <string_view>

namespace varnex {

class IFileSystem {
public:
    virtual ~IFileSystem() = default;
    // True only for a directory; a file of that name does not count.
    virtual bool DirectoryExists(const std::string& sPath) const = 0;
    // Creates one directory whose parent exists; true when it exists afterwards.
    virtual bool MakeDirectory(const std::string& sPath) = 0;
    // True for an existing entry that is not a directory.
    virtual bool FileExists(const std::string& sPath) const = 0;
    // Appends the bytes to the file, creating it when missing.
    virtual bool AppendBytes(const std::string& sPath, std::string_view sBytes) = 0;
    // Reads the whole file into sBytes.
    virtual bool ReadAll(const std::string& sPath, std::string& sBytes) const = 0;
    // Replaces the file's whole content, creating it when missing.
    virtual bool WriteAll(const std::string& sPath, std::string_view sBytes) = 0;
    // True when a file can be created in the directory. Checked by trying,
    // since permission bits say nothing for a privileged user or under
    // access-control lists.
    virtual bool IsDirectoryWritable(const std::string& sPath) = 0;
};

} // namespace varnex
