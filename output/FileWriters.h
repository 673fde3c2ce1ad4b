#pragma once
// Saving one disk file on the PC: SaveBIN and SaveSCR write its bytes
// unchanged, SaveTAP appends it to a tape image as a header block and a data
// block. Each writer talks to the user itself: it asks before replacing a
// raw file and reports success, or tells that the save failed.

#include "AppError.h"
#include "OpusFileInfo.h"
#include "StepRunner.h"
#include "seams/IBusyPointer.h"
#include "seams/IFileStore.h"
#include "seams/ILogSink.h"
#include "seams/IPrompt.h"

#include <functional>
#include <string>

namespace varnex {

// What the writers need of the program around them.
struct WriterContext {
    ILogSink& log;
    IPrompt& prompt;
    IFileStore& files;
    IBusyPointer* busy = nullptr;
    std::string sMessageTitle; // AppTitle + AppVersion, on every message box
    // A failed save names its cause in the message instead of pointing at
    // the log, for front ends that keep none.
    bool bSayWhy = false;
};

enum class SaveResult {
    Saved,    // written, and the user was told so
    Declined, // the user would not overwrite the existing file
    Failed,   // nothing (or, for a tape, nothing new) was written; logged and told
    Ignored,  // the name named no format on offer; the user was told so
};

// Both the raw writers' texts and the failure text, as the user sees them.
std::string OverwriteQuestion(const std::string& sFileName);
std::string SavedMessage(const std::string& sFileName);
extern const char* const kSaveFailedMessage;
// The failure text that names its cause: "Could not save the file: " + the
// error's description + ".".
std::string CouldNotSaveText(const AppError& error);

// How a whole-file writer logs a failure: its procedure, the ending of the
// error line, and the steps of its question and of its write.
struct WholeFileSteps {
    const char* sProcedure;
    ErrorEnding eEnding = ErrorEnding::HappenedIn;
    int lAskStep = 2;
    int lWriteStep = 3;
};

// The writer every whole file goes through (raw bytes, pictures): asks
// before replacing an existing file, then writes what `produce` makes in one
// replace, and tells the user how it went. An AppError from `produce` fails
// the write step like one from the disk.
SaveResult SaveWholeFile(const std::string& sFileName, const std::function<ByteString()>& produce,
                         const WholeFileSteps& how, WriterContext& ctx);

SaveResult SaveBIN(const OpusFileInfo& file, const std::string& sFileName, WriterContext& ctx);
// Exactly SaveBIN under its own name; the screen window saves SCREEN$ with it.
SaveResult SaveSCR(const OpusFileInfo& file, const std::string& sFileName, WriterContext& ctx);
// Appends the record's two tape blocks as one transaction (TapeImage.h); an
// existing tape keeps its content and is not questioned, but a file that is
// not a sound tape is refused unchanged with InvalidTapeText as the message.
SaveResult SaveTAP(const OpusFileInfo& file, const std::string& sFileName, WriterContext& ctx);

} // namespace varnex
