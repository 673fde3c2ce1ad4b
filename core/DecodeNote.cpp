/*
 * Turns decode notes into plain sentences and condenses a list of them for display. DecodeNoteText
 * words one note. DecodeNotesSummary uses Count to tally kinds and repeated line numbers in the
 * order they first appear, then writes one line per kind. Repeated lines and over-long files
 * instead get a line each, built from their own positions and details. IsLoggedAsError splits the
 * kinds by whether the code finding them has already logged them.
 */
#include "DecodeNote.h"

#include <algorithm>
#include <utility>

namespace varnex {

namespace {

// "line 10 appears 3 times; ...": lTimes counts the first copy too.
std::string RepeatedLineText(std::size_t lLine, int lTimes) {
    return "line " + std::to_string(lLine) +
           (lTimes == 2
                ? " appears twice; the second copy is not listed"
                : " appears " + std::to_string(lTimes) + " times; only the first copy is listed");
}

// Counts one more of `key`, which starts at lFirst when it is new; keys keep
// the order they first came in.
template <typename Key>
void Count(std::vector<std::pair<Key, int>>& counts, const Key& key, int lFirst) {
    // A linear search keeps pairs in the order they were first added, which the summary relies on.
    // The lists hold one pair per kind or per repeated line number.
    const auto known = std::find_if(counts.begin(), counts.end(),
                                    [&](const auto& count) { return count.first == key; });
    if (known == counts.end())
        counts.emplace_back(key, lFirst);
    else
        ++known->second;
}

} // namespace

// Each listed kind returns its own sentence from the switch. The empty string after it is reached
// only by a value outside the enumeration.
std::string DecodeNoteText(const DecodeNote& note) {
    switch (note.Kind) {
    case DecodeNoteKind::GeometryFromFileSize:
        return "the boot sector states " + note.Detail +
               ", but the file's length fits another layout, which is used";
    case DecodeNoteKind::LengthUnexplained:
        return "the file's length fits no known layout; it is read as " + note.Detail;
    case DecodeNoteKind::CatalogueSizeDamaged:
        return "the disk's entry states a catalogue ending at block " +
               std::to_string(note.Position) + ", which cannot be; seven sectors are read";
    case DecodeNoteKind::CatalogueEntryUndecodable:
        return "a catalogue entry could not be decoded; it is left out";
    // Position is the entry's index and Detail carries the name and figures, so each such note
    // reads differently.
    case DecodeNoteKind::FileLongerThanBlocks:
        return "file " + std::to_string(note.Position) + " " + note.Detail +
               "; only the bytes of its blocks are shown";
    case DecodeNoteKind::DuplicateLineNumber:
        return "a line number appears more than once; only its first line is listed";
    case DecodeNoteKind::LineHeaderCut:
        return "the program ends inside a line's number or length; that line is not listed";
    case DecodeNoteKind::NotAVariable:
        return "the variables area holds bytes that are no variable; the rest of it is not listed";
    case DecodeNoteKind::ProgramUnreadable:
        return "the program lines could not be read to their end";
    case DecodeNoteKind::VariablesUnreadable:
        return "the variables could not be read to their end";
    case DecodeNoteKind::VariableDamaged:
        return "a saved variable is damaged or cut short; it is not listed";
    }
    return {};
}

// The first loop tallies; the second writes one line per kind, in the order the kinds were first
// seen.
std::vector<std::string> DecodeNotesSummary(const std::vector<DecodeNote>& notes) {
    std::vector<std::pair<DecodeNoteKind, int>> kinds; // in order of first appearance
    std::vector<std::pair<std::size_t, int>> repeats;  // line number, times it appears
    for (const DecodeNote& note : notes) {
        Count(kinds, note.Kind, 1);
        // A line's first note is its second copy.
        if (note.Kind == DecodeNoteKind::DuplicateLineNumber) Count(repeats, note.Position, 2);
    }
    std::vector<std::string> lines;
    for (const auto& [eKindSeen, lCount] : kinds) {
        // A copy: the fuzzers' compiler cannot capture a structured binding.
        const DecodeNoteKind eKind = eKindSeen;
        // Every repeated number is written at the place where the kind first appeared. The kind's
        // general sentence from DecodeNoteText is never used in the summary.
        if (eKind == DecodeNoteKind::DuplicateLineNumber) {
            for (const auto& [lLine, lTimes] : repeats)
                lines.push_back(RepeatedLineText(lLine, lTimes));
            continue;
        }
        // Each such file is named: a count would not say which to distrust.
        if (eKind == DecodeNoteKind::FileLongerThanBlocks) {
            for (const DecodeNote& note : notes)
                if (note.Kind == eKind) lines.push_back(DecodeNoteText(note));
            continue;
        }
        // The search always finds a note, since every pair in kinds came from one. The first note
        // stands for all of its kind; three VariableDamaged notes give its sentence followed by "
        // (3 times)".
        const auto first = std::find_if(notes.begin(), notes.end(),
                                        [&](const DecodeNote& note) { return note.Kind == eKind; });
        std::string sLine = DecodeNoteText(*first);
        if (lCount > 1) sLine += " (" + std::to_string(lCount) + " times)";
        lines.push_back(std::move(sLine));
    }
    return lines;
}

// The four kinds that only describe how a layout or a file was read return false, so they are not
// already in the log. Kinds where something was left out or reading failed return true.
bool IsLoggedAsError(DecodeNoteKind kind) {
    switch (kind) {
    case DecodeNoteKind::GeometryFromFileSize:
    case DecodeNoteKind::LengthUnexplained:
    case DecodeNoteKind::CatalogueSizeDamaged:
    case DecodeNoteKind::FileLongerThanBlocks:
        return false;
    case DecodeNoteKind::CatalogueEntryUndecodable:
    case DecodeNoteKind::DuplicateLineNumber:
    case DecodeNoteKind::LineHeaderCut:
    case DecodeNoteKind::NotAVariable:
    case DecodeNoteKind::ProgramUnreadable:
    case DecodeNoteKind::VariablesUnreadable:
    case DecodeNoteKind::VariableDamaged:
        return true;
    }
    return false;
}

} // namespace varnex
