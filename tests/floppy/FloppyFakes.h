#pragma once
// A floppy port that records every request exactly as the access functions
// send it and answers as a test scripts it, and a disk image whose every
// sector can be told apart by its bytes.

#include "ByteString.h"
#include "FloppyPort.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace varnex::test {

struct RecordingPort : IFloppyPort {
    struct Request {
        std::string sPath;
        std::uint32_t lCode;
        std::vector<std::uint8_t> input;
        std::size_t lOutSize;
    };
    // What happened, in order: "open PATH", "control", "close", "alloc N", "free".
    std::vector<std::string> events;
    std::vector<Request> requests;

    bool bOpenFails = false;
    std::uint32_t lOpenError = 2;
    bool bAllocThrows = false;
    // Answers per request code: error code (0 = success) and bytes written
    // to the output; a code with no script succeeds and fills 0x5A.
    struct Answer {
        std::uint32_t lError = 0;
        std::vector<std::uint8_t> out = {};
        bool bThrow = false;
    };
    std::function<Answer(const Request&)> answer;

    struct Device : IFloppyDevice {
        RecordingPort& port;
        std::string sPath;
        Device(RecordingPort& p, std::string s) : port(p), sPath(std::move(s)) {}
        ~Device() override { port.events.push_back("close"); }
        std::uint32_t Control(std::uint32_t lCode, std::span<const std::uint8_t> input,
                              std::span<std::uint8_t> output) override {
            port.events.push_back("control");
            Request r{sPath, lCode, {input.begin(), input.end()}, output.size()};
            port.requests.push_back(r);
            Answer a;
            if (port.answer) a = port.answer(r);
            if (a.bThrow) throw std::runtime_error("boom");
            if (a.lError != 0) return a.lError;
            for (std::size_t i = 0; i < output.size(); ++i)
                output[i] = i < a.out.size() ? a.out[i] : 0x5A;
            return 0;
        }
    };
    struct Buffer : ITransferBuffer {
        RecordingPort& port;
        std::vector<std::uint8_t> bytes;
        Buffer(RecordingPort& p, std::size_t n) : port(p), bytes(n) {}
        ~Buffer() override { port.events.push_back("free"); }
        std::span<std::uint8_t> Bytes() override { return bytes; }
    };

    std::unique_ptr<IFloppyDevice> Open(const std::string& sPath, std::uint32_t& lError) override {
        events.push_back("open " + sPath);
        if (bOpenFails) {
            lError = lOpenError;
            return nullptr;
        }
        return std::make_unique<Device>(*this, sPath);
    }
    std::unique_ptr<ITransferBuffer> AllocateTransfer(std::size_t lSize) override {
        if (bAllocThrows) throw std::bad_alloc();
        events.push_back("alloc " + std::to_string(lSize));
        return std::make_unique<Buffer>(*this, lSize);
    }
};

// An image of `sides` track sides in which every 256-byte sector carries its
// side number and sector number, so misplaced data shows.
inline ByteString MarkedImage(int lSides) {
    ByteString image;
    for (int side = 0; side < lSides; ++side)
        for (int sector = 0; sector < 18; ++sector)
            for (int i = 0; i < 256; ++i)
                image.push_back(static_cast<char>(i % 2 == 0 ? side : sector + 0x80));
    return image;
}

inline std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> out;
    for (const int v : values)
        out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

} // namespace varnex::test
