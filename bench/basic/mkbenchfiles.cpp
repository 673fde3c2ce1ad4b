// mkbenchfiles OUT.opd OUT.tap: the benchmark program on an Opus disk and on
// a tape, for comparing whole-process listing times with other tools.

#include "BenchFiles.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: mkbenchfiles OUT.opd OUT.tap\n";
        return 1;
    }
    try {
        const varnex::bench::BenchFiles files = varnex::bench::MakeBenchFiles();
        if (!varnex::bench::WriteBenchFile(argv[1], files.sDiskImage) ||
            !varnex::bench::WriteBenchFile(argv[2], files.sTape)) {
            std::cerr << "mkbenchfiles: cannot write the files\n";
            return 2;
        }
    } catch (const std::exception& e) {
        std::cerr << "mkbenchfiles: " << e.what() << "\n";
        return 2;
    }
    return 0;
}
