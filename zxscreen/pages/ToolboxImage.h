#pragma once
// The control's 16 x 15 picture for a designer's toolbox: SCR in white on
// black under a blue band, crossed by a red, yellow, green and cyan stripe.

#include "PixmosaExport.h"

#include <QImage>

namespace pixmosa {

PIXMOSA_EXPORT QImage ZXScreenToolboxImage();

} // namespace pixmosa
