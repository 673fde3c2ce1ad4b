/*
 * Decides whether a path names a flux capture and, if it does, decodes it through the file store.
 * DecodeCaptureAt first asks KryoFluxSetPrefix whether the path is a stream-set folder or one of
 * its track files; if so, DecodeKryoFluxSet feeds each track file, cylinder by cylinder and side
 * by side, to DecodeFluxCapture. Otherwise a regular file is read up to a bound chosen by its
 * extension, its first bytes choose SCP or HFE, and DecodeFluxBytes passes it to that reader. A
 * FluxFormatError from a reader becomes an AppError naming the file. A file with no signature
 * yields nothing unless its .scp or .hfe name claims a capture.
 */
#include "FluxImageLoader.h"

#include "AppError.h"
#include "AsciiText.h"
#include "DiskImage.h"
#include "HfeReader.h"
#include "KryoFluxReader.h"
#include "ScpReader.h"

#include <algorithm>

namespace varnex {

namespace {

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Every refusal is InvalidArgument with the path in brackets, so the user sees which file, or
// which track file of a set, failed.
AppError NotReadable(const std::string& sPath, const std::string& sWhy) {
    return AppError(ErrorNumber::InvalidArgument,
                    "[" + sPath + "] cannot be read as a flux image: " + sWhy);
}

std::string StartOfFile(IFileStore& files, const std::string& sPath) {
    // The store reads whole files; a track file is small, and one too large
    // for its bound is no stream file.
    if (files.Length(sPath) > FluxLimits::MaxTrackFileBytes) return {};
    // Only the first four bytes are returned, which is enough for the stream test in
    // KryoFluxSetPrefix.
    return files.Read(sPath, FluxLimits::MaxTrackFileBytes).substr(0, 4);
}

// A folder is a stream set when it holds any track file, so that a set
// without track 0 is refused in words rather than as no file at all.
bool HoldsAnyTrack(IFileStore& files, const std::string& sPrefix) {
    // Probes every name from cylinder 0 side 0 up to the limits and stops at the first regular
    // file, so a set holding only track01.1.raw still counts as a set.
    for (int c = 0; c < FluxLimits::MaxCylinders; ++c)
        for (int h = 0; h < FluxLimits::MaxHeads; ++h)
            if (files.KindOf(KryoFluxTrackPath(sPrefix, c, h)) == FileKind::Regular) return true;
    return false;
}

// The container a name says a file is ("SCP" for .scp, "HFE" for .hfe),
// which its first bytes must then confirm; empty for any other name.
std::string ContainerNamedBy(std::string_view sPath) {
    // Lower-cased first, so "DISK.SCP" is named as SCP just as "disk.scp" is.
    const std::string lower = LowerAscii(sPath);
    if (EndsWith(lower, ".scp")) return "SCP";
    if (EndsWith(lower, ".hfe")) return "HFE";
    return {};
}

} // namespace

std::string FluxContainerName(FluxContainer eContainer) {
    switch (eContainer) {
    case FluxContainer::Scp:
        return "SCP";
    case FluxContainer::Hfe:
        return "HFE";
    case FluxContainer::KryoFlux:
        return "KryoFlux stream";
    // None, and any value outside the enum, falls out of the switch to "none".
    case FluxContainer::None:
        break;
    }
    return "none";
}

FluxContainer FluxContainerOfBytes(std::string_view bytes) {
    // Only SCP and HFE have signatures tested here; a KryoFlux stream is recognised by its file
    // name and first bytes in KryoFluxSetPrefix.
    if (LooksLikeScp(bytes)) return FluxContainer::Scp;
    if (LooksLikeHfe(bytes)) return FluxContainer::Hfe;
    return FluxContainer::None;
}

bool HasFluxExtension(std::string_view sPath) {
    const std::string lower = LowerAscii(sPath);
    return EndsWith(lower, ".scp") || EndsWith(lower, ".hfe") || EndsWith(lower, ".raw");
}

std::string KryoFluxSetPrefix(IFileStore& files, const std::string& sPath) {
    try {
        if (files.KindOf(sPath) == FileKind::Directory) {
            std::string prefix = sPath;
            // A separator is added only when the folder name lacks one, so both "caps" and "caps/"
            // give "caps/track".
            if (!prefix.empty() && prefix.back() != '/' && prefix.back() != '\\') prefix += '/';
            prefix += "track";
            return HoldsAnyTrack(files, prefix) ? prefix : std::string();
        }
        KryoFluxTrackName name;
        if (!ParseKryoFluxTrackName(sPath, name)) return {};
        // A single file counts only when its name parses as a track name and its first bytes look
        // like a stream; the set is then every file sharing name.Prefix.
        return LooksLikeKryoFluxStream(StartOfFile(files, sPath)) ? name.Prefix : std::string();
    } catch (const AppError&) {
        return {};
    }
}

FluxDecodeResult DecodeKryoFluxSet(IFileStore& files, const std::string& sPrefix) {
    // Cylinder 0 side 0 holds what says what a disk is; a set without it
    // is not a whole capture.
    const std::string sFirst = KryoFluxTrackPath(sPrefix, 0, 0);
    if (files.KindOf(sFirst) != FileKind::Regular)
        throw NotReadable(sFirst.substr(0, sFirst.find_last_of("/\\") + 1),
                          "the KryoFlux stream set has no track00.0.raw (cylinder 0, side 0)");
    // The running total lives outside the lambda so the 128 MiB bound covers the whole set.
    // DecodeFluxCapture calls the lambda before returning, so the reference stays valid.
    std::uintmax_t lTotal = 0;
    return DecodeFluxCapture([&](const FluxTrackSink& sink) {
        for (int c = 0; c < FluxLimits::MaxCylinders; ++c)
            for (int h = 0; h < FluxLimits::MaxHeads; ++h) {
                const std::string sTrack = KryoFluxTrackPath(sPrefix, c, h);
                if (files.KindOf(sTrack) != FileKind::Regular) continue;
                const std::uintmax_t lLength = files.Length(sTrack);
                lTotal += lLength;
                // Both bounds are checked from the length before any bytes are read. For example,
                // ten 8 MiB files are allowed, but a seventeenth such file would pass 128 MiB and
                // throw.
                if (lLength > FluxLimits::MaxTrackFileBytes || lTotal > FluxLimits::MaxFileBytes)
                    throw NotReadable(sTrack, "larger than any track of a floppy disk");
                const ByteString bytes = files.Read(sTrack, FluxLimits::MaxTrackFileBytes);
                try {
                    // The try also covers the sink, so a FluxFormatError from decoding this track
                    // becomes an AppError that names this track file.
                    sink(ReadKryoFluxStream(bytes, c, h));
                } catch (const FluxFormatError& e) {
                    throw NotReadable(sTrack, e.what());
                }
            }
    });
}

FluxDecodeResult DecodeFluxBytes(std::string_view bytes, FluxContainer eContainer,
                                 const std::string& sPath) {
    try {
        return DecodeFluxCapture([&](const FluxTrackSink& sink) {
            if (eContainer == FluxContainer::Scp)
                ReadScpTracks(bytes, sink);
            else if (eContainer == FluxContainer::Hfe)
                ReadHfeTracks(bytes, sink);
            else
                throw FluxFormatError("no flux container is known by its first bytes");
        });
    } catch (const FluxFormatError& e) {
        throw NotReadable(sPath, e.what());
    }
}

std::string CaptureTooLargeText(const std::string& sPath, std::uintmax_t lLength) {
    return "[" + sPath + "] is " + NumberWithCommas(lLength) + " bytes, more than the " +
           NumberWithCommas(FluxLimits::MaxFileBytes) + " a flux capture may be: it is not read.";
}

std::string NotAnOpusCaptureText(const std::string& sPath, FluxContainer eContainer,
                                 const FluxLayout& layout) {
    std::string text = "[" + sPath + "] (" + FluxContainerName(eContainer) +
                       " capture): " + NotAnOpusDiskText(layout) + ".";
    // The advice to convert is given only when some sectors were decoded, since with an empty
    // layout there is nothing to write.
    if (!layout.Empty())
        text += " Its catalogue is not read; varnex-cli convert writes its sectors as an image.";
    return text;
}

std::optional<DecodedCapture> DecodeCaptureAt(IFileStore& files, const std::string& sPath) {
    // The stream set is tried first, because a .raw track file has no signature that
    // FluxContainerOfBytes would find.
    const std::string sStreamSet = KryoFluxSetPrefix(files, sPath);
    if (!sStreamSet.empty())
        return DecodedCapture{FluxContainer::KryoFlux, DecodeKryoFluxSet(files, sStreamSet)};
    if (files.KindOf(sPath) != FileKind::Regular) return std::nullopt;
    const std::uintmax_t lLength = files.Length(sPath);
    const std::string sNamedAs = ContainerNamedBy(sPath);
    const std::uintmax_t lBound =
        HasFluxExtension(sPath) ? FluxLimits::MaxFileBytes : kMaxImageFileLength;
    if (lLength > lBound) {
        // Too large is an error only for a .scp or .hfe name; a .raw or other name simply names no
        // capture.
        if (!sNamedAs.empty())
            throw AppError(ErrorNumber::InvalidArgument, CaptureTooLargeText(sPath, lLength));
        return std::nullopt;
    }
    const ByteString bytes = files.Read(sPath, lBound);
    const FluxContainer eContainer = FluxContainerOfBytes(bytes);
    if (eContainer == FluxContainer::None) {
        // A file that lacks a signature is left to other loaders unless its name says SCP or HFE,
        // in which case the mismatch is reported.
        if (!sNamedAs.empty())
            throw NotReadable(sPath, "it is named as an " + sNamedAs +
                                         " capture but does not start with its signature");
        return std::nullopt;
    }
    return DecodedCapture{eContainer, DecodeFluxBytes(bytes, eContainer, sPath)};
}

} // namespace varnex
