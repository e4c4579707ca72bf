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
    /// How far above what is heard, in dB, a search's design may stray.
    double mostStrayOf(const BandMiss& miss, const BandDesign& plain) const;
    /// What the searches find for each kind of band, judged by `miss`, and straying by no more than
    /// `mostStray`.
    std::vector<BandDesign> searchedSecondOrderType(const BandMiss& miss, double mostStray) const;
    /// Which of Digital's section for a shelf, or another, Digital+ runs.
    BandDesign correctedShelf(const BandDesign& digital, const BandDesign& plain, const BandMiss& miss,
                              double mostStray) const;
    std::vector<BandDesign> searchedPassFilter() const;

    BandSettings designed;
    bool designedForCorrection = false;
};

} // namespace kelvanor
