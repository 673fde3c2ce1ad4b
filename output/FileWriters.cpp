#include "FileWriters.h"

#include "PathSeparator.h"
#include "StepRunner.h"
#include "TapeBlocks.h"
#include "TapeImage.h"

#include <optional>

namespace varnex {

const char* const kSaveFailedMessage = "Could not save the file. Please check the program's log.";

std::string OverwriteQuestion(const std::string& sFileName) {
    return "File [" + ShownPath(sFileName) + "] already exist, overwrite?";
}

std::string SavedMessage(const std::string& sFileName) {
    return "File successfully saved as [" + ShownPath(sFileName) + "].";
}

std::string CouldNotSaveText(const AppError& error) {
    return "Could not save the file: " + error.Description() + ".";
}

namespace {

// The end every writer shares: the normal pointer back, then one message.
// A failed write is never announced as a success.
SaveResult Finish(std::optional<BusyGuard>& busy, const StepRunner& steps,
                  const std::string& sFileName, WriterContext& ctx,
                  const std::string& sFailure = kSaveFailedMessage) {
    busy.reset();
    if (steps.AnyFailed()) {
        ctx.prompt.Show(sFailure, MessageStyle::ExclamationOK, ctx.sMessageTitle);
        return SaveResult::Failed;
    }
    ctx.prompt.Show(SavedMessage(sFileName), MessageStyle::InformationOK, ctx.sMessageTitle);
    return SaveResult::Saved;
}

// What the user is told of a failed write: the cause itself where the front
// end keeps no log to point at.
std::string FailureText(const WriterContext& ctx, const std::optional<AppError>& error) {
    if (!ctx.bSayWhy || !error) return kSaveFailedMessage;
    return CouldNotSaveText(*error);
}

// Runs the write as the given step, keeping what it threw for the message.
template <typename F>
void RunWrite(StepRunner& steps, int lStep, std::optional<AppError>& error, F&& write) {
    steps.Run(lStep, [&] {
        try {
            write();
        } catch (const AppError& e) {
            error = e;
            throw;
        }
    });
}

} // namespace

SaveResult SaveWholeFile(const std::string& sFileName, const std::function<ByteString()>& produce,
                         const WholeFileSteps& how, WriterContext& ctx) {
    StepRunner steps(ctx.log, how.sProcedure, how.eEnding);
    // As every writer: the busy pointer from the command on, the question
    // included, and off before the one message that ends it.
    std::optional<BusyGuard> busy(std::in_place, ctx.busy);
    bool bDeclined = false;
    steps.Run(how.lAskStep, [&] {
        if (ctx.files.Exists(sFileName))
            bDeclined = ctx.prompt.Show(OverwriteQuestion(sFileName), MessageStyle::QuestionYesNo,
                                        ctx.sMessageTitle) != MessageButton::Yes;
    });
    if (bDeclined) return SaveResult::Declined;
    std::optional<AppError> error;
    if (!steps.AnyFailed())
        RunWrite(steps, how.lWriteStep, error, [&] { ctx.files.Replace(sFileName, produce()); });
    return Finish(busy, steps, sFileName, ctx, FailureText(ctx, error));
}

SaveResult SaveBIN(const OpusFileInfo& file, const std::string& sFileName, WriterContext& ctx) {
    return SaveWholeFile(
        sFileName, [&] { return file.Data; }, {"SaveBIN"}, ctx);
}

SaveResult SaveSCR(const OpusFileInfo& file, const std::string& sFileName, WriterContext& ctx) {
    return SaveWholeFile(
        sFileName, [&] { return file.Data; }, {"SaveSCR"}, ctx);
}

SaveResult SaveTAP(const OpusFileInfo& file, const std::string& sFileName, WriterContext& ctx) {
    StepRunner steps(ctx.log, "SaveTAP", ErrorEnding::HappenedIn);
    std::optional<BusyGuard> busy(std::in_place, ctx.busy);

    ByteString blocks;
    if (!steps.Run(2, [&] { blocks = BuildTapBlocks(file); })) {
        // A file too long for a tape block: say why rather than point at the log.
        return Finish(busy, steps, sFileName, ctx,
                      "File [" + ShownPath(sFileName) + "] was not saved: it holds " +
                          std::to_string(file.Data.size()) + " bytes, and a tape block takes " +
                          std::to_string(kMaxTapDataLength) + " at most.");
    }
    // Blocks added to anything but a sound tape would be out of reach of
    // every emulator, so such a file is refused as it stands and the user
    // is told where it breaks.
    std::optional<AppError> error;
    std::string sRefusal;
    RunWrite(steps, 3, error, [&] {
        try {
            AppendToTape(ctx.files, sFileName, blocks);
        } catch (const InvalidTape& e) {
            sRefusal = e.Description();
            throw;
        }
    });
    return Finish(busy, steps, sFileName, ctx,
                  sRefusal.empty() ? FailureText(ctx, error) : sRefusal);
}

} // namespace varnex
