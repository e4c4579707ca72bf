#pragma once

#include "platform/protocol/AAX_CParameter.h"

#include <algorithm>
#include <vector>

namespace kelvanor {

/// An effect's parameters. A parameter's index is its place in the order of adding. [control thread]
class ParameterManager {
public:
    AAX_IParameter& Add(std::unique_ptr<AAX_IParameter> parameter)
    {
        return *parameters.emplace_back(std::move(parameter));
    }

    int Count() const { return static_cast<int>(parameters.size()); }

    /// -1 when there is none, and for a null identifier.
    int IndexOf(const char* id) const
    {
        const auto found = std::find_if(parameters.begin(), parameters.end(), [id](const auto& parameter) {
            return id && parameter->Identifier() == id;
        });
        return found == parameters.end() ? -1 : static_cast<int>(found - parameters.begin());
    }

    /// Both give null when there is none.
    AAX_IParameter* At(int index) const
    {
        return index >= 0 && index < Count() ? parameters[index].get() : nullptr;
    }
    AAX_IParameter* Find(const char* id) const { return At(IndexOf(id)); }

private:
    std::vector<std::unique_ptr<AAX_IParameter>> parameters;
};

} // namespace kelvanor
