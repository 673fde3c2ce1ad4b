/*
 * Builds the sentences a user reads for a failed open, each starting with the path in square
 * brackets. It also implements ReadFailureWitness by running Length and Read through one wrapper
 * that records the first exception and then rethrows it.
 */
#include "OpenFailureText.h"

#include "PathSeparator.h"

namespace varnex {

namespace {

std::string Bracketed(const std::string& sPath) {
    return "[" + ShownPath(sPath) + "]";
}

// The cause without the error's own framing: the store describes a failure
// as "Permission denied: /x" or "Path/File access error: /x: <cause>".
std::string CauseInWords(const AppError& error, const std::string& sPath) {
    // Error numbers with a plain meaning get fixed words; any other number falls back to the
    // error's description text.
    switch (error.Number()) {
    case ErrorNumber::PermissionDenied:
        return "permission denied";
    case ErrorNumber::FileNotFound:
    case ErrorNumber::PathNotFound:
        return "it is no longer there";
    case ErrorNumber::DeviceIOError:
        return "the drive reported a read error";
    default:
        break;
    }
    std::string sText = error.Description();
    // The store names the path as it is shown.
    const std::string sFramed = "Path/File access error: " + ShownPath(sPath);
    // Only a description that starts with the framing is trimmed. With the path shown as /x,
    // "Path/File access error: /x: disk full" becomes "disk full", and an empty remainder gets a
    // general cause.
    if (sText.rfind(sFramed, 0) == 0) {
        sText.erase(0, sFramed.size());
        if (sText.rfind(": ", 0) == 0) sText.erase(0, 2);
        if (sText.rfind(" ", 0) == 0) sText.erase(0, 1);
    }
    return sText.empty() ? "the system refused it" : sText;
}

} // namespace

std::string NotAnImageFileText(const std::string& sPath, FileKind eKind) {
    const std::string sWhat = eKind == FileKind::Directory ? "a folder" : FileKindText(eKind);
    return Bracketed(sPath) + " is " + sWhat + ", not a disk image file.";
}

std::string UnreadableImageText(const std::string& sPath, const AppError& error) {
    return Bracketed(sPath) + " cannot be read: " + CauseInWords(error, sPath) + ".";
}

std::string NoCatalogueText(const std::string& sPath, bool bEmpty) {
    if (bEmpty) return Bracketed(sPath) + " is empty: it holds no Opus catalogue to list.";
    return Bracketed(sPath) + " holds no Opus catalogue, so there is nothing to list.";
}

template <typename Call> auto ReadFailureWitness::Witnessed(Call call) -> decltype(call()) {
    try {
        return call();
    } catch (const std::exception& e) {
        // Only the first failure is kept, and the exception goes on unchanged, so the caller still
        // fails where it would have failed without the witness.
        if (!m_failure) m_failure = ToAppError(e);
        throw;
    }
}

std::uintmax_t ReadFailureWitness::Length(const std::string& sPath) {
    return Witnessed([&] { return m_inner.Length(sPath); });
}

ByteString ReadFailureWitness::Read(const std::string& sPath, std::uintmax_t lMaxBytes) {
    return Witnessed([&] { return m_inner.Read(sPath, lMaxBytes); });
}

} // namespace varnex
