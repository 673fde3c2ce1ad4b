// make-capture IMAGE OUT.scp: the disk of a sector image as an SCP flux
// capture, two revolutions a track, as a flux reader would have written it;
// for the smoke test that opens a capture in the real program.

#include "DiskGeometry.h"
#include "FluxContainerWriters.h"
#include "MfmTrackEncoder.h"

#include <fstream>
#include <iostream>
#include <iterator>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make-capture IMAGE OUT.scp\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string image((std::istreambuf_iterator<char>(in)), {});
    const varnex::DiskGeometry geometry = varnex::DecideGeometry(image).Geometry;
    const auto tracks = varnex::test::ImageToFlux(image, geometry, 2, varnex::test::FluxShape{});
    std::ofstream out(argv[2], std::ios::binary);
    out << varnex::test::WriteScp(tracks, geometry.Heads);
    return out ? 0 : 1;
}
