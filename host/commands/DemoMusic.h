#pragma once

#include "host/commands/Sound.h"

namespace kelvanor::host {

/// Four quiet bars that loop without a seam: chords, bass, a plucked figure and brushed drums. Like a mix,
/// they reach from the lowest octave to the highest, so that every band has something to work on.
Sound composeDemoMusic();

} // namespace kelvanor::host
