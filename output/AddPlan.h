#pragma once
// Putting files of the computer on a disk, planned before the disk is
// touched and then made in one go: every file is read and understood first
// (tapes and other files, DiskImport.h), the names that clash are found and
// said where they clash, and the add runs through the disk editor with each
// clash dealt with as the user chose. The command line and the program's
// Add Files both go through here, so they read, name, refuse, skip and
// replace alike.
//
// Names of our making (a block without a header, named after its tape) are
// never asked about: the user did not choose them, so they take a free name
// ("game~1") whatever the answer.

#include "ByteString.h"
#include "DiskImport.h"
#include "OpusDiskEditor.h"
#include "seams/IFileStore.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace varnex {

// What to do with a new file whose name is taken.
enum class ClashAnswer {
    Refuse,  // an error: nothing is added
    Rename,  // the new file takes a free name ("name~1")
    Skip,    // the new file is left out
    Replace, // the disk's file of that name is deleted and the new one put on;
             // a name two added files share still takes a free name, since
             // the user is adding both
};

// Where a name clashes: with a file already on the disk, or with another
// file being added (three tapes that each hold a "loader").
enum class ClashPlace { OnDisk, AmongAdded };

struct NameClashFound {
    ByteString Name; // as the new file has it (ten bytes)
    ClashPlace Place;
};

// One file of the computer and what it puts on the disk.
struct AddSource {
    std::string Path;
    DiskImport Import;
};

struct AddPlan {
    std::vector<AddSource> Sources;

    std::size_t FileCount() const;
};

// Reads and understands every file of sPaths (tapes, or any other file as
// CODE at wAddress). Throws InvalidTape for a broken tape (its words say
// nothing was added and name the tape) and for anything else an AppError
// whose Source() is the file's path.
AddPlan PlanAdd(IFileStore& files, const std::vector<std::string>& sPaths,
                std::uint16_t wAddress = kDefaultCodeAddress);

// The names chosen by the user that the disk or an earlier file of the
// plan already has, each name once, in the order of the files. A name on
// the disk is said to clash there even when two added files share it too.
std::vector<NameClashFound> FindNameClashes(const AddPlan& plan, const OpusDiskEditor& disk);

// Whether any clash is with a file on the disk (only those can be replaced).
bool AnyClashOnDisk(const std::vector<NameClashFound>& clashes);

// What became of one file of the plan.
enum class AddOutcome { Added, Renamed, Replaced, Skipped };

struct AddedFile {
    std::string From;     // the path of the file it came from
    ByteString AskedName; // the name it came with
    ByteString Name;      // the name on the disk (AskedName when skipped)
    AddOutcome Outcome;
};

// Puts the plan's files on the disk, in order, each clash dealt with by
// eAnswer. Throws what the editor throws (61 for a full disk, 457 for a
// clash under Refuse, naming it) with the path of the file it concerned as
// its Source(); the caller keeps the image it started from to go back to.
std::vector<AddedFile> ApplyAdd(OpusDiskEditor& disk, const AddPlan& plan, ClashAnswer eAnswer);

// Where the catalogue lists the file of that name now (0 for none). Asked
// once all files are in: a file put into a gap moves the ones above it
// down the catalogue.
std::size_t IndexOfFile(const OpusDiskEditor& disk, const ByteString& sName);

} // namespace varnex
