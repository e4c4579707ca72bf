#pragma once

#include "dsp/DF1Cascade.h"
#include "dsp/KelvanorCoeffs.h"

namespace kelvanor {

/// The product's band: a designer and a cascade over one set of parameters.
class KelvanorEQ final : public virtual KelvanorCoeffs, public virtual DF1Cascade {};

} // namespace kelvanor
