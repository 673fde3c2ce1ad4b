#pragma once
// A program-wide context for the window benchmarks: the real settings file
// in a scratch folder, a log that drops every entry, message boxes that
// answer OK, and the real file store. Each benchmark fills DiskFiles.

#include "AppContext.h"
#include "LocalFileStore.h"

#include <QDir>
#include <QTemporaryDir>

#include <string>

namespace varnex::bench {

struct QuietLog : ILogSink {
    bool LogThis(const std::string&, int, bool) override { return true; }
};

struct OkPrompt : IPrompt {
    MessageButton Show(const std::string&, MessageStyle, const std::string&) override {
        return MessageButton::OK;
    }
};

struct BenchAppContext {
    QTemporaryDir folder;
    std::string sIni = QDir(folder.path()).filePath("Varnex.Ini").toStdString();
    LocalFileStore files;
    IniMgr ini{files, sIni};
    QuietLog log;
    OkPrompt prompt;
    AppContext ctx{"Varnex", " v2.0.0", log, ini, prompt, files, nullptr, {}, {}, {}};
};

} // namespace varnex::bench
