// mkdemo OUT.opd: writes the demo disk image.

#include "DemoDisk.h"

#include <fstream>
#include <iostream>

// Builds the whole image first, then writes it over the named file; the stream is checked only
// after close, so a failed open, write or flush each returns 2.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: mkdemo OUT.opd\n";
        return 1;
    }
    const varnex::ByteString image = varnex::demo::BuildDemoDisk();
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(image.data(), static_cast<std::streamsize>(image.size()));
    out.close();
    if (!out) {
        std::cerr << "mkdemo: cannot write " << argv[1] << "\n";
        return 2;
    }
    return 0;
}
