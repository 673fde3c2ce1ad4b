#pragma once
// Recognising a flux capture among the files a user opens, and decoding it
// into a disk image through the file store: an SCP or HFE file by its
// signature, a KryoFlux stream set by a folder holding track00.0.raw or by
// any one of its trackNN.S.raw files.

#include "FluxDecode.h"
#include "seams/IFileStore.h"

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
// track00.0.raw, or one trackNN.S.raw file that starts as a stream does),
// or empty when it names none.
std::string KryoFluxSetPrefix(IFileStore& files, const std::string& sPath);

// Decodes the set every track file of which starts with sPrefix. Throws
// AppError for a set whose files cannot be read or exceed their bounds.
FluxDecodeResult DecodeKryoFluxSet(IFileStore& files, const std::string& sPrefix);

// Decodes an SCP or HFE capture already read into memory. Throws AppError
// naming sPath when the bytes break their container's layout.
FluxDecodeResult DecodeFluxBytes(std::string_view bytes, FluxContainer eContainer,
                                 const std::string& sPath);

} // namespace varnex
