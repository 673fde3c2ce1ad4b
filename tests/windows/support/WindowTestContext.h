#pragma once
// A program-wide context for window tests: the real settings file in a
// scratch folder, a log that keeps every entry, message boxes answered as
// the test scripts them, and the real file store (or one the test gives,
// which fails where it wants). DiskFiles is filled from an image laid out in
// code.

#include "AppContext.h"
#include "LocalFileStore.h"
#include "OpusCatalogue.h"
#include "RecordingLog.h"
#include "ScriptedSeams.h"
#include "TempFolder.h"

#include <string>

namespace varnex::test {

class WindowTestContext {
public:
    explicit WindowTestContext(IFileStore* store = nullptr)
        : m_ini(files, (std::filesystem::path(folder.Path()) / "Varnex.Ini").string()),
          ctx{"Varnex", " v2.0.0", log, m_ini, prompt, store ? *store : files, &busy, {}, {}, {}} {
        prompt.busy = &busy;
    }

    // Makes `image` the current disk and decodes its catalogue, as an open
    // of an image file does.
    bool LoadDisk(const ByteString& image) {
        ctx.DiskImage = image;
        return GetDiskFiles(ctx.DiskImage, ctx.DiskFiles, log);
    }

    std::string PathInFolder(const std::string& sName) const {
        return (std::filesystem::path(folder.Path()) / sName).string();
    }

    TempFolder folder;
    RecordingLog log;
    ScriptedPrompt prompt;
    RecordingBusy busy;
    LocalFileStore files;

private:
    IniMgr m_ini;

public:
    AppContext ctx;
};

} // namespace varnex::test
