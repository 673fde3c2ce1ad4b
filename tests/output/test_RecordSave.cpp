// The one save path of the viewers and the command line: the format decides
// the writer, a picture is drawn by the screen core, and every outcome is
// told to the user once.

#include "AppError.h"
#include "LocalFileStore.h"
#include "OutputTestSupport.h"
#include "RecordSave.h"
#include "RecordingLog.h"
#include "ScreenErrors.h"

#include <gtest/gtest.h>

using namespace varnex;
using namespace varnex::test;

namespace {

// Gives each test a temporary folder, a file store on disk, and a recording log, busy recorder and
// prompt; Context bundles these into the WriterContext that SaveRecord takes.
struct SaveWorld {
    TempFolder dir;
    RecordingLog log;
    RecordingBusy busy;
    ScriptedPrompt prompt;
    LocalFileStore files;

    // bSayWhy makes a failure message carry its reason instead of the fixed kSaveFailedMessage;
    // the prompt is linked to the same busy recorder.
    WriterContext Context(bool bSayWhy = false) {
        prompt.busy = &busy;
        return WriterContext{log, prompt, files, &busy, "Varnex v2.0.0", bSayWhy};
    }
    std::string Path(const std::string& sName) const { return dir / sName; }
};

// Returns a full 6912-byte screen whose bytes follow i * 13 + 5 modulo 256, so the picture is not
// uniform.
std::string Screen() {
    std::string s(6912, '\0');
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<char>(i * 13 + 5);
    return s;
}

const pixmosa::ScreenView kView = pixmosa::DefaultScreenView(pixmosa::ShownFrame::Normal, 2);

} // namespace

// Binary writes the data as it is. Tape writes a 21-byte header block and a data block of 2 length
// bytes, a flag, 6912 bytes and a checksum. Png writes what both ScreenPictureBytes and the
// pixmosa encoder produce for the same view. Each save shows one information message, and the busy
// pointer ends off.
TEST(SaveRecord, EachFormatWritesWhatItsWriterWrites) {
    SaveWorld w;
    const OpusFileInfo file = MakeRecord(3, "screen    ", Screen(), 16384);
    auto ctx = w.Context();
    EXPECT_EQ(SaveRecord(file, w.Path("a.bin"), SaveFormat::Binary, ctx), SaveResult::Saved);
    EXPECT_EQ(ReadFile(w.Path("a.bin")), file.Data);
    EXPECT_EQ(SaveRecord(file, w.Path("a.tap"), SaveFormat::Tape, ctx), SaveResult::Saved);
    EXPECT_EQ(ReadFile(w.Path("a.tap")).size(), 21u + 2 + 1 + 6912 + 1);
    EXPECT_EQ(SaveRecord(file, w.Path("a.png"), SaveFormat::Png, ctx, &kView), SaveResult::Saved);
    EXPECT_EQ(ReadFile(w.Path("a.png")), ScreenPictureBytes(file, SaveFormat::Png, kView));
    EXPECT_EQ(ReadFile(w.Path("a.png")),
              pixmosa::EncodeScreenPicture(file.Data, kView, pixmosa::PictureFormat::Png));
    ASSERT_EQ(w.prompt.shown.size(), 3u);
    for (const auto& shown : w.prompt.shown)
        EXPECT_EQ(shown.eStyle, MessageStyle::InformationOK) << shown.sText;
    EXPECT_EQ(w.prompt.shown[2].sText, SavedMessage(w.Path("a.png")));
    EXPECT_FALSE(w.busy.bBusy);
}

// An unknown format writes nothing, shows the shared message with the extension in capitals, and
// returns Ignored.
TEST(SaveRecord, AnUnknownFormatIsRefusedWithTheSharedMessage) {
    SaveWorld w;
    const OpusFileInfo file = MakeRecord(3, "x         ", "abc");
    auto ctx = w.Context();
    EXPECT_EQ(SaveRecord(file, w.Path("a.doc"), SaveFormat::Unknown, ctx), SaveResult::Ignored);
    ASSERT_EQ(w.prompt.shown.size(), 1u);
    EXPECT_EQ(w.prompt.shown[0].sText, "Extension [DOC] not recognized. Command ignored.");
    EXPECT_EQ(w.prompt.shown[0].eStyle, MessageStyle::ExclamationOK);
    EXPECT_FALSE(std::filesystem::exists(w.Path("a.doc")));
}

// An existing picture file is replaced only after a Yes. A No leaves it untouched and returns
// Declined, and the question is the only message shown.
TEST(SaveRecord, APictureAsksBeforeReplacing) {
    SaveWorld w;
    const OpusFileInfo file = MakeRecord(3, "screen    ", Screen(), 16384);
    const std::string sPath = w.Path("a.bmp");
    WriteFile(sPath, "precious");
    auto ctx = w.Context();
    w.prompt.answers = {MessageButton::No};
    EXPECT_EQ(SaveRecord(file, sPath, SaveFormat::Bitmap, ctx, &kView), SaveResult::Declined);
    EXPECT_EQ(ReadFile(sPath), "precious");
    ASSERT_EQ(w.prompt.shown.size(), 1u);
    EXPECT_EQ(w.prompt.shown[0].sText, OverwriteQuestion(sPath));
    w.prompt.answers = {MessageButton::Yes};
    EXPECT_EQ(SaveRecord(file, sPath, SaveFormat::Bitmap, ctx, &kView), SaveResult::Saved);
    EXPECT_EQ(ReadFile(sPath), ScreenPictureBytes(file, SaveFormat::Bitmap, kView));
}

TEST(SaveRecord, AFailedPictureIsLoggedAndTold) {
    const OpusFileInfo screen = MakeRecord(3, "screen    ", Screen(), 16384);
    const OpusFileInfo shortOne = MakeRecord(3, "short     ", Screen().substr(1), 16384);
    const struct {
        const char* sCase;
        const OpusFileInfo* file;
        bool bView;
        const char* sFolder; // a missing folder fails the write
        const char* sLogged;
    } cases[] = {
        {"no view", &screen, false, "", "Error 5 (There is no picture to save)"},
        {"no screen", &shortOne, true, "", "Error 5 (Invalid SCRBytes length: 6911 bytes"},
        {"missing folder", &screen, true, "missing/", "Error 76 ("},
    };
    for (const auto& c : cases) {
        for (const bool bSayWhy : {false, true}) {
            SaveWorld w;
            auto ctx = w.Context(bSayWhy);
            const std::string sPath = w.Path(std::string(c.sFolder) + "a.bmp");
            EXPECT_EQ(
                SaveRecord(*c.file, sPath, SaveFormat::Bitmap, ctx, c.bView ? &kView : nullptr),
                SaveResult::Failed)
                << c.sCase;
            EXPECT_FALSE(std::filesystem::exists(sPath)) << c.sCase;
            ASSERT_EQ(w.log.entries.size(), 1u) << c.sCase;
            // rfind with position 0 returns 0 only when the text starts with the prefix.
            EXPECT_EQ(w.log.entries[0].sWhat.rfind(c.sLogged, 0), 0u) << w.log.entries[0].sWhat;
            EXPECT_NE(w.log.entries[0].sWhat.find(" in mnuFileSaveAs at line 5"),
                      std::string::npos);
            ASSERT_EQ(w.prompt.shown.size(), 1u) << c.sCase;
            EXPECT_EQ(w.prompt.shown[0].eStyle, MessageStyle::ExclamationOK);
            if (bSayWhy)
                EXPECT_EQ(w.prompt.shown[0].sText.rfind("Could not save the file: ", 0), 0u);
            else
                EXPECT_EQ(w.prompt.shown[0].sText, kSaveFailedMessage);
        }
    }
}

// Drawing a 3-byte record fails with error number 5 and the text pixmosa gives for that length.
TEST(ScreenPictureBytes, RefusesWhatIsNoScreenWithTheControlsText) {
    try {
        ScreenPictureBytes(MakeRecord(3, "x         ", "abc"), SaveFormat::Png, kView);
        ADD_FAILURE() << "a 3-byte screen was drawn";
    } catch (const AppError& e) {
        EXPECT_EQ(e.Number(), 5);
        EXPECT_EQ(e.Description(), pixmosa::WrongLengthText(3));
    }
}
