#pragma once
// The one entry point a host needs: creates a control of this library by its
// programmatic identifier ("VorEditableGrid_v104.ctlVorEditableGrid"), or
// returns nullptr for an identifier the library does not know.

#include "VorEditableGridExport.h"

class QWidget;

extern "C" VOREDITABLEGRID_EXPORT QWidget* CreateControl(const char* sProgId, QWidget* parent);
