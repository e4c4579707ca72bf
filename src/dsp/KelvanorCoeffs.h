#pragma once

#include "dsp/RBJCoeffs.h"

namespace kelvanor {

/// The designing half of a band: closed-form sections, then fitted to the prototype's magnitude so that they
/// follow it up to Nyquist. What it loads is always finite and stable. [control thread]
class KelvanorCoeffs : public virtual RBJCoeffs {
public:
    /// Designs only if forced, and only if something has changed.
    void update(bool force) override;

    bool parametersChanged() const override
    {
        return getSettings() != designed || designsForCorrection() != designedForCorrection;
    }
    void storeParameters() override
    {
        designed = getSettings();
        designedForCorrection = designsForCorrection();
    }
    void invalidate() override { designed.frequency = -1.0f; }

private:
    /// Digital+ follows a band of one section of a type that it may design otherwise: a shelf.
    bool designsForCorrection() const
    {
        return isCorrected() && getSettings().isShelf() && sectionCount(getSettings().order) == 1;
    }
    /// What a band runs: its first `count` sections.
    struct Design {
        Sections sections;
        int count = 1;
    };
    Design designSecondOrderType() const;
    Sections designPassFilter() const;

    BandSettings designed;
    bool designedForCorrection = false;
};

} // namespace kelvanor
