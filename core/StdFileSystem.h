#pragma once
// The real file system through the standard library.

#include "seams/IFileSystem.h"

namespace varnex {

class StdFileSystem : public IFileSystem {
public:
    bool DirectoryExists(const std::string& sPath) const override;
    bool MakeDirectory(const std::string& sPath) override;
    bool FileExists(const std::string& sPath) const override;
    bool AppendBytes(const std::string& sPath, std::string_view sBytes) override;
    bool ReadAll(const std::string& sPath, std::string& sBytes) const override;
    bool WriteAll(const std::string& sPath, std::string_view sBytes) override;
    bool IsDirectoryWritable(const std::string& sPath) override;
};

} // namespace varnex
