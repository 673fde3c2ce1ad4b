#include "ImageLoader.h"

#include "DiskImage.h"
#include "LocalFileStore.h"
#include "PathSeparator.h"
#include "Severity.h"
#include "StepRunner.h"

namespace varnex {

namespace {
constexpr const char* kCrLf = "\r\n";
}

std::string BuildCatalogueDump(const std::string& sPath, std::string_view image) {
    std::string dump = "Disk Image [" + ShownPath(sPath) + "] catalog:" + kCrLf;
    for (std::size_t offset = OpusGeometry::CatalogueStart;
         offset < OpusGeometry::CatalogueEnd && offset < image.size();
         offset += OpusGeometry::EntrySize) {
        std::string chars;
        dump += '\t';
        dump += Hex(static_cast<std::uint32_t>(offset), 4);
        dump += ": ";
        for (std::size_t i = offset; i < offset + OpusGeometry::EntrySize; ++i) {
            if (i >= image.size()) {
                dump += "-- ";
                chars += ' ';
                continue;
            }
            const std::uint8_t b = ByteAt(image, i);
            dump += Hex(b, 2);
            dump += ' ';
            chars += (b >= 32 && b <= 128) ? static_cast<char>(b) : '.';
        }
        dump += chars;
        dump += kCrLf;
    }
    return dump;
}

bool LoadImageFile(IFileStore& files, const std::string& sFileName, ByteString& diskImage,
                   ILogSink& log, IPrompt& prompt, const std::string& sMessageTitle) {
    StepRunner steps(log, "LoadImageFile", ErrorEnding::SpaceParenIn);

    std::uintmax_t length = 0;
    if (!steps.Run(1, [&] { length = files.Length(sFileName); })) return false;

    const auto askAnyway = [&] {
        const auto answer =
            prompt.Show(std::string("This seems not to be a real OPUS Discovery disk image file.") +
                            kCrLf + "Should the file be loaded anyway?",
                        MessageStyle::QuestionYesNo, sMessageTitle);
        if (answer == MessageButton::Yes) return true;
        prompt.Show("File load ignored.", MessageStyle::InformationOK, sMessageTitle);
        return false;
    };
    // A file of this size is no disk, whatever the answer: it is not read.
    if (length > kMaxImageFileLength) {
        if (!askAnyway()) return false;
        prompt.Show(TooLargeForAnImageText(sFileName, length), MessageStyle::ExclamationOK,
                    sMessageTitle);
        return false;
    }

    // The old image stays until the new one has been read in full and
    // accepted.
    ByteString loaded;
    if (!steps.Run(3, [&] { loaded = ReadImageFile(files, sFileName); })) return false;
    // Only a length that neither the boot sector nor a known layout
    // explains makes the user decide.
    if (!DecideGeometry(loaded, length).LengthExplained && !askAnyway()) return false;
    diskImage = std::move(loaded);

    std::string dump;
    steps.Run(4, [&] { dump = BuildCatalogueDump(sFileName, diskImage); });
    steps.Run(5, [&] { log.LogThis(dump, sev_4_Debug, false); });
    return true;
}

bool LoadImageFile(const std::string& sFileName, ByteString& diskImage, ILogSink& log,
                   IPrompt& prompt, const std::string& sMessageTitle) {
    LocalFileStore files;
    return LoadImageFile(files, sFileName, diskImage, log, prompt, sMessageTitle);
}

} // namespace varnex
