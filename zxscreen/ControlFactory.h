#pragma once
// The one entry point a host needs: it loads Pixmosa_v103, resolves
// CreateControl and asks for a control by its programmatic identifier.

#include "PixmosaExport.h"

class QWidget;

// A new control for `sProgId` ("Pixmosa.ZXScreen", compared without regard to
// case), initialised as a newly placed control, or nullptr for an identifier
// this library does not know. The parent owns the control.
extern "C" PIXMOSA_EXPORT QWidget* CreateControl(const char* sProgId, QWidget* parent);
