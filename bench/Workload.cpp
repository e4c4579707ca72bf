/*
 * Sets up a bank with the shared sample rate and band table on all channels.
 */
#include "Workload.h"

namespace kelvanor::bench {

void loadWorkload(EQBank& bank)
{
    bank.setSampleRate(kSampleRate);
    for (int band = 0; band < EQBank::kNumBands; ++band)
        bank.setSettings(kWorkload[band], band, EQBank::kAllChannels);
}

} // namespace kelvanor::bench
