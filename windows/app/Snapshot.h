#pragma once
// `varnex --snapshot DIR IMAGE`: the program draws its main window over the
// image, then a viewer of each file as its type calls for, each to a PNG
// file in DIR, and ends. It makes the pictures of the documentation and lets
// a machine without a display show what the program looks like; messages go
// to the error stream and every question is answered No, so nothing waits.

#include "seams/IPrompt.h"

#include <QString>

namespace varnex {

class Program;
struct ViewerOpeners;

class SnapshotPrompt : public IPrompt {
public:
    MessageButton Show(const std::string& sText, MessageStyle eStyle,
                       const std::string& sTitle) override;
};

// Opens each file through `openers`, as the main window would. Returns the
// process's exit status: 0 when every picture was written.
int TakeSnapshots(Program& program, const ViewerOpeners& openers, const QString& sFolder);

} // namespace varnex
