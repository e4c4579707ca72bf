#pragma once

#include "platform/protocol/Delegates.h"
#include "plug/PlugBase.h"

namespace kelvanor {

/// Has the host show a parameter as the editor does.
template <typename Value>
class AAXWrap_DisplayDelegate final : public AAX_IDisplayDelegate<Value> {
public:
    AAXWrap_DisplayDelegate(const PlugBase& owner, int parameter) : plug(owner), index(parameter) {}

    std::unique_ptr<AAX_IDisplayDelegate<Value>> Clone() const override
    {
        return std::make_unique<AAXWrap_DisplayDelegate>(*this);
    }

    bool ValueToString(Value value, AAX_IString& text) const override
    {
        text.Set(plug.formatParameterValue(index, value, /*noteNames=*/false).c_str());
        return true;
    }

    /// Values are typed in the editor alone.
    bool StringToValue(std::string_view, Value&) const override { return false; }

private:
    const PlugBase& plug;
    int index;
};

} // namespace kelvanor
