#include "FileWriters.h"

#include "StepRunner.h"
#include "TapeBlocks.h"

#include <optional>

namespace varnex {

const char* const kSaveFailedMessage = "Could not save the file. Please check the program's log.";

std::string OverwriteQuestion(const std::string& sFileName) {
    return "File [" + sFileName + "] already exist, overwrite?";
}

std::string SavedMessage(const std::string& sFileName) {
    return "File successfully saved as [" + sFileName + "].";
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

SaveResult SaveRaw(const char* sProcedure, const OpusFileInfo& file, const std::string& sFileName,
                   WriterContext& ctx) {
    StepRunner steps(ctx.log, sProcedure, ErrorEnding::HappenedIn);
    std::optional<BusyGuard> busy(std::in_place, ctx.busy);

    bool declined = false;
    steps.Run(2, [&] {
        if (ctx.files.Exists(sFileName))
            declined = ctx.prompt.Show(OverwriteQuestion(sFileName), MessageStyle::QuestionYesNo,
                                       ctx.sMessageTitle) != MessageButton::Yes;
    });
    if (declined) return SaveResult::Declined;

    if (!steps.AnyFailed()) steps.Run(3, [&] { ctx.files.Replace(sFileName, file.Data); });
    return Finish(busy, steps, sFileName, ctx);
}

} // namespace

SaveResult SaveBIN(const OpusFileInfo& file, const std::string& sFileName, WriterContext& ctx) {
    return SaveRaw("SaveBIN", file, sFileName, ctx);
}

SaveResult SaveSCR(const OpusFileInfo& file, const std::string& sFileName, WriterContext& ctx) {
    return SaveRaw("SaveSCR", file, sFileName, ctx);
}

SaveResult SaveTAP(const OpusFileInfo& file, const std::string& sFileName, WriterContext& ctx) {
    StepRunner steps(ctx.log, "SaveTAP", ErrorEnding::HappenedIn);
    std::optional<BusyGuard> busy(std::in_place, ctx.busy);

    ByteString blocks;
    if (!steps.Run(2, [&] { blocks = BuildTapBlocks(file); })) {
        // A file too long for a tape block: say why rather than point at the log.
        return Finish(busy, steps, sFileName, ctx,
                      "File [" + sFileName + "] was not saved: it holds " +
                          std::to_string(file.Data.size()) + " bytes, and a tape block takes " +
                          std::to_string(kMaxTapDataLength) + " at most.");
    }
    steps.Run(3, [&] { ctx.files.Append(sFileName, blocks); });
    return Finish(busy, steps, sFileName, ctx);
}

} // namespace varnex
