/*
 * Lends this object's counts to the hooks for as long as it lives. Watches on one thread must not
 * overlap, because the destructor leaves null behind, not an earlier watch.
 */
#include "support/RealtimeWatch.h"

#include "support/RealtimeHooks.h"

namespace kelvanor::test {

RealtimeWatch::RealtimeWatch()
{
    reportOffencesTo(&counted);
}

RealtimeWatch::~RealtimeWatch()
{
    reportOffencesTo(nullptr);
}

RealtimeWatch::Offences RealtimeWatch::offences() const
{
    return counted;
}

std::ostream& operator<<(std::ostream& stream, const RealtimeWatch::Offences& offences)
{
    return stream << offences.allocations << " allocations, " << offences.frees << " frees, "
                  << offences.locks << " locks";
}

} // namespace kelvanor::test
