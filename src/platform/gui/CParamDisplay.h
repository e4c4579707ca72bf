#pragma once

#include "platform/gui/CControl.h"
#include "platform/gui/CDrawContext.h"

#include <string>

namespace kelvanor {

/// Shows its value as a number, on its bitmap or else in an outlined box. The other texts are built on it.
class CParamDisplay : public CControl {
public:
    explicit CParamDisplay(const CRect& size, SharedBitmap background = {}, int style = 0);

    bool isTypeOf(std::string_view name) const override;

    int getStyle() const { return textStyle; }
    void setStyle(int style) { restyle(textStyle, style); }
    /// At first the text is white and centred, on black, with a grey outline.
    void setFontColor(CColor color) { restyle(fontColor, color); }
    void setBackColor(CColor color) { restyle(backColor, color); }
    void setFrameColor(CColor color) { restyle(frameColor, color); }
    void setHoriAlign(CHoriTxtAlign align) { restyle(horiAlign, align); }
    CColor getFontColor() const { return fontColor; }
    CColor getBackColor() const { return backColor; }
    CHoriTxtAlign getHoriAlign() const { return horiAlign; }

    void draw(CDrawContext& context) override;

protected:
    CParamDisplay(const CRect& size, CControlListener* listener, int tag, SharedBitmap background, int style);

    /// `backdrop` may be null.
    void drawText(CDrawContext& context, std::string_view text, const CBitmap* backdrop) const;

private:
    void drawBackdrop(CDrawContext& context, const CBitmap* backdrop) const;

    template <typename Setting>
    void restyle(Setting& setting, Setting choice)
    {
        setting = choice;
        setDirty();
    }

    int textStyle;
    CColor fontColor = kWhiteCColor;
    CColor backColor = kBlackCColor;
    CColor frameColor = kGreyCColor;
    CHoriTxtAlign horiAlign = kCenterText;
};

class CTextLabel : public CParamDisplay {
public:
    explicit CTextLabel(const CRect& size, std::string_view text = {}, SharedBitmap background = {},
                        int style = 0);

    bool isTypeOf(std::string_view name) const override;

    const std::string& getText() const { return labelText; }
    /// Keeps `kMaxLength` characters, and sets the label dirty only if the text changes.
    void setText(std::string_view text);

    void draw(CDrawContext& context) override;

    static constexpr int kMaxLength = 255;

protected:
    CTextLabel(const CRect& size, CControlListener* listener, int tag, std::string_view text,
               SharedBitmap background, int style);

private:
    std::string labelText;
};

} // namespace kelvanor
