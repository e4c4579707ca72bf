/*
 * Two abstract templates set out the conversions, one between a value and 0..1, the other between
 * a value and text, and the classes below implement them for linear ranges and for two-state
 * values. Whoever holds a delegate only through its abstract type copies it with `Clone`, which
 * hands over a new object owned by the caller. No conversion changes the delegate.
 */
#pragma once

// A parameter leaves two things to delegates: how its value maps to 0..1, and how that value reads as text.

#include "platform/protocol/Strings.h"

#include <cmath>
#include <memory>
#include <string_view>
#include <utility>

namespace kelvanor {

template <typename Value>
class AAX_ITaperDelegate {
public:
    virtual ~AAX_ITaperDelegate() = default;
    virtual std::unique_ptr<AAX_ITaperDelegate> Clone() const = 0;
    virtual Value FromNormalized(double normalized) const = 0;
    virtual double ToNormalized(Value value) const = 0;
};

/// Rounds values to multiples of 1 / `kPrecision`; 0 leaves them as they are.
template <typename Value, int kPrecision>
class AAX_CLinearTaperDelegate final : public AAX_ITaperDelegate<Value> {
public:
    // `start` is declared before `range`, so it is set by the time `range` uses it. The two ends
    // must differ, because `ToNormalized` divides by their distance.
    AAX_CLinearTaperDelegate(Value lowest, Value highest) : start(lowest), range(highest - start) {}

    std::unique_ptr<AAX_ITaperDelegate<Value>> Clone() const override
    {
        return std::make_unique<AAX_CLinearTaperDelegate>(*this);
    }

    Value FromNormalized(double normalized) const override
    {
        // From -12 to 12 with a precision of 10, 0.33 gives -4.08, which rounds to -4.1. An input
        // outside 0..1 is not clamped and gives a value beyond the ends.
        double value = start + range * normalized;
        if constexpr (kPrecision != 0)
            value = std::round(value * kPrecision) / kPrecision;
        return static_cast<Value>(value);
    }

    double ToNormalized(Value value) const override { return (value - start) / range; }

private:
    double start;
    double range;
};

template <typename Value>
class AAX_CBinaryTaperDelegate final : public AAX_ITaperDelegate<Value> {
public:
    std::unique_ptr<AAX_ITaperDelegate<Value>> Clone() const override
    {
        return std::make_unique<AAX_CBinaryTaperDelegate>();
    }

    // 0.5 itself already counts as true.
    Value FromNormalized(double normalized) const override { return normalized >= 0.5; }
    double ToNormalized(Value value) const override { return value ? 1 : 0; }
};

template <typename Value>
class AAX_IDisplayDelegate {
public:
    virtual ~AAX_IDisplayDelegate() = default;
    virtual std::unique_ptr<AAX_IDisplayDelegate> Clone() const = 0;
    virtual bool ValueToString(Value value, AAX_IString& text) const = 0;
    virtual bool StringToValue(std::string_view text, Value& value) const = 0;

    /// For a narrow display. No delegate abbreviates, so the host cuts the text itself.
    bool ValueToString(Value value, int /*characters*/, AAX_IString& text) const
    {
        return ValueToString(value, text);
    }
};

template <typename Value>
class AAX_CBinaryDisplayDelegate final : public AAX_IDisplayDelegate<Value> {
public:
    AAX_CBinaryDisplayDelegate(std::string whenFalse, std::string whenTrue)
        : falseText(std::move(whenFalse)), trueText(std::move(whenTrue))
    {}

    std::unique_ptr<AAX_IDisplayDelegate<Value>> Clone() const override
    {
        return std::make_unique<AAX_CBinaryDisplayDelegate>(*this);
    }

    // Hides the base's overload with a character count, which is therefore called through an
    // `AAX_IDisplayDelegate`.
    bool ValueToString(Value value, AAX_IString& text) const override
    {
        text.Set((value ? trueText : falseText).c_str());
        return true;
    }

    bool StringToValue(std::string_view text, Value& value) const override
    {
        // Only an exact match counts, case included; otherwise `value` keeps what it had.
        if (text != falseText && text != trueText)
            return false;
        value = text == trueText;
        return true;
    }

private:
    std::string falseText;
    std::string trueText;
};

} // namespace kelvanor
