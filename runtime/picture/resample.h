#pragma once
#include <QColor>
#include <QImage>

namespace rt::picture {

// Resamples by area averaging: every target pixel is the mean of the source area it
// covers, for shrinking and enlarging alike. The result is opaque RGB32; the source's
// alpha is ignored. An empty target gives a null image.
QImage area_resample(const QImage& source, QSize target);

// As area_resample, but each source pixel with straight alpha a is first blended over
// the background: c × a / 255 + b × (1 − a / 255), truncated. Blending over an opaque
// colour commutes with averaging, so this is premultiplied averaging: transparent
// pixels give the background and never their own colour.
QImage area_resample_over(const QImage& source, QSize target, QColor background);

}  // namespace rt::picture
