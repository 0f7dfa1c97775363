#pragma once

// The bitmaps of the count and runner display and the application icon,
// drawn in code so they stay sharp at any device pixel ratio.

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <cstdint>

namespace nubara {

// The size of bitmap `id` in device-independent pixels: 10 x 10 for the
// lamps and labels (157, 159, 160, 168-171), 62 x 62 for the diamonds
// (158, 161-167); empty for any other id.
QSize bitmapSize(int32_t id);

// Bitmap `id` drawn for `devicePixelRatio`; a null pixmap for an unknown id.
QPixmap drawBitmap(int32_t id, qreal devicePixelRatio);

// The application icon (resource 128) at the usual icon sizes.
QIcon applicationIcon();

}  // namespace nubara
