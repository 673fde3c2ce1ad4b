#pragma once
// What the disk fuzzer does with one input, shared with the regression test
// that replays the inputs once found to fail: the bytes are loaded as an image
// file (any size accepted), its geometry decided, the catalogue is decoded
// and dumped, every record is described, the disk is edited where the
// editor takes it, and the bytes are read as Spectrum text and numbers.

#include "AppError.h"
#include "FluxImageLoader.h"
#include "ImageLoader.h"
#include "LocalFileStore.h"
#include "OpusCatalogue.h"
#include "OpusDiskEditor.h"
#include "OpusFileDescription.h"
#include "ZXText.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace varnex::fuzz {

struct NullLog : ILogSink {
    bool LogThis(const std::string&, int, bool) override { return true; }
};

struct AlwaysYes : IPrompt {
    MessageButton Show(const std::string&, MessageStyle, const std::string&) override {
        return MessageButton::Yes;
    }
};

// Runs the engine over `bytes`. When sScratchFile is given the bytes are
// loaded through it as an image file first (file input is slow, so the
// fuzzer does this for a share of its inputs only). Returns an empty text
// when all went well, otherwise what went wrong.
// An editor takes the image or refuses it with an AppError; what it takes
// survives a file added, one deleted and compaction, and reads back whole.
inline std::string RunDiskEditor(std::string_view image) {
    try {
        OpusDiskEditor disk(image);
        const std::size_t lFiles = disk.FileCount();
        try {
            disk.AddFile({3, 0, 0, "fuzz", ByteString(300, 'z')}, NameClash::Rename);
            disk.DeleteFiles({1});
        } catch (const AppError&) {
            // A full disk or catalogue, an empty one: the editor is as it was.
        }
        disk.Compact();
        const ByteString edited = disk.Image();
        if (edited.size() != disk.Geometry().ImageBytes()) return "an edited image of another size";
        NullLog log;
        std::vector<OpusFileInfo> files;
        if (!GetDiskFiles(edited, files, log) || files.size() != disk.FileCount() + 1 ||
            disk.FileCount() > lFiles + 1)
            return "an edited image whose catalogue does not read back";
    } catch (const AppError&) {
        // Refused: an image the editor cannot trust.
    }
    return {};
}

inline std::string RunDiskEngine(std::string_view bytes, const std::string& sScratchFile) {
    NullLog log;
    ByteString image(bytes);
    if (!sScratchFile.empty()) {
        if (std::FILE* f = std::fopen(sScratchFile.c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        AlwaysYes yes;
        image.clear();
        // Bytes that begin as a flux capture are decoded as one, and a
        // capture that breaks its container's layout is refused: no fault.
        const bool bFlux = FluxContainerOfBytes(bytes) != FluxContainer::None;
        LocalFileStore store;
        if (!LoadImageFile(store, sScratchFile, image, log, yes, "fuzz").Loaded())
            return bFlux ? std::string() : "the load failed";
        if (!bFlux && image != bytes) return "the image differs from the file";
    }

    const GeometryDecision geometry = DecideGeometry(image);
    if (LogicalView(image, geometry.Geometry).size() > image.size())
        return "the logical view is longer than the image";

    std::vector<OpusFileInfo> files;
    if (GetDiskFiles(image, files, log)) {
        for (const OpusFileInfo& file : files) {
            if (file.Data.size() > static_cast<std::size_t>(file.DataLength))
                return "Data longer than DataLength";
            const OpusFileDescription d = DescribeOpusFile(file);
            if (d.lIcon < 2 || d.lIcon > 7) return "icon out of range";
            for (unsigned char ch : file.Entry.Name)
                if ((ch < 32 || ch > 126) && ch != 0xA9) return "name outside its alphabet";
        }
    }
    if (std::string fault = RunDiskEditor(image); !fault.empty()) return fault;
    (void)BuildCatalogueDump("fuzz", image);
    (void)ExpandZXString(image, true);
    (void)ExpandZXString(image, false);
    (void)DecodeZXNumber(image);
    return {};
}

} // namespace varnex::fuzz
