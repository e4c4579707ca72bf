/*
 * Looks an element's name up in a single table and calls the function beside it, which reads the
 * attributes and returns a new view that the caller owns. Templates serve the controls whose
 * constructors take the same list of arguments, and separate functions serve the rest. The
 * element's tag and listener must be set before the call, since they go straight into the
 * constructors.
 */
#include "editor/framework/StockElements.h"

#include "editor/framework/CGViewContainer.h"
#include "editor/framework/LayoutElement.h"
#include "platform/gui/Buttons.h"
#include "platform/gui/CAutoAnimation.h"
#include "platform/gui/CKnob.h"
#include "platform/gui/COptionMenu.h"
#include "platform/gui/CSlider.h"
#include "platform/gui/CSplashScreen.h"
#include "platform/gui/CTextEdit.h"
#include "platform/gui/CVuMeter.h"
#include "platform/gui/Switches.h"

#include <algorithm>
#include <utility>

namespace kelvanor {
namespace {

using Element = const LayoutElement&;
using View = std::unique_ptr<CView>;

/// Every control that reports begins with the same three arguments.
template <typename Control, typename... Rest>
View control(Element e, Rest&&... rest)
{
    // The remaining arguments are forwarded in the order given, so each caller below has to follow
    // the order of its control's constructor.
    return std::make_unique<Control>(e.rect, e.listener, e.tag, std::forward<Rest>(rest)...);
}

int imageCount(Element e)
{
    return e.getAttributeInt("subpixmaps");
}

int imageHeight(Element e)
{
    return e.getAttributeInt("heightofoneimage");
}

/// The images are as large as the control.
template <typename Control>
View plainImages(Element e)
{
    return control<Control>(e, e.background(), e.offset);
}

// Here the layout gives the height of one image, so it need not be the control's own.
template <typename Control>
View measuredImages(Element e)
{
    return control<Control>(e, imageHeight(e), e.background(), e.offset);
}

template <typename Control>
View countedImages(Element e)
{
    return control<Control>(e, imageCount(e), imageHeight(e), e.background(), e.offset);
}

// The number of images and the number of positions are separate attributes; neither is derived
// from the other.
template <typename Switch>
View countedSwitch(Element e)
{
    return control<Switch>(e, imageCount(e), imageHeight(e), e.getAttributeInt("maxpositions"),
                           e.background(), e.offset);
}

// The handle comes before the background here, but after it in `knob`. Both are bitmaps of the
// same type, so the compiler would not notice a swap.
template <typename Slider>
View sliderBetween(Element e)
{
    return control<Slider>(e, e.getAttributeInt("minpos"), e.getAttributeInt("maxpos"),
                           e.getAttributeBitmap("handle"), e.background(), e.offset, e.style());
}

// The point in place of the first number selects a different constructor of the same slider
// classes from the one that `sliderBetween` uses.
template <typename Slider>
View sliderWithRange(Element e)
{
    return control<Slider>(e, e.offset2, e.getAttributeInt("rangehandle"), e.getAttributeBitmap("handle"),
                           e.background(), e.offset, e.style());
}

// Makes the container alone; the views of its child elements are not made here.
View container(Element e)
{
    return std::make_unique<CGViewContainer>(e.rect, e.background(), e.getAttributeBool("hide"));
}

View onOffButton(Element e)
{
    return control<COnOffButton>(e, e.background(), e.style());
}

// Takes neither listener nor tag, so it bypasses `control`, as the container, the label and the
// meter do.
View paramDisplay(Element e)
{
    return std::make_unique<CParamDisplay>(e.rect, e.background(), e.style());
}

View textLabel(Element e)
{
    return std::make_unique<CTextLabel>(e.rect, e.text(), e.background(), e.style());
}

View textEdit(Element e)
{
    return control<CTextEdit>(e, e.text(), e.background(), e.style());
}

View optionMenu(Element e)
{
    return control<COptionMenu>(e, e.background(), e.getAttributeBitmap("bgclicked"), e.style());
}

View knob(Element e)
{
    return control<CKnob>(e, e.background(), e.getAttributeBitmap("handle"), e.offset);
}

View rocker(Element e)
{
    return control<CRockerSwitch>(e, e.background(), e.offset, e.style());
}

View measuredRocker(Element e)
{
    return control<CRockerSwitch>(e, imageHeight(e), e.background(), e.offset, e.style());
}

View splashScreen(Element e)
{
    // The braces matter: given a list, `minmax` returns copies, while with two plain arguments it
    // would return references to temporaries that are gone by the next line. Sorting lets a layout
    // name the sides in either order: dleft=200 and dright=50 give 50 to 200.
    const auto [left, right] = std::minmax({e.getAttributeInt("dleft"), e.getAttributeInt("dright")});
    const auto [top, bottom] = std::minmax({e.getAttributeInt("dtop"), e.getAttributeInt("dbottom")});
    return control<CSplashScreen>(e, e.background(), CRect{left, top, right, bottom}, e.offset);
}

View vuMeter(Element e)
{
    return std::make_unique<CVuMeter>(e.rect, e.getAttributeBitmap("on"), e.getAttributeBitmap("off"),
                                      e.getAttributeInt("nbled"), e.style());
}

// A plain function pointer is enough, as the creators keep no state, and it lets the table be a
// compile-time constant.
struct StockElement {
    std::string_view name;
    View (*create)(Element);
};

// A name ending in 2 makes the same class as the name without it, from other attributes. Names are
// compared whole, so the order of the rows does not matter as long as no name occurs twice.
constexpr StockElement kStockElements[] = {
    {"CGViewContainer", container},
    {"COnOffButton", onOffButton},
    {"CParamDisplay", paramDisplay},
    {"CTextLabel", textLabel},
    {"CTextEdit", textEdit},
    {"COptionMenu", optionMenu},
    {"CKnob", knob},
    {"CAnimKnob", plainImages<CAnimKnob>},
    {"CAnimKnob2", countedImages<CAnimKnob>},
    {"CVerticalSwitch", plainImages<CVerticalSwitch>},
    {"CVerticalSwitch2", countedSwitch<CVerticalSwitch>},
    {"CHorizontalSwitch", plainImages<CHorizontalSwitch>},
    {"CHorizontalSwitch2", countedSwitch<CHorizontalSwitch>},
    {"CRockerSwitch", rocker},
    {"CRockerSwitch2", measuredRocker},
    {"CMovieBitmap", plainImages<CMovieBitmap>},
    {"CMovieBitmap2", countedImages<CMovieBitmap>},
    {"CMovieButton", plainImages<CMovieButton>},
    {"CMovieButton2", measuredImages<CMovieButton>},
    {"CAutoAnimation", plainImages<CAutoAnimation>},
    {"CAutoAnimation2", countedImages<CAutoAnimation>},
    {"CSlider", sliderBetween<CSlider>},
    {"CSlider2", sliderWithRange<CSlider>},
    {"CVerticalSlider", sliderBetween<CVerticalSlider>},
    {"CVerticalSlider2", sliderWithRange<CVerticalSlider>},
    {"CHorizontalSlider", sliderBetween<CHorizontalSlider>},
    {"CHorizontalSlider2", sliderWithRange<CHorizontalSlider>},
    {"CKickButton", plainImages<CKickButton>},
    {"CKickButton2", measuredImages<CKickButton>},
    {"CSplashScreen", splashScreen},
    {"CVuMeter", vuMeter},
};

} // namespace

std::unique_ptr<CView> createStockControl(const LayoutElement& element)
{
    for (const auto& [name, create] : kStockElements)
        if (element.isNamed(name))
            return create(element);
    // An unknown name is no error here, since an editor may have elements of its own.
    return nullptr;
}

} // namespace kelvanor
