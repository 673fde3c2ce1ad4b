#pragma once
// Recognising a flux capture among the files a user opens, and decoding it
// into a disk image through the file store: an SCP or HFE file by its
// signature, a KryoFlux stream set by a folder holding track00.0.raw or by
// any one of its trackNN.S.raw files.

#include "FluxDecode.h"
#include "seams/IFileStore.h"

#include <optional>
#include <string>
#include <string_view>

namespace varnex {

enum class FluxContainer { None, Scp, Hfe, KryoFlux };

// "SCP", "HFE", "KryoFlux stream".
std::string FluxContainerName(FluxContainer eContainer);

// The container of a capture from its bytes (SCP and HFE), or None.
FluxContainer FluxContainerOfBytes(std::string_view bytes);

// True when the name alone says a flux capture may be there (.scp, .hfe,
// .raw, any case): such a file is read up to the flux bound rather than
// the image bound.
bool HasFluxExtension(std::string_view sPath);

// The prefix of the KryoFlux stream set that sPath names (a folder holding
// trackNN.S.raw files, or one such file that starts as a stream does), or
// empty when it names none.
std::string KryoFluxSetPrefix(IFileStore& files, const std::string& sPath);

// Decodes the set every track file of which starts with sPrefix. Throws
// AppError for a set without track00.0.raw and for one whose files cannot
// be read or exceed their bounds.
FluxDecodeResult DecodeKryoFluxSet(IFileStore& files, const std::string& sPrefix);

// "[X] is 200,000,000 bytes, more than the 134,217,728 a flux capture may be:
// it is not read."
std::string CaptureTooLargeText(const std::string& sPath, std::uintmax_t lLength);

// "[X] (SCP capture): this capture holds a disk of 9 sectors of 512 bytes
// per track, ...: not an Opus disk. ..." with what the user may do.
std::string NotAnOpusCaptureText(const std::string& sPath, FluxContainer eContainer,
                                 const FluxLayout& layout);

// The capture sPath names, decoded whatever disk it holds, with its
// container; nothing when sPath names no capture (an image file, or no
// file). A file named as an SCP or HFE capture (.scp, .hfe) that lacks its
// signature, a capture over its bound and a broken one throw AppError.
struct DecodedCapture {
    FluxContainer Container = FluxContainer::None;
    FluxDecodeResult Decoded;
};
std::optional<DecodedCapture> DecodeCaptureAt(IFileStore& files, const std::string& sPath);

// Decodes an SCP or HFE capture already read into memory. Throws AppError
// naming sPath when the bytes break their container's layout.
FluxDecodeResult DecodeFluxBytes(std::string_view bytes, FluxContainer eContainer,
                                 const std::string& sPath);

} // namespace varnex
