#pragma once
// The bundled demo disk, samples/demo.opd: every kind of file the program
// shows, made from content written here so the disk can be rebuilt at will
// (tools/mkdemo writes it; a test checks the committed file against it).

#include "ByteString.h"

namespace varnex::demo {

// The BASIC file's data: the program area and its saved variables.
ByteString DemoProgramData();

// The whole 184,320-byte image.
ByteString BuildDemoDisk();

} // namespace varnex::demo
