/*
 * Hands out one shared bitmap per resource number, decoding it at the first request and answering
 * later ones from a map.
 */
#include "editor/framework/BitmapCache.h"

#include <map>
#include <new>

namespace kelvanor {
namespace {

std::map<int, SharedDIB> bitmapCache;

} // namespace

SharedDIB getCachedBitmap(int resourceId)
{
    if (resourceId == 0)
        return nullptr;
    if (const auto cached = bitmapCache.find(resourceId); cached != bitmapCache.end())
        return cached->second;

    try {
        return bitmapCache.emplace(resourceId, std::make_shared<CDIB>(resourceId)).first->second;
    } catch (const std::bad_alloc&) {
        // Nothing was inserted, so a later request for this number tries again.
        return nullptr;
    }
}

void freeBitmapCache()
{
    bitmapCache.clear();
}

} // namespace kelvanor
