#pragma once

#include <memory>

namespace kelvanor {

class CView;
class LayoutElement;

/// The view of an element that every editor knows: the toolkit's controls by their class names, and
/// "CGViewContainer". Null for any other name. [control thread]
std::unique_ptr<CView> createStockControl(const LayoutElement& element);

} // namespace kelvanor
