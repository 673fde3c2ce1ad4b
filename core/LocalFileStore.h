#pragma once
// The real file system. A replacement is written to a temporary file beside
// the target and renamed over it only once it is complete, so a write that
// fails midway (disk full, device gone) never costs the user the file that
// was there before. The new file keeps the old one's permissions, and a
// link is written through rather than replaced. An append that fails is cut
// back to the old length.

#include "IFileStore.h"

#include <cstdio>

namespace varnex {

class LocalFileStore : public IFileStore {
public:
    bool Exists(const std::string& sPath) override;
    void Append(const std::string& sPath, std::string_view sBytes) override;
    void Replace(const std::string& sPath, std::string_view sBytes) override;

protected:
    // Writes all the bytes to an open file; false (with errno set) when it
    // could not. Tests override it to fail partway through.
    virtual bool WriteAll(std::FILE* file, std::string_view sBytes);

private:
    // Writes and closes the file; 0 when all went well, else the errno.
    int WriteAndClose(std::FILE* file, std::string_view sBytes);
};

} // namespace varnex
