#pragma once

#include <string>

namespace kelvanor {

/// Receives UTF-8 text from the other side of the border, into memory of its own side.
class AAX_IString {
public:
    virtual void Set(const char* text) noexcept = 0;

protected:
    ~AAX_IString() = default;
};

class AAX_CString final : public AAX_IString {
public:
    void Set(const char* newText) noexcept override
    {
        try {
            text = newText;
        } catch (...) {
            text.clear();
        }
    }

    std::string text;
};

} // namespace kelvanor
