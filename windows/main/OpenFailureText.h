#pragma once
// Why an image file could not be opened, in the words a user reads: the
// file's path and the cause, never an error number. The image loader only
// logs a read that fails; ReadFailureWitness stands between it and the file
// store to keep that failure so the window can still say what happened.

#include "AppError.h"
#include "seams/IFileStore.h"

#include <optional>
#include <string>

namespace varnex {

// "[/disks/x] is a folder, not a disk image file."
std::string NotAnImageFileText(const std::string& sPath, FileKind eKind);
// "[/disks/x] cannot be read: permission denied."
std::string UnreadableImageText(const std::string& sPath, const AppError& error);
// "[/disks/x] holds no Opus catalogue, so there is nothing to list." (or,
// for a file of no bytes at all, that it is empty).
std::string NoCatalogueText(const std::string& sPath, bool bEmpty);

class ReadFailureWitness : public IFileStore {
public:
    explicit ReadFailureWitness(IFileStore& inner) : m_inner(inner) {}

    // The first failure of Length or Read since construction.
    const std::optional<AppError>& Failure() const { return m_failure; }

    bool Exists(const std::string& sPath) override { return m_inner.Exists(sPath); }
    FileKind KindOf(const std::string& sPath) override { return m_inner.KindOf(sPath); }
    std::uintmax_t Length(const std::string& sPath) override;
    ByteString Read(const std::string& sPath, std::uintmax_t lMaxBytes) override;
    void Append(const std::string& sPath, std::string_view sBytes) override {
        m_inner.Append(sPath, sBytes);
    }
    void Replace(const std::string& sPath, std::string_view sBytes) override {
        m_inner.Replace(sPath, sBytes);
    }
    void Update(const std::string& sPath, const Change& change) override {
        m_inner.Update(sPath, change);
    }
    bool MakeDirectory(const std::string& sPath) override { return m_inner.MakeDirectory(sPath); }
    bool IsDirectoryWritable(const std::string& sPath) override {
        return m_inner.IsDirectoryWritable(sPath);
    }

private:
    template <typename Call> auto Witnessed(Call call) -> decltype(call());

    IFileStore& m_inner;
    std::optional<AppError> m_failure;
};

} // namespace varnex
