/*
 * Checks the way from layout text to working controls: reading attributes, building the tree,
 * loading layouts and bitmaps from resources, and trying the stock elements. The table kSpecimens
 * drives the largest test: a row's index decides its place in the window, its tag and its number
 * among the frame's views, so placeOf, elementOf and the expected log all work from the index. The
 * remaining tests use small layouts of their own.
 */
#include "editor/framework/TestEditor.h"

#include "editor/framework/BitmapCache.h"
#include "platform/gui/COptionMenu.h"

#include <set>

namespace kelvanor::test {
namespace {

using Layout = EditorFixture;

TEST(LayoutAttributes, AreReadWithOrWithoutQuotes)
{
    // The value y of a stands ahead of the attribute y, and X is in capitals, to catch a reader
    // that takes values for names or minds the case.
    const auto document =
        parseXML(R"(<e a=y X=10 y=20 width="30" height=40 xoff=1 yoff=-2 offsety=4 txt="A b" )"
                 R"(mask=fF word=many yes=TRUE one=1 no=false zero=0 last=""/>)");
    const LayoutElement element(*document);
    EXPECT_EQ(element.rect, (CRect{10, 20, 40, 60})) << "the value of a is not the attribute y";
    EXPECT_EQ(element.offset, (CPoint{1, -2}));
    EXPECT_EQ(element.offset2, (CPoint{0, 4}));
    EXPECT_EQ(element.text(), "A b");
    // An empty attribute is found as an empty text, unlike one that is absent; 20 occurs just as a
    // value and so counts as absent.
    EXPECT_EQ(element.getAttribute("last"), "");
    EXPECT_EQ(element.getAttribute("20"), std::nullopt);
    EXPECT_EQ(element.getAttributeHex("mask"), 255u);
    EXPECT_EQ(element.getAttributeInt("word"), 0);
    EXPECT_EQ(element.background(), nullptr);
    for (const auto& [name, truth] : {std::pair{"yes", true},
                                      {"one", true},
                                      {"no", false},
                                      {"zero", false},
                                      {"word", false},
                                      {"none", false}})
        EXPECT_EQ(element.getAttributeBool(name), truth) << name;
}

TEST_F(Layout, ListsControlsInDocumentOrderAndSkipsWhatItCannotMake)
{
    ::testing::internal::CaptureStderr();
    // Four things get lost on the way: the unknown element along with its child, the tag P4 for
    // its capital letter, the knob inside a button, which is no container, and the broken element
    // with what follows it.
    open(R"(<nPage width=90 height=80 tag=p1>
              <cknob tag=p2 /> <Unknown tag=p9><CKnob tag=p9 /></Unknown>
              <CGViewContainer hide=true><CKnob tag=p3 /><CKnob tag=P4 /></CGViewContainer>
              <CKickButton2 tag=p2><CKnob tag=p9 /></CKickButton2>
            </nPage>
            <CKnob tag=p5 /> <!broken <CKnob tag=p9 />)");
    EXPECT_EQ(
        ::testing::internal::GetCapturedStderr(),
        "XML is wrong! Trying to add child controls to a non ViewContainer class. Did you forget a /?\n");

    std::vector<int> tags;
    for (int index = 0; index < editor.getNumControls(); ++index)
        tags.push_back(editor.getControl(index)->getTag());
    // The hidden container is no control and takes no index, but its knobs do; the one with P4 is
    // listed with the tag -1.
    EXPECT_EQ(tags, (std::vector{1, 2, 3, -1, 2, 5}));
    EXPECT_EQ(editor.getControl(0)->getViewSize(), (CRect{0, 0, 90, 80}));
    EXPECT_FALSE(editor.getControl(2)->getParentView()->isVisible());
    EXPECT_EQ(editor.findNextControlWithTag(2, 1), 4);
    EXPECT_EQ(editor.findNextControlWithTag(2, 4), -1);

    editor.setParameter(2, 0.25f);
    EXPECT_EQ(editor.getControl(4)->getValue(), 0.25f);
    EXPECT_EQ(editor.getTagValue(2), 0.25f);
    EXPECT_EQ(editor.getTagValue(9), -1);
}

TEST_F(Layout, ComesFromAResourceOrNotAtAll)
{
    EXPECT_TRUE(editor.openWithLayout(host.handle(), "Ui"));
    EXPECT_GT(editor.getNumControls(), 0);
    // A missing layout still counts as opened, with no controls in it.
    EXPECT_TRUE(editor.openWithLayout(host.handle(), "missing"));
    EXPECT_EQ(editor.getNumControls(), 0);
    EXPECT_EQ(host.childSize(), (os::Size{760, 630}));

    EXPECT_NE(VGEditor::loadResourceCopy("ui", "xml").value_or("").find("<ui>"), std::string::npos);
    EXPECT_EQ(VGEditor::loadResourceCopy("missing", "xml"), std::nullopt);
}

TEST(BitmapCache, IsSharedUntilTheLastEditorGoes)
{
    auto first = std::make_unique<TestEffect>();
    auto second = std::make_unique<TestEffect>();
    // Held weakly, so that the test doesn't itself keep the bitmap alive.
    const std::weak_ptr<CDIB> font = getCachedBitmap(kFontBitmap);
    EXPECT_EQ(getCachedBitmap(9999)->width(), 0);

    first.reset();
    // Had the bitmap been dropped and loaded afresh, font would be empty and the two would differ.
    EXPECT_EQ(getCachedBitmap(kFontBitmap), font.lock());
    second.reset();
    EXPECT_TRUE(font.expired());
}

// kLook elements get a click like most others, but must not report anything.
enum Use { kLook, kClick, kClickLowerLeft, kDrag, kType, kChoose };

struct Specimen {
    std::string name;
    CPoint size;
    std::string attributes;
    Use use;
    /// The values that the effect is to get, inside one gesture.
    std::vector<const char*> values;
};

// The bitmaps are the product's: 500 to 517 hold two images, 802 eight in each of two columns, and 700 the
// knob.
// clang-format off
const Specimen kSpecimens[] = {
    {"CGViewContainer", {100, 21}, "background=506", kLook, {}},
    {"COnOffButton", {58, 21}, "background=500", kClick, {"1.00"}},
    {"CParamDisplay", {60, 21}, "", kLook, {}},
    {"CTextLabel", {100, 21}, "txt=\"A label\" background=506", kLook, {}},
    {"CTextEdit", {100, 21}, "txt=\"Type here\"", kType, {}},
    {"COptionMenu", {100, 21}, "style=1024", kChoose, {"1.00"}},
    {"CKnob", {40, 40}, "", kDrag, {"0.40"}},
    {"CAnimKnob", {30, 30}, "background=700", kDrag, {"0.40"}},
    {"CAnimKnob2", {30, 30}, "background=700 subpixmaps=136 heightofoneimage=30", kDrag, {"0.40"}},
    {"CVerticalSwitch", {32, 21}, "background=802", kClick, {"0.86"}},
    {"CVerticalSwitch2", {32, 21}, "background=802 xoff=32 subpixmaps=3 heightofoneimage=21 maxpositions=3", kClick, {"1.00"}},
    {"CHorizontalSwitch", {62, 24}, "background=402 yoff=24", kClick, {"0.75"}},
    {"CHorizontalSwitch2", {64, 21}, "background=806 subpixmaps=5 heightofoneimage=21 maxpositions=5", kClick, {"0.75"}},
    {"CRockerSwitch", {32, 21}, "background=802 style=1", kClick, {"1.00", "0.00"}},
    {"CRockerSwitch2", {32, 21}, "background=802 style=2 heightofoneimage=42", kClickLowerLeft, {"1.00", "0.00"}},
    {"CMovieBitmap", {91, 13}, "background=504", kLook, {}},
    {"CMovieBitmap2", {114, 21}, "background=807 subpixmaps=5 heightofoneimage=21", kLook, {}},
    {"CMovieButton", {40, 21}, "background=501", kClick, {"1.00"}},
    {"CMovieButton2", {74, 21}, "background=502 heightofoneimage=21", kClick, {"1.00"}},
    {"CAutoAnimation", {30, 30}, "background=700", kClick, {"1.00"}},
    {"CAutoAnimation2", {32, 21}, "background=802 subpixmaps=8 heightofoneimage=21", kClick, {"1.00"}},
    {"CSlider", {111, 15}, "background=603 handle=601 minpos=385 maxpos=481 style=1", kDrag, {"0.42"}},
    {"CSlider2", {111, 15}, "background=603 handle=601 offsetx=8 rangehandle=95 style=1", kDrag, {"0.50"}},
    {"CVerticalSlider", {13, 67}, "background=605 handle=600 minpos=280 maxpos=336", kDrag, {"0.71"}},
    {"CVerticalSlider2", {13, 67}, "background=605 handle=600 offsety=3 rangehandle=61 style=64", kDrag, {"0.80"}},
    {"CHorizontalSlider", {111, 15}, "background=603 handle=601 minpos=135 maxpos=215", kDrag, {"0.50"}},
    {"CHorizontalSlider2", {111, 15}, "background=603 handle=601 rangehandle=111 style=8", kDrag, {"0.42"}},
    {"CKickButton", {42, 21}, "background=514", kClick, {"1.00", "0.00"}},
    {"CKickButton2", {40, 21}, "background=515 heightofoneimage=21", kClick, {"1.00", "0.00"}},
    {"CVuMeter", {60, 60}, "on=300 off=211 nbled=6 style=2", kLook, {}},
};
// clang-format on

CRect placeOf(int index)
{
    // Six to a row, in cells of 125 by 90, which keeps even the widest specimen, 114, and the
    // highest, 67, clear of its neighbours. Index 7 goes to 135, 100.
    const CPoint corner{10 + index % 6 * 125, 10 + index / 6 * 90};
    return CRect::between(corner, corner + kSpecimens[index].size);
}

std::string elementOf(int index)
{
    const CRect place = placeOf(index);
    return (::testing::Message() << "<" << kSpecimens[index].name << " x=" << place.left << " y=" << place.top
                                 << " width=" << place.width() << " height=" << place.height() << " tag=p"
                                 << index << " " << kSpecimens[index].attributes << " />")
        .GetString();
}

void use(os::headless::HostWindow& host, Use how, const CRect& place)
{
    // Where a slider's handle rests.
    const CPoint lowerLeft{place.left + 10, place.bottom - 8};
    // The drag goes 40 right and 40 up, so it serves both kinds of slider: a handle with 481 - 385
    // = 96 pixels to travel gains 40 / 96, or 0.42, and one with 56 gains 0.71. The plain click
    // hits three quarters across and four fifths down: of five positions side by side that is
    // number 3 counted from 0, and 3 / 4 is 0.75.
    if (how == kDrag)
        host.drag(lowerLeft, lowerLeft + CPoint{40, -40});
    else if (how == kClickLowerLeft)
        host.click(lowerLeft);
    else
        host.click(place.topLeft() + CPoint{place.width() * 3 / 4, place.height() * 4 / 5});
    if (how == kType)
        host.enterText("Typed");
}

TEST_F(Layout, WithEveryStockElementBuildsDrawsAndResponds)
{
    constexpr int kCount = std::size(kSpecimens);
    std::string elements;
    for (int index = 0; index < kCount; ++index)
        elements += elementOf(index);
    open(elements);
    ASSERT_EQ(editor.getFrame()->getNbViews(), kCount);
    // The 5 is the row of COptionMenu in the table and has to follow it if rows are moved. The
    // second of its two entries gives the 1.00 expected there.
    for (const char* title : {"First", "Second"})
        editor.findControl<COptionMenu>(5)->addEntry(title);
    host.chooseInMenus("Second");

    for (int index = 0; index < kCount; ++index) {
        const auto& [name, size, attributes, how, values] = kSpecimens[index];
        SCOPED_TRACE(name);
        CView& view = *editor.getFrame()->getView(index);
        EXPECT_TRUE(index == 0 || view.isTypeOf(name.substr(0, name.find('2'))));
        const auto before = pixelsIn(placeOf(index));
        EXPECT_GT(std::set(before.begin(), before.end()).size(), 1u) << "it draws";

        use(host, how, placeOf(index));
        ::testing::Message gesture;
        // Builds the log of one gesture: row 13, with two values, gives <13 13=1.00 13=0.00 13>,
        // and row 4, which takes typing but has no values, gives <4 4>.
        gesture << "<" << index;
        for (const char* value : values)
            gesture << " " << index << "=" << value;
        gesture << " " << index << ">";
        EXPECT_EQ(effect.takeLog(), how == kLook ? "" : gesture.GetString());

        const bool showsValue = name != "CGViewContainer" && name != "CTextLabel";
        // Elements that report nothing, and those that went back to 0 within the click, still look
        // as before, so they are given a value that has to show. The others have changed through
        // use.
        if (auto* control = dynamic_cast<CControl*>(&view); control && (how == kLook || values.size() == 2))
            control->setValue(how == kLook ? 0.7f : 1);
        EXPECT_EQ(pixelsIn(placeOf(index)) != before, showsValue);
    }
}

TEST_F(Layout, SplashScreenCoversItsRectangleUntilTheNextClick)
{
    // The edges are given larger first, 200 to 100 and 90 to 50, and still make a rectangle; its
    // right and bottom edges lie just outside it.
    open(
        "<CSplashScreen width=20 height=20 tag=p1 background=300 dleft=200 dright=100 dtop=90 dbottom=50 />");
    const auto bare = picture();
    host.click({5, 5});
    const auto covered = picture();
    EXPECT_NE(covered.at({100, 60}), bare.at({100, 60}));
    EXPECT_NE(covered.at({199, 89}), bare.at({199, 89}));
    EXPECT_EQ(covered.at({200, 90}), bare.at({200, 90}));

    // This click is outside both the control and the cover, yet it takes the cover away and
    // reports a gesture of its own.
    host.click({400, 400});
    EXPECT_TRUE(picture() == bare);
    EXPECT_EQ(effect.takeLog(), "<1 1=1.00 1> <1 1=0.00 1>");
}

} // namespace
} // namespace kelvanor::test
