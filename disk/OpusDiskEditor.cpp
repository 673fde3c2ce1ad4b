/*
 * Edits an Opus disk image in memory: files are added, deleted, renamed and packed down, the label
 * is changed and the boot sector is repaired. The constructor refuses any image it cannot trust: a
 * length that fits no layout, sectors other than 256 bytes, an image short of its layout, a
 * catalogue that cannot be decoded, files outside the data blocks or sharing blocks, and any
 * decode note. It keeps the disk in logical sector order, the words of the disk's own entry and of
 * the end entry, and one Entry per file, numbered from 1. Edits change file blocks at once, while
 * catalogue slots are written only when Image builds its copy.
 */
#include "OpusDiskEditor.h"

#include "AppError.h"
#include "BootSector.h"
#include "ByteString.h"
#include "CatalogueEntry.h"
#include "DiskImage.h"
#include "OpusCatalogue.h"
#include "OpusImageWriter.h"
#include "OpusNames.h"
#include "ZXHeader.h"

#include <algorithm>
#include <numeric>
#include <set>

namespace varnex {

namespace {

// The filler byte for blocks a file gives up or leaves part-empty, and for catalogue slots that
// fall out of use.
constexpr char kFill = '\xE5';
constexpr std::size_t kBlock = OpusGeometry::BlockSize;

// A sink that discards every message, so the constructor's catalogue read writes nothing to any
// log.
class NoLog : public ILogSink {
public:
    bool LogThis(const std::string&, int, bool) override { return true; }
};

AppError CannotEdit(const std::string& sWhy) {
    return AppError(ErrorNumber::InvalidArgument, "The disk cannot be edited safely: " + sWhy);
}

std::string BlocksText(std::size_t lCount) {
    return NumberWithCommas(lCount) + (lCount == 1 ? " block" : " blocks");
}

std::string FileText(std::size_t lIndex, const ByteString& sName) {
    return "file " + std::to_string(lIndex) + " [" + OpusNameText(sName) + "]";
}

// Names longer than kCatalogueNameLength are refused with an error; an accepted name is returned
// through OpusName.
ByteString CheckedName(const ByteString& sName, const char* sWhat) {
    if (sName.size() > kCatalogueNameLength)
        throw AppError(ErrorNumber::InvalidArgument,
                       std::string(sWhat) + " holds at most ten characters");
    return OpusName(sName);
}

} // namespace

OpusDiskEditor::OpusDiskEditor(std::string_view image) {
    const GeometryDecision decision = DecideGeometry(image);
    if (!decision.LengthExplained)
        throw CannotEdit("its length of " + NumberWithCommas(image.size()) +
                         " bytes fits no Opus disk layout");
    m_geometry = decision.Geometry;
    // Blocks, catalogue entries and file offsets are laid out in 256-byte
    // blocks, one to a sector; a disk of other sectors would be cut up
    // wrongly, so it is refused whole rather than edited in part.
    if (static_cast<std::size_t>(m_geometry.SectorBytes) != kBlock)
        throw CannotEdit("its sectors are " + std::to_string(m_geometry.SectorBytes) +
                         " bytes, and only disks of 256-byte sectors are edited");
    // LogicalView runs only after the sector-size check, so every block offset computed later maps
    // to one 256-byte logical sector.
    m_logical = LogicalView(image, m_geometry);
    // Comparing with ImageBytes makes every block up to LastDataBlock lie inside m_logical, so a
    // later write cannot fall short of the image.
    if (m_logical.size() != m_geometry.ImageBytes())
        throw CannotEdit("the image does not hold every sector of its layout");
    NoLog log;
    // Given the image as it came rather than m_logical, because ReadDiskCatalogue decides the
    // geometry and builds the logical order itself.
    const std::optional<DiskCatalogue> catalogue = ReadDiskCatalogue(image, log);
    if (!catalogue) throw CannotEdit("its catalogue cannot be decoded");
    // A catalogue of a size that cannot be gives no slots to trust at all.
    for (const DecodeNote& note : catalogue->Notes)
        if (note.Kind == DecodeNoteKind::CatalogueSizeDamaged)
            throw CannotEdit(DecodeNoteText(note));

    const OpusCatEntry& disk = catalogue->Files[0].Entry;
    // The disk entry's Word2 is the catalogue's last block, so Word2 + 1 blocks hold the
    // catalogue, never fewer than the standard count. With Word2 = 6 that gives 7 blocks unless
    // the standard count is larger.
    m_lCatalogueBlocks = std::max<std::size_t>(OpusImageWriter::StandardCatalogueBlocks,
                                               static_cast<std::size_t>(disk.Word2) + 1);
    m_wDiskWord0 = static_cast<std::uint16_t>(disk.Word0);
    m_wDiskWord1 = static_cast<std::uint16_t>(disk.Word1);
    m_wDiskWord2 = static_cast<std::uint16_t>(disk.Word2);
    m_sLabel = disk.RawName;
    const std::size_t slots = m_lCatalogueBlocks * (kBlock / OpusGeometry::EntrySize);
    // Files counts every entry before the end mark, the disk's own included. When it fills every
    // slot there is no slot left for the end mark, so the disk is refused; otherwise that count is
    // the end entry's slot.
    if (catalogue->Files.size() >= slots) throw CannotEdit("its catalogue has no end mark");
    m_lEndSlot = catalogue->Files.size();
    // Needs at least one data block past the catalogue, and the end entry's slot wholly inside the
    // image, since its words are read next.
    if (m_geometry.Sectors() < m_lCatalogueBlocks + 2 ||
        !Fits(m_logical.size(), CatalogueEntryOffset(m_lEndSlot), OpusGeometry::EntrySize))
        throw CannotEdit("it is too small to hold its catalogue and a file");
    // Word0 and Word1 of the end entry are kept so that Image writes them back unchanged.
    const OpusCatEntry end = DecodeCatEntry(m_logical, m_lEndSlot);
    m_wEndWord0 = static_cast<std::uint16_t>(end.Word0);
    m_wEndWord1 = static_cast<std::uint16_t>(end.Word1);

    // Catalogue entry i becomes m_files[i - 1], so file number i is the catalogue's entry i until
    // an edit shifts them.
    for (std::size_t i = 1; i < catalogue->Files.size(); ++i)
        m_files.push_back(SoundEntry(i, catalogue->Files[i].Entry));
    // Two files on one block would be torn apart by any move.
    std::vector<std::size_t> order(m_files.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // After sorting by first block, comparing neighbours finds every overlap. If A reaches past C,
    // then B, lying between them, starts no later than C and so also starts inside A.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return m_files[a].file.wFirstBlock < m_files[b].file.wFirstBlock;
    });
    for (std::size_t k = 1; k < order.size(); ++k) {
        const EditorFile& low = m_files[order[k - 1]].file;
        const EditorFile& high = m_files[order[k]].file;
        if (high.wFirstBlock <= low.wLastBlock)
            throw CannotEdit(FileText(order[k - 1] + 1, low.sName) + " and " +
                             FileText(order[k] + 1, high.sName) + " share blocks");
    }
    // Whatever else decoding had to guess at would be written back as if
    // true. Said after the blocks, whose faults explain most of the rest.
    if (!catalogue->Notes.empty()) throw CannotEdit(DecodeNoteText(catalogue->Notes.front()));
}

OpusDiskEditor::Entry OpusDiskEditor::SoundEntry(std::size_t lIndex, const OpusCatEntry& e) const {
    // A file whose first block follows its last, or whose blocks leave the data range, is refused.
    // The ranges FreeRuns and Compact rely on are therefore always well formed.
    if (e.Word1 > e.Word2 || static_cast<std::size_t>(e.Word1) < FirstDataBlock() ||
        static_cast<std::size_t>(e.Word2) > LastDataBlock())
        throw CannotEdit(FileText(lIndex, e.RawName) + " claims blocks " + std::to_string(e.Word1) +
                         " to " + std::to_string(e.Word2) + ", outside the disk's blocks " +
                         std::to_string(FirstDataBlock()) + " to " +
                         std::to_string(LastDataBlock()));
    // Word0 is kept as w0; Word1 and Word2 become the file's first and last blocks.
    return {static_cast<std::uint16_t>(e.Word0),
            {e.RawName, static_cast<std::uint16_t>(e.Word1), static_cast<std::uint16_t>(e.Word2)}};
}

std::size_t OpusDiskEditor::BlockOffset(std::size_t lFirst, std::size_t lCount) const {
    // FileOffsetOf turns a block index into its byte offset in the logical image. The check below
    // also covers all lCount blocks from that offset.
    const std::size_t at = FileOffsetOf(static_cast<std::int32_t>(lFirst));
    // Every block index was checked against the disk when it was read or
    // chosen; this keeps a fault in that from ever writing past the image.
    if (lFirst < FirstDataBlock() || !Fits(m_logical.size(), at, lCount * kBlock))
        throw AppError(ErrorNumber::SubscriptOutOfRange,
                       "Blocks " + std::to_string(lFirst) + " to " +
                           std::to_string(lFirst + lCount - 1) + " are not on the disk");
    return at;
}

OpusDiskEditor OpusDiskEditor::NewDisk(const DiskGeometry& geometry, const ByteString& sLabel) {
    // A new disk is built by the image writer and then passed through the constructor, so it meets
    // the same checks as a loaded one.
    return OpusDiskEditor(OpusImageWriter(CheckedName(sLabel, "A label"), geometry).Build());
}

const EditorFile& OpusDiskEditor::File(std::size_t lIndex) const {
    CheckIndex(lIndex);
    // Files are numbered from 1; CheckIndex throws for 0 or anything past the count.
    return m_files[lIndex - 1].file;
}

std::size_t OpusDiskEditor::MaxFiles() const {
    // Less the disk's own entry and the end entry.
    return m_lCatalogueBlocks * (kBlock / OpusGeometry::EntrySize) - 2;
}

std::size_t OpusDiskEditor::LastDataBlock() const {
    // Block b is logical sector b + 1.
    return m_geometry.Sectors() - 2;
}

std::size_t OpusDiskEditor::BlocksFor(std::size_t lDataBytes) {
    // The header and data are rounded up to whole blocks. Empty data still takes one block for the
    // header, and a sum of exactly 257 bytes takes 2.
    return (kZXHeaderSize + lDataBytes + kBlock - 1) / kBlock;
}

// Free runs are the gaps between files sorted by first block, from FirstDataBlock to
// LastDataBlock, as (first block, count). Example: data from block 7 to 20 and files on 10–12 and
// 15 give (7,3), (13,2), (16,5).
std::vector<std::pair<std::size_t, std::size_t>> OpusDiskEditor::FreeRuns() const {
    std::vector<std::pair<std::size_t, std::size_t>> used;
    for (const Entry& e : m_files)
        used.emplace_back(e.file.wFirstBlock, e.file.wLastBlock);
    std::sort(used.begin(), used.end());
    std::vector<std::pair<std::size_t, std::size_t>> runs; // first block, count
    std::size_t next = FirstDataBlock();
    for (const auto& [first, last] : used) {
        if (first > next) runs.emplace_back(next, first - next);
        next = last + 1;
    }
    if (next <= LastDataBlock()) runs.emplace_back(next, LastDataBlock() + 1 - next);
    return runs;
}

std::size_t OpusDiskEditor::FreeBlocks() const {
    std::size_t total = 0;
    for (const auto& run : FreeRuns())
        total += run.second;
    return total;
}

std::size_t OpusDiskEditor::LargestFreeRun() const {
    std::size_t largest = 0;
    for (const auto& run : FreeRuns())
        largest = std::max(largest, run.second);
    return largest;
}

void OpusDiskEditor::CheckIndex(std::size_t lIndex) const {
    if (lIndex < 1 || lIndex > m_files.size())
        throw AppError(ErrorNumber::SubscriptOutOfRange,
                       "No file " + std::to_string(lIndex) + " on the disk" +
                           (m_files.empty() ? " (it holds no files)"
                                            : " (files are numbered 1 to " +
                                                  std::to_string(m_files.size()) + ")"));
}

std::vector<ByteString> OpusDiskEditor::NamesExcept(std::size_t lIndex) const {
    std::vector<ByteString> names;
    for (std::size_t i = 0; i < m_files.size(); ++i)
        if (i + 1 != lIndex) names.push_back(m_files[i].file.sName);
    return names;
}

void OpusDiskEditor::FillBlocks(std::size_t lFirst, std::size_t lCount) {
    m_logical.replace(BlockOffset(lFirst, lCount), lCount * kBlock, lCount * kBlock, kFill);
}

std::size_t OpusDiskEditor::AddFile(const NewOpusFile& file, NameClash clash) {
    // The limit is the largest length a 16-bit header length can state.
    if (file.sData.size() > 0xFFFF)
        throw AppError(ErrorNumber::InvalidArgument,
                       "A file on an Opus disk holds at most 65,535 bytes, not " +
                           NumberWithCommas(file.sData.size()));
    ByteString name = CheckedName(file.sName, "A name");
    // No file is numbered 0, so this is every name on the disk.
    const std::vector<ByteString> taken = NamesExcept(0);
    if (clash == NameClash::Rename) {
        name = UniqueOpusName(name, taken);
    } else if (std::any_of(taken.begin(), taken.end(),
                           [&](const ByteString& t) { return SameOpusName(t, name); })) {
        throw AppError(ErrorNumber::DuplicateKey,
                       "A file named [" + OpusNameText(name) + "] is already on the disk");
    }
    if (m_files.size() >= MaxFiles())
        throw AppError(ErrorNumber::DiskFull,
                       "The Opus disk is full: its catalogue holds no more than " +
                           std::to_string(MaxFiles()) + " files");
    const std::size_t blocks = BlocksFor(file.sData.size());
    const auto runs = FreeRuns();
    // First fit: the lowest run long enough is taken. When none is, the error tells a fragmented
    // disk from a full one.
    const auto run =
        std::find_if(runs.begin(), runs.end(), [&](const auto& r) { return r.second >= blocks; });
    if (run == runs.end()) {
        const std::size_t free = FreeBlocks();
        const std::string sNeeds = NumberWithCommas(blocks) + " needed";
        throw AppError(
            ErrorNumber::DiskFull,
            free >= blocks
                ? "The Opus disk has no run of " + BlocksText(blocks) + " free in one piece (" +
                      BlocksText(free) + " free in all, the longest run " +
                      BlocksText(LargestFreeRun()) + "): compacting the disk joins them"
                : "The Opus disk is full (" + BlocksText(free) + " free, " + sNeeds + ")");
    }

    const std::size_t first = run->first;
    const std::size_t bytes = kZXHeaderSize + file.sData.size();
    // The whole run is filled first, so the bytes after the data in the last block read as filler
    // rather than earlier contents.
    FillBlocks(first, blocks);
    const ByteString header = EncodeZXHeader(
        {file.byType, static_cast<std::uint16_t>(file.sData.size()), file.wParam1, file.wParam2});
    const std::size_t at = BlockOffset(first, blocks);
    m_logical.replace(at, header.size(), header);
    m_logical.replace(at + header.size(), file.sData.size(), file.sData);

    const Entry entry{
        static_cast<std::uint16_t>((bytes - 1) % kBlock),
        {name, static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(first + blocks - 1)}};
    // The new entry goes ahead of the first entry, in list order, that starts at a higher block.
    // Files after it move up one number, and the new file's number is returned.
    const auto place = std::find_if(m_files.begin(), m_files.end(),
                                    [&](const Entry& e) { return e.file.wFirstBlock > first; });
    const auto index = static_cast<std::size_t>(place - m_files.begin());
    m_files.insert(place, entry);
    return index + 1;
}

void OpusDiskEditor::DeleteFiles(const std::vector<std::size_t>& indices) {
    // Every index is checked before anything changes, so one bad index leaves the disk untouched.
    for (std::size_t lIndex : indices)
        CheckIndex(lIndex);
    // The set drops repeated indices and sorts them, so each file is erased once.
    const std::set<std::size_t> doomed(indices.begin(), indices.end());
    // From the last, so the indices still to go keep their places.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
        const EditorFile& f = m_files[*it - 1].file;
        FillBlocks(f.wFirstBlock, static_cast<std::size_t>(f.wLastBlock - f.wFirstBlock) + 1);
        m_files.erase(m_files.begin() + static_cast<std::ptrdiff_t>(*it - 1));
    }
}

void OpusDiskEditor::RenameFile(std::size_t lIndex, const ByteString& sName) {
    CheckIndex(lIndex);
    const ByteString name = CheckedName(sName, "A name");
    // Only the other files are compared, so a file may be renamed to its own name. The change
    // reaches the image only through Image.
    for (const ByteString& other : NamesExcept(lIndex))
        if (SameOpusName(other, name))
            throw AppError(ErrorNumber::DuplicateKey,
                           "Another file is named [" + OpusNameText(name) + "] already");
    m_files[lIndex - 1].file.sName = name;
}

void OpusDiskEditor::SetLabel(const ByteString& sLabel) {
    m_sLabel = CheckedName(sLabel, "A label");
}

void OpusDiskEditor::Compact() {
    // Only blocks a file leaves are cleared: what lay in free blocks before
    // is none of this edit's business.
    std::vector<bool> vacated(LastDataBlock() + 1, false);
    for (const Entry& e : m_files)
        std::fill(vacated.begin() + e.file.wFirstBlock, vacated.begin() + e.file.wLastBlock + 1,
                  true);
    std::vector<Entry*> byBlock;
    for (Entry& e : m_files)
        byBlock.push_back(&e);
    // Files move in order of first block, each to the next free position from FirstDataBlock, so a
    // file never moves up.
    std::sort(byBlock.begin(), byBlock.end(), [](const Entry* a, const Entry* b) {
        return a->file.wFirstBlock < b->file.wFirstBlock;
    });
    std::size_t next = FirstDataBlock();
    for (Entry* e : byBlock) {
        const std::size_t count =
            static_cast<std::size_t>(e->file.wLastBlock - e->file.wFirstBlock) + 1;
        if (e->file.wFirstBlock != next) {
            // Always downwards, so a forward copy never reads what it wrote.
            const std::size_t from = BlockOffset(e->file.wFirstBlock, count);
            const std::size_t to = BlockOffset(next, count);
            // The target lies below the source, so a forward copy over overlapping ranges reads
            // each byte before it is overwritten.
            std::copy(m_logical.begin() + static_cast<std::ptrdiff_t>(from),
                      m_logical.begin() + static_cast<std::ptrdiff_t>(from + count * kBlock),
                      m_logical.begin() + static_cast<std::ptrdiff_t>(to));
            e->file.wFirstBlock = static_cast<std::uint16_t>(next);
            e->file.wLastBlock = static_cast<std::uint16_t>(next + count - 1);
        }
        next += count;
    }
    // Blocks below next now hold packed files, so their marks are dropped before the blocks past
    // next are filled.
    std::fill(vacated.begin() + static_cast<std::ptrdiff_t>(FirstDataBlock()),
              vacated.begin() + static_cast<std::ptrdiff_t>(next), false);
    for (std::size_t block = next; block <= LastDataBlock(); ++block)
        if (vacated[block]) FillBlocks(block, 1);
}

void OpusDiskEditor::RepairBootSector(std::uint16_t wNewValue) {
    const auto lSector = static_cast<std::size_t>(m_geometry.SectorBytes);
    // RepairedBootSector gets logical sector 0, and only the first sector's worth of its result is
    // written back.
    const ByteString sector =
        RepairedBootSector(std::string_view(m_logical).substr(0, lSector), m_geometry, wNewValue);
    m_logical.replace(0, lSector, sector, 0, lSector);
}

ByteString OpusDiskEditor::Image() const {
    // Works on a copy, so calling Image leaves the editor unchanged. Files take slots 1 to n in
    // list order.
    ByteString logical = m_logical;
    const auto put = [&](std::size_t index, std::uint16_t w0, std::uint16_t w1, std::uint16_t w2,
                         const ByteString& name) {
        logical.replace(CatalogueEntryOffset(index), OpusGeometry::EntrySize,
                        EncodeCatEntry(w0, w1, w2, name));
    };
    put(0, m_wDiskWord0, m_wDiskWord1, m_wDiskWord2, m_sLabel);
    for (std::size_t i = 0; i < m_files.size(); ++i)
        put(i + 1, m_files[i].w0, m_files[i].file.wFirstBlock, m_files[i].file.wLastBlock,
            m_files[i].file.sName);
    // The end entry keeps its words (the disk's last block) and repeats
    // the label.
    const std::size_t endSlot = m_files.size() + 1;
    put(endSlot, m_wEndWord0, m_wEndWord1, OpusGeometry::EndMark, m_sLabel);
    // The slots the catalogue no longer uses go back to what a format
    // leaves; those past the old end entry were never ours and stay.
    for (std::size_t slot = endSlot + 1; slot <= m_lEndSlot; ++slot)
        logical.replace(CatalogueEntryOffset(slot), OpusGeometry::EntrySize,
                        OpusGeometry::EntrySize, kFill);
    // The logical copy is turned back into the image's own sector order for the geometry.
    return ImageFromLogical(logical, m_geometry, kFill);
}

} // namespace varnex
