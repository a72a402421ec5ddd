// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// Smooth light across the frame with sensor-like grain, as a photograph has: it
// compresses and scales like a real photo, unlike flat colour or pure noise.
QImage cameraLikePicture(int width, int height);
