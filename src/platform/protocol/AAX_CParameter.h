/*
 * Holds the host's copy of a parameter as one normalized number and derives the typed value and
 * the text from it when asked. The base class keeps what does not depend on the type; the template
 * adds a taper, which maps between number and value, and a display, which maps between value and
 * text.
 */
#pragma once

#include "platform/protocol/AAX_IEffectParameters.h"
#include "platform/protocol/ControlsState.h"
#include "platform/protocol/Delegates.h"

#include <optional>

namespace kelvanor {

/// The host's copy of one parameter, whatever its type. It never leaves the library. [control thread]
class AAX_IParameter {
public:
    virtual ~AAX_IParameter() = default;

    const std::string& Identifier() const { return id; }
    const std::string& Name() const { return name; }
    const AAX_ParameterInfo& Info() const { return info; }

    /// Steps advise control surfaces. A value between two of them is kept as it comes.
    void SetNumberOfSteps(std::int32_t steps) { info.steps = steps; }
    void SetType(AAX_ParameterType type) { info.type = type; }

    double GetNormalizedValue() const { return normalized; }
    // Stores the number unchecked: AAX_CEffectParameters limits it to 0..1 before it calls this.
    void UpdateNormalizedValue(double value) { normalized = value; }

    virtual bool GetValueAsBool() const = 0;
    virtual TypedValue GetTypedValue() const = 0;

    /// Nothing for a value of another type.
    virtual std::optional<double> Normalize(const TypedValue& value) const = 0;

    virtual bool GetText(double normalizedValue, AAX_IString& text) const = 0;
    virtual std::optional<double> ReadText(std::string_view text) const = 0;

protected:
    AAX_IParameter(std::string identifier, std::string title, double normalizedDefault, bool automatable)
        : id(std::move(identifier)),
          name(std::move(title)),
          info{.normalizedDefault = normalizedDefault, .automatable = automatable},
          normalized(normalizedDefault)
    {}

private:
    std::string id;
    std::string name;
    AAX_ParameterInfo info;
    double normalized;
};

template <typename Value>
class AAX_CParameter final : public AAX_IParameter {
public:
    // The default goes through the caller's taper, as the base is built before the clones exist.
    // The parameter owns the clones, so it does not hold on to the delegates passed in.
    AAX_CParameter(std::string identifier, std::string title, Value defaultValue,
                   const AAX_ITaperDelegate<Value>& taperDelegate,
                   const AAX_IDisplayDelegate<Value>& displayDelegate, bool automatable)
        : AAX_IParameter(std::move(identifier), std::move(title), taperDelegate.ToNormalized(defaultValue),
                         automatable),
          taper(taperDelegate.Clone()),
          display(displayDelegate.Clone())
    {}

    // Computed from the normalized number at each call, so a taper that rounds also affects what
    // is read back.
    Value GetValue() const { return taper->FromNormalized(GetNormalizedValue()); }
    bool GetValueAsBool() const override { return static_cast<bool>(GetValue()); }
    TypedValue GetTypedValue() const override { return GetValue(); }

    std::optional<double> Normalize(const TypedValue& value) const override
    {
        // The type must match exactly: an integer is not converted for a floating-point parameter.
        const Value* own = std::get_if<Value>(&value);
        return own ? std::optional(taper->ToNormalized(*own)) : std::nullopt;
    }

    bool GetText(double normalizedValue, AAX_IString& text) const override
    {
        return display->ValueToString(taper->FromNormalized(normalizedValue), text);
    }

    // With a taper that spreads 0 to 200 evenly, the text "50" would be read as the value 50 and
    // returned as 0.25. The stored number does not change.
    std::optional<double> ReadText(std::string_view text) const override
    {
        Value value{};
        return display->StringToValue(text, value) ? Normalize(value) : std::nullopt;
    }

private:
    std::unique_ptr<AAX_ITaperDelegate<Value>> taper;
    std::unique_ptr<AAX_IDisplayDelegate<Value>> display;
};

} // namespace kelvanor
