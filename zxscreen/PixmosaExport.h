#pragma once
// Symbols the Pixmosa_v103 library shows to its hosts.

#include <QtCore/qglobal.h>

#if defined(PIXMOSA_LIBRARY)
#define PIXMOSA_EXPORT Q_DECL_EXPORT
#else
#define PIXMOSA_EXPORT Q_DECL_IMPORT
#endif
