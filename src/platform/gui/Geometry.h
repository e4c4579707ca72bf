#pragma once

#include "platform/os/Geometry.h"

namespace kelvanor {

using CPoint = os::Point;
using CRect = os::Rect;

} // namespace kelvanor
