#pragma once

#include <memory>
#include <span>

namespace kelvanor {

class CView;

/// Marks the containers in which the editor looks for controls.
class iCGinterface {
public:
    using ChildList = std::span<const std::unique_ptr<CView>>;

    virtual ~iCGinterface() = default;

    /// In the order in which they were added.
    virtual ChildList getChildList() const = 0;
};

} // namespace kelvanor
