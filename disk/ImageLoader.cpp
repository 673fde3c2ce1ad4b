#include "ImageLoader.h"

#include "DiskImage.h"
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

std::string UnreadSectorsText(const std::string& sPath, FluxContainer eContainer,
                              const SectorMap& map, const std::string& sWhereToLook) {
    return "Not every sector of [" + sPath + "] could be read from its " +
           FluxContainerName(eContainer) + " capture: " + SectorMapSummary(map) +
           ". Missing sectors hold the filler byte 0xE5 (" + sWhereToLook + ").";
}

std::optional<SectorReport> UnreadCatalogueSector(const SectorMap& map) {
    const std::size_t lSectorBytes = static_cast<std::size_t>(map.Geometry.SectorBytes);
    if (lSectorBytes == 0) return std::nullopt;
    // The map is in image order: the first sectors hold the boot sector and
    // the catalogue.
    for (std::size_t i = 0; i < map.Sectors.size() && i * lSectorBytes < OpusGeometry::CatalogueEnd;
         ++i)
        if (map.Sectors[i].Status == SectorStatus::Missing ||
            map.Sectors[i].Status == SectorStatus::Bad)
            return map.Sectors[i];
    return std::nullopt;
}

std::string UnreadCatalogueText(const SectorReport& sector, const DiskGeometry& geometry) {
    std::string sText = "the catalogue could not be read: sector " +
                        std::to_string(sector.Place.Sector) + " of cylinder " +
                        std::to_string(sector.Place.Cylinder);
    if (geometry.Heads > 1) sText += ", side " + std::to_string(sector.Place.Head) + ",";
    return sText + " is " + SectorStatusText(sector.Status);
}

namespace {

// The loader's numbered steps: a failed step is logged by the step runner in
// the loader's form, and its error is kept for the result.
class LoadSteps {
public:
    explicit LoadSteps(ILogSink& log) : m_runner(log, "LoadImageFile", ErrorEnding::SpaceParenIn) {}

    template <typename F> bool Run(int lPosition, F&& step) {
        return m_runner.Run(lPosition, [&] {
            try {
                step();
            } catch (const std::exception& e) {
                Keep(ToAppError(e));
                throw;
            } catch (...) {
                Keep(UnknownAppError());
                throw;
            }
        });
    }

    ImageLoadResult Failed() const { return {ImageLoadOutcome::Failed, m_error, false, {}}; }

private:
    void Keep(AppError error) {
        if (!m_error) m_error = std::move(error);
    }

    StepRunner m_runner;
    std::optional<AppError> m_error;
};

} // namespace

ImageLoadResult LoadImageFile(IFileStore& files, const std::string& sFileName,
                              ByteString& diskImage, ILogSink& log, IPrompt& prompt,
                              const std::string& sMessageTitle, const std::string& sWhereToLook) {
    LoadSteps steps(log);
    ImageLoadResult result;

    // A decoded capture always has the length of its geometry: no question.
    const auto acceptFlux = [&](FluxDecodeResult&& decoded, FluxContainer eContainer) {
        // Another disk's sectors would be listed as junk files: refused, in words.
        if (!decoded.Layout.IsOpus()) {
            prompt.Show(NotAnOpusCaptureText(sFileName, eContainer, decoded.Layout),
                        MessageStyle::ExclamationOK, sMessageTitle);
            result.Outcome = ImageLoadOutcome::NotAnOpusDisk;
            return std::move(result);
        }
        log.LogThis("Flux image [" + sFileName + "] (" + FluxContainerName(eContainer) +
                        "): " + SectorMapSummary(decoded.Map),
                    sev_4_Debug, false);
        // Filler is never left unsaid: the user learns of it as the disk opens.
        if (!AllSectorsRead(decoded.Map))
            prompt.Show(UnreadSectorsText(sFileName, eContainer, decoded.Map, sWhereToLook),
                        MessageStyle::ExclamationOK, sMessageTitle);
        diskImage = std::move(decoded.Image);
        result.Outcome = ImageLoadOutcome::Loaded;
        result.Details = {DiskOrigin::FluxCapture, eContainer, std::move(decoded.Map)};
        return std::move(result);
    };
    // A stream set is a folder of files, or named by one of them.
    const std::string sStreamSet = KryoFluxSetPrefix(files, sFileName);
    if (!sStreamSet.empty()) {
        FluxDecodeResult decoded;
        if (!steps.Run(2, [&] { decoded = DecodeKryoFluxSet(files, sStreamSet); }))
            return steps.Failed();
        return acceptFlux(std::move(decoded), FluxContainer::KryoFlux);
    }

    std::uintmax_t length = 0;
    if (!steps.Run(1, [&] { length = files.Length(sFileName); })) return steps.Failed();
    if (HasFluxExtension(sFileName) && length > FluxLimits::MaxFileBytes) {
        steps.Run(3, [&] {
            throw AppError(ErrorNumber::InvalidArgument, CaptureTooLargeText(sFileName, length));
        });
        return steps.Failed();
    }
    // A capture is larger than any disk; only a name that says it may be one
    // is read up to the capture's own bound.
    if (HasFluxExtension(sFileName) && length > kMaxImageFileLength &&
        length <= FluxLimits::MaxFileBytes) {
        ByteString capture;
        if (!steps.Run(3, [&] { capture = files.Read(sFileName, FluxLimits::MaxFileBytes); }))
            return steps.Failed();
        const FluxContainer eContainer = FluxContainerOfBytes(capture);
        if (eContainer != FluxContainer::None) {
            FluxDecodeResult decoded;
            if (!steps.Run(3, [&] { decoded = DecodeFluxBytes(capture, eContainer, sFileName); }))
                return steps.Failed();
            return acceptFlux(std::move(decoded), eContainer);
        }
    }

    const auto askAnyway = [&] {
        result.SizeQuestionAsked = true;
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
        result.Outcome = ImageLoadOutcome::RefusedByUser;
        if (!askAnyway()) return result;
        prompt.Show(TooLargeForAnImageText(sFileName, length), MessageStyle::ExclamationOK,
                    sMessageTitle);
        result.Outcome = ImageLoadOutcome::TooLarge;
        return result;
    }

    // The old image stays until the new one has been read in full and
    // accepted.
    ByteString loaded;
    if (!steps.Run(3, [&] { loaded = ReadImageFile(files, sFileName); })) return steps.Failed();
    if (const FluxContainer eContainer = FluxContainerOfBytes(loaded);
        eContainer != FluxContainer::None) {
        FluxDecodeResult decoded;
        if (!steps.Run(3, [&] { decoded = DecodeFluxBytes(loaded, eContainer, sFileName); }))
            return steps.Failed();
        return acceptFlux(std::move(decoded), eContainer);
    }
    // Only a length that neither the boot sector nor a known layout
    // explains makes the user decide.
    const GeometryDecision decided = DecideGeometry(loaded, length);
    if (!decided.LengthExplained && !askAnyway()) {
        result.Outcome = ImageLoadOutcome::RefusedByUser;
        return result;
    }
    diskImage = std::move(loaded);
    result.Outcome = ImageLoadOutcome::Loaded;
    result.Details = {DiskOrigin::ImageFile, FluxContainer::None,
                      SectorMapOfImage(decided.Geometry)};

    std::string dump;
    steps.Run(4, [&] { dump = BuildCatalogueDump(sFileName, diskImage); });
    steps.Run(5, [&] { log.LogThis(dump, sev_4_Debug, false); });
    return result;
}

} // namespace varnex
