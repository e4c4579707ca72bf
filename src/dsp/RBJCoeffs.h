#pragma once

#include "dsp/EQ.h"

namespace kelvanor {

/// The plain designer: each section is the prototype's prewarped bilinear transform, and so is
/// cramped towards Nyquist. The product's bands override it.
class RBJCoeffs : public virtual EQ {
public:
    void update(bool force) override;

protected:
    /// Makes the band inactive, and fades it out, if its settings have no effect.
    bool fadeOutIfOff();

    /// The settings with a corner at or above Nyquist moved to just below.
    BandSettings designableSettings() const;

    /// `band`'s prototype in radians a second.
    static Prototype angularPrototype(BandSettings band);
};

} // namespace kelvanor
