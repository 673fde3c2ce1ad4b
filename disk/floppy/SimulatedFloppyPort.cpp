/*
 * Simulates a raw-command floppy drive over an image held in memory. The port and every Device it
 * opens share one State through a shared pointer. So head position, the remaining no-disk checks
 * and the fault counters carry over from one opened device to the next, and devices may outlive
 * the port. A Device opened on the driver path answers only the version query. One opened on the
 * drive path answers drive status, seek and read as the controller would, applying FloppyFaults.
 * The destructor clears owner so that surviving devices stop calling onRequest.
 */
#include "SimulatedFloppyPort.h"

#include "AppError.h"
#include "DiskImage.h"

#include <chrono>
#include <thread>

namespace varnex {

namespace {

// Status register 3 bits the drive reports.
constexpr std::uint8_t kSt3TwoSided = 0x08;
constexpr std::uint8_t kSt3TrackZero = 0x10;
constexpr std::uint8_t kSt3Ready = 0x20;

constexpr std::uint32_t kInvalidFunction = 1;
} // namespace

struct SimulatedFloppyPort::State {
    ByteString sImage;
    DiskGeometry geometry;
    FloppyFaults faults;
    Sleeper sleep;
    // Cylinder under the simulated head, set by Seek and read by Status and Read; it starts at 0.
    int lCylinder = 0;
    // Used only to reach onRequest; null once the port has been destroyed.
    SimulatedFloppyPort* owner = nullptr;

    // A negative count keeps the drive empty for good, because Status only counts positive values
    // down.
    bool DiskIn() const { return faults.lNoDiskChecks == 0; }
};

class SimulatedFloppyPort::Device : public IFloppyDevice {
public:
    Device(std::shared_ptr<State> state, bool bDriver)
        : m_state(std::move(state)), m_bDriver(bDriver) {}

    std::uint32_t Control(std::uint32_t lCode, std::span<const std::uint8_t> input,
                          std::span<std::uint8_t> output) override {
        // The hook runs before any check, so it also sees requests that are then refused.
        if (m_state->owner && m_state->owner->onRequest) m_state->owner->onRequest(lCode, input);
        if (m_bDriver) {
            if (lCode != FDRawCmd::IOCTL_FDRAWCMD_GET_VERSION) return kInvalidFunction;
            if (output.size() < 4) return DriveError::InsufficientBuffer;
            // The version is written least significant byte first, the order IsDriverPresent
            // reassembles.
            for (int i = 0; i < 4; ++i)
                output[i] = static_cast<std::uint8_t>(m_state->faults.lVersion >> (8 * i));
            return 0;
        }
        switch (lCode) {
        case FDRawCmd::IOCTL_FDCMD_SENSE_DRIVE_STATUS:
            return Status(input, output);
        case FDRawCmd::IOCTL_FDCMD_SEEK:
            return Seek(input);
        case FDRawCmd::IOCTL_FDCMD_READ_DATA:
            return Read(input, output);
        default:
            return kInvalidFunction;
        }
    }

private:
    std::uint32_t Status(std::span<const std::uint8_t> input, std::span<std::uint8_t> output) {
        if (input.size() < 1) return DriveError::InvalidParameter;
        if (output.size() < 1) return DriveError::InsufficientBuffer;
        // Only drive-status requests consume this count. Seek and read fail with NotReady while it
        // is non-zero but leave it unchanged. With 2, two status checks fail and the third
        // succeeds.
        auto& lEmpty = m_state->faults.lNoDiskChecks;
        if (lEmpty != 0) {
            // The disk "goes in" after the number of checks asked for.
            if (lEmpty > 0) --lEmpty;
            return DriveError::NotReady;
        }
        // Status register 3 of a ready two-sided drive: track zero when the head stands at
        // cylinder 0, the requested head's bit at value 4, and the low two bits of the configured
        // drive number.
        output[0] = static_cast<std::uint8_t>(
            kSt3Ready | kSt3TwoSided | (m_state->lCylinder == 0 ? kSt3TrackZero : 0) |
            ((input[0] & 1) << 2) | (m_state->faults.byDrive & 3));
        return 0;
    }

    std::uint32_t Seek(std::span<const std::uint8_t> input) {
        if (input.size() < 2) return DriveError::InvalidParameter;
        if (!m_state->DiskIn()) return DriveError::NotReady;
        // The delay comes before the range check, so a seek past the last cylinder also costs
        // lSeekMs.
        if (m_state->faults.lSeekMs > 0) m_state->sleep(m_state->faults.lSeekMs);
        // The limit is the drive's cylinder count from the faults, not the image's; the head byte
        // input[1] is not used.
        if (input[0] >= m_state->faults.lCylinders) return DriveError::Seek;
        m_state->lCylinder = input[0];
        return 0;
    }

    std::uint32_t Read(std::span<const std::uint8_t> p, std::span<std::uint8_t> output) {
        if (p.size() < FDRawCmd::ReadParamSize) return DriveError::InvalidParameter;
        if (!m_state->DiskIn()) return DriveError::NotReady;
        const int lHead = p[1] & 1;
        // On an 80-cylinder drive a 40-track disk's tracks lie under the even
        // cylinders; between them, and on an unwritten side, there are no IDs.
        const DiskGeometry& g = m_state->geometry;
        // With an 80-cylinder drive and a 40-cylinder image, lStep is 2: cylinder 6 reads track 3,
        // and cylinder 7 finds no IDs.
        const int lStep = m_state->faults.lCylinders >= 2 * g.Cylinders ? 2 : 1;
        const int lCylinder = m_state->lCylinder;
        const int lTrack = lCylinder / lStep;
        if ((p[0] & FDRawCmd::FlagMFM) == 0 || lCylinder % lStep != 0 || lTrack >= g.Cylinders ||
            lHead >= g.Heads)
            return DriveError::IdMarkNotFound;
        // p[3] and p[5] are the head and size code expected in the sector IDs; only size code 1 is
        // on the disk. p[2] must match the track under the head.
        if (p[3] != lHead || p[5] != 1) return DriveError::SectorNotFound;
        if (p[2] != lTrack) return DriveError::WrongCylinder;
        if (output.empty() || output.size() % OpusGeometry::BlockSize != 0)
            return DriveError::InsufficientBuffer;
        // The transfer's end stops the controller after the sectors asked for.
        const std::size_t lFirst = p[4];
        // The count comes from the output size divided by BlockSize; the end sector in p[6] is not
        // consulted.
        const std::size_t lCount = output.size() / OpusGeometry::BlockSize;
        // A range running past the last sector of the track fails whole, without transferring
        // anything.
        if (lFirst + lCount > static_cast<std::size_t>(g.SectorsPerTrack))
            return DriveError::SectorNotFound;

        for (std::size_t s = lFirst; s < lFirst + lCount; ++s) {
            // Faults are checked sector by sector in transfer order. The first matching fault of
            // the first affected sector fails the whole read, and nothing is copied. lTimes 0
            // means used up, a negative count fails every time, and a negative lSector matches
            // every sector of that track side.
            for (auto& fault : m_state->faults.faults) {
                if (fault.lTimes == 0 || fault.lHead != lHead || fault.lTrack != lTrack ||
                    (fault.lSector >= 0 && fault.lSector != static_cast<int>(s)))
                    continue;
                // The controller stops at the first bad sector; that one try
                // is what the fault's count counts.
                if (fault.lTimes > 0) --fault.lTimes;
                return fault.lCode;
            }
        }
        // The copy takes output.size() consecutive image bytes, starting at the first requested
        // sector.
        const std::size_t lOffset =
            ImageOffsetOf(g, SectorPlace{lTrack, lHead, static_cast<int>(lFirst)});
        for (std::size_t i = 0; i < output.size(); ++i)
            output[i] = static_cast<std::uint8_t>(m_state->sImage[lOffset + i]);
        return 0;
    }

    std::shared_ptr<State> m_state;
    bool m_bDriver;
};

SimulatedFloppyPort::SimulatedFloppyPort(ByteString sImage, FloppyFaults faults, Sleeper sleep)
    : m_state(std::make_shared<State>()) {
    const GeometryDecision decision = DecideGeometry(sImage);
    // Geometry is decided from the image alone; only an image whose length is explained and whose
    // sectors are 256 bytes is accepted.
    if (!decision.LengthExplained || decision.Geometry.SectorBytes != 256)
        throw AppError(ErrorNumber::InvalidArgument,
                       "A simulated disk needs an image of 184,320, 368,640 or 737,280 bytes, or "
                       "one whose boot sector states its length, not " +
                           std::to_string(sImage.size()) + " bytes");
    m_state->geometry = decision.Geometry;
    m_state->sImage = std::move(sImage);
    m_state->faults = std::move(faults);
    // Without a sleeper, the seek delay really blocks the calling thread; tests can pass one that
    // records or skips it.
    m_state->sleep =
        sleep ? std::move(sleep)
              : Sleeper([](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); });
    m_state->owner = this;
}

SimulatedFloppyPort::~SimulatedFloppyPort() {
    m_state->owner = nullptr;
}

std::unique_ptr<IFloppyDevice> SimulatedFloppyPort::Open(const std::string& sPath,
                                                         std::uint32_t& lError) {
    if (!m_state->faults.bNoDriver) {
        // bNoDriver hides both paths; any other path, such as another drive's, fails with
        // FileNotFound.
        if (sPath == FDRawCmd::DriverDevicePath()) return std::make_unique<Device>(m_state, true);
        if (sPath == FDRawCmd::DriveDevicePath(m_state->faults.byDrive))
            return std::make_unique<Device>(m_state, false);
    }
    lError = DriveError::FileNotFound;
    return nullptr;
}

std::unique_ptr<ITransferBuffer> SimulatedFloppyPort::AllocateTransfer(std::size_t lSize) {
    return HeapTransfer(lSize);
}

// Lets a test see where the last seek left the head.
int SimulatedFloppyPort::Cylinder() const {
    return m_state->lCylinder;
}

} // namespace varnex
