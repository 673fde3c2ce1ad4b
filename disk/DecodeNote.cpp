/*
 * Words each decode note as one sentence, wrapping Detail for the two layout kinds and the numeric
 * Position for a damaged catalogue.
 */
#include "DecodeNote.h"

namespace varnex {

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
    }
    // A Kind outside the three cases gives empty text.
    return {};
}

} // namespace varnex
