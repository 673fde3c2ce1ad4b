#pragma once
// How the writers reach the file system. The program and the command line
// use LocalFileStore; tests put a store in its place that fails where they
// want it to.

#include <string>
#include <string_view>

namespace varnex {

class IFileStore {
public:
    virtual ~IFileStore() = default;

    virtual bool Exists(const std::string& sPath) = 0;

    // Adds the bytes at the end of the file, creating it when missing. On
    // failure throws an AppError and leaves the file as it was.
    virtual void Append(const std::string& sPath, std::string_view sBytes) = 0;

    // Makes the file hold exactly these bytes. On failure throws an AppError
    // and leaves any previous file of that name untouched.
    virtual void Replace(const std::string& sPath, std::string_view sBytes) = 0;
};

} // namespace varnex
