#pragma once

#include "dsp/BandMiss.h"
#include "dsp/RBJCoeffs.h"

#include <vector>

namespace kelvanor {

/// The designing half of a band. Its candidates are the plain fit of a closed-form start and what further
/// searches find; one judge, `BandMiss`, ranks them all, and the best is loaded. What it loads is always
/// finite and stable. [control thread]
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
    /// The candidate that misses least.
    BandDesign bestDesign() const;
    /// What the searches find for each kind of band, judged by `miss`.
    std::vector<BandDesign> searchedSecondOrderType(const BandMiss& miss) const;
    /// What Digital+ runs for a shelf, where Digital runs `digital`.
    BandDesign correctedShelf(const BandDesign& digital, const std::vector<BandDesign>& searched,
                              const BandDesign& plain, const BandMiss& miss) const;
    std::vector<BandDesign> searchedPassFilter() const;

    BandSettings designed;
    bool designedForCorrection = false;
};

} // namespace kelvanor
