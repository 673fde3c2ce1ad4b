#include "FluxImageLoader.h"

#include "AppError.h"
#include "AsciiText.h"
#include "HfeReader.h"
#include "KryoFluxReader.h"
#include "ScpReader.h"

#include <algorithm>

namespace varnex {

namespace {

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

AppError NotReadable(const std::string& sPath, const std::string& sWhy) {
    return AppError(ErrorNumber::InvalidArgument,
                    "[" + sPath + "] cannot be read as a flux image: " + sWhy);
}

std::string StartOfFile(IFileStore& files, const std::string& sPath) {
    // The store reads whole files; a track file is small, and one too large
    // for its bound is no stream file.
    if (files.Length(sPath) > FluxLimits::MaxTrackFileBytes) return {};
    return files.Read(sPath, FluxLimits::MaxTrackFileBytes).substr(0, 4);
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
    case FluxContainer::None:
        break;
    }
    return "none";
}

FluxContainer FluxContainerOfBytes(std::string_view bytes) {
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
            if (!prefix.empty() && prefix.back() != '/' && prefix.back() != '\\') prefix += '/';
            prefix += "track";
            return files.KindOf(KryoFluxTrackPath(prefix, 0, 0)) == FileKind::Regular
                       ? prefix
                       : std::string();
        }
        KryoFluxTrackName name;
        if (!ParseKryoFluxTrackName(sPath, name)) return {};
        return LooksLikeKryoFluxStream(StartOfFile(files, sPath)) ? name.Prefix : std::string();
    } catch (const AppError&) {
        return {};
    }
}

FluxDecodeResult DecodeKryoFluxSet(IFileStore& files, const std::string& sPrefix) {
    std::uintmax_t lTotal = 0;
    return DecodeFluxCapture([&](const FluxTrackSink& sink) {
        for (int c = 0; c < FluxLimits::MaxCylinders; ++c)
            for (int h = 0; h < FluxLimits::MaxHeads; ++h) {
                const std::string sTrack = KryoFluxTrackPath(sPrefix, c, h);
                if (files.KindOf(sTrack) != FileKind::Regular) continue;
                const std::uintmax_t lLength = files.Length(sTrack);
                lTotal += lLength;
                if (lLength > FluxLimits::MaxTrackFileBytes || lTotal > FluxLimits::MaxFileBytes)
                    throw NotReadable(sTrack, "larger than any track of a floppy disk");
                const ByteString bytes = files.Read(sTrack, FluxLimits::MaxTrackFileBytes);
                try {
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

} // namespace varnex
