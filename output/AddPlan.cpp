/*
 * Reads every source file into an AddPlan before the disk is touched, finds the names that clash
 * with the disk or with earlier files of the plan, then applies the plan through the disk editor.
 * Names are compared with SameOpusName, the catalogue's own comparison. Errors from reading or
 * adding are rethrown as AppErrors that carry the path of the file concerned, except InvalidTape.
 * ApplyAdd looks each name up again on the disk as it stands, because every add changes the
 * catalogue.
 */
#include "AddPlan.h"

#include "AppError.h"
#include "OpusNames.h"
#include "TapeImage.h"

#include <algorithm>

namespace varnex {

namespace {

// True when any name in the list matches sName by SameOpusName rather than by byte equality.
bool Holds(const std::vector<ByteString>& names, const ByteString& sName) {
    return std::any_of(names.begin(), names.end(),
                       [&](const ByteString& t) { return SameOpusName(t, sName); });
}

// The disk's names in catalogue order; catalogue entries run from 1 to FileCount.
std::vector<ByteString> NamesOn(const OpusDiskEditor& disk) {
    std::vector<ByteString> names;
    for (std::size_t i = 1; i <= disk.FileCount(); ++i)
        names.push_back(disk.File(i).sName);
    return names;
}

} // namespace

// Sums the files each source's import yields; a tape can yield several files or none, so this can
// differ from Sources.size().
std::size_t AddPlan::FileCount() const {
    std::size_t lCount = 0;
    for (const AddSource& source : Sources)
        lCount += source.Import.Files.size();
    return lCount;
}

// Paths are read in order, and the first failure ends the call with no plan returned.
AddPlan PlanAdd(IFileStore& files, const std::vector<std::string>& sPaths, std::uint16_t wAddress) {
    AddPlan plan;
    for (const std::string& sPath : sPaths) {
        try {
            plan.Sources.push_back({sPath, ImportFile(files, sPath, wAddress)});
        } catch (const InvalidTape&) {
            // InvalidTape passes unchanged because its own words already name the tape.
            throw;
        } catch (const std::exception& e) {
            // Any other exception keeps its number and description but takes the path as its
            // Source(), so the caller can say which file failed.
            const AppError error = ToAppError(e);
            throw AppError(error.Number(), error.Description(), sPath);
        }
    }
    return plan;
}

std::vector<NameClashFound> FindNameClashes(const AddPlan& plan, const OpusDiskEditor& disk) {
    const std::vector<ByteString> onDisk = NamesOn(disk);
    std::vector<ByteString> added;
    std::vector<NameClashFound> clashes;
    for (const AddSource& source : plan.Sources)
        for (std::size_t i = 0; i < source.Import.Files.size(); ++i) {
            const ByteString& name = source.Import.Files[i].sName;
            const bool bOurs = source.Import.NamedByUs[i];
            const bool bOnDisk = Holds(onDisk, name);
            // Names of our making are never reported. A chosen name clashes when the disk or an
            // earlier file holds it, and is listed once. For example, three tapes each holding
            // "loader", none on the disk: the second file is reported AmongAdded and the third is
            // found already listed. With "loader" on the disk, the first file is reported OnDisk.
            if (!bOurs && (bOnDisk || Holds(added, name)) &&
                std::none_of(clashes.begin(), clashes.end(),
                             [&](const NameClashFound& c) { return SameOpusName(c.Name, name); }))
                clashes.push_back({name, bOnDisk ? ClashPlace::OnDisk : ClashPlace::AmongAdded});
            // Every name joins `added`, including those of our making and those that clash, so
            // later files are checked against all of them.
            added.push_back(name);
        }
    return clashes;
}

bool AnyClashOnDisk(const std::vector<NameClashFound>& clashes) {
    return std::any_of(clashes.begin(), clashes.end(),
                       [](const NameClashFound& c) { return c.Place == ClashPlace::OnDisk; });
}

std::vector<AddedFile> ApplyAdd(OpusDiskEditor& disk, const AddPlan& plan, ClashAnswer eAnswer) {
    // Only a file that was on the disk before the add can be replaced, and
    // only once: a second new file of that name clashes with the first.
    std::vector<ByteString> replaceable = NamesOn(disk);
    std::vector<AddedFile> result;
    for (const AddSource& source : plan.Sources) {
        const DiskImport& import = source.Import;
        for (std::size_t i = 0; i < import.Files.size(); ++i) {
            const NewOpusFile& file = import.Files[i];
            AddedFile added{source.Path, file.sName, file.sName, AddOutcome::Added};
            // Looked up on the disk as it is now, so a file added earlier in this loop counts as
            // taken.
            const bool bTaken = IndexOfFile(disk, file.sName) != 0;
            try {
                if (!bTaken || import.NamedByUs[i]) {
                    // Free names and names of our making go through Rename, which lets the editor
                    // choose another name when it needs to.
                    added.Name = disk.File(disk.AddFile(file, NameClash::Rename)).sName;
                } else if (eAnswer == ClashAnswer::Skip) {
                    added.Outcome = AddOutcome::Skipped;
                } else if (eAnswer == ClashAnswer::Replace && Holds(replaceable, file.sName)) {
                    disk.DeleteFiles({IndexOfFile(disk, file.sName)});
                    std::erase_if(replaceable,
                                  [&](const ByteString& t) { return SameOpusName(t, file.sName); });
                    // The name was freed by the delete just above, so Refuse adds the file under
                    // its own name.
                    added.Name = disk.File(disk.AddFile(file, NameClash::Refuse)).sName;
                    added.Outcome = AddOutcome::Replaced;
                } else {
                    // Reached under Rename, under Refuse, and under Replace for a name that was
                    // not on the disk before or was already replaced once; under Refuse the editor
                    // throws.
                    const bool bRename = eAnswer != ClashAnswer::Refuse;
                    added.Name = disk.File(disk.AddFile(file, bRename ? NameClash::Rename
                                                                      : NameClash::Refuse))
                                     .sName;
                    added.Outcome = AddOutcome::Renamed;
                }
            } catch (const std::exception& e) {
                const AppError error = ToAppError(e);
                // Files added earlier in this call stay on the disk; going back to the starting
                // image is left to the caller.
                throw AppError(error.Number(), error.Description(), source.Path);
            }
            // A Rename on a free name can still come back changed, and comparing the bytes reports
            // that as Renamed.
            if (added.Outcome == AddOutcome::Added && added.Name != file.sName)
                added.Outcome = AddOutcome::Renamed;
            result.push_back(std::move(added));
        }
    }
    return result;
}

// Returns the first entry that matches; 0 means none, since entries are numbered from 1.
std::size_t IndexOfFile(const OpusDiskEditor& disk, const ByteString& sName) {
    for (std::size_t i = 1; i <= disk.FileCount(); ++i)
        if (SameOpusName(disk.File(i).sName, sName)) return i;
    return 0;
}

} // namespace varnex
