/*
 * Draws a tabbed settings panel and turns clicks on it into stored options. The number of tabs is
 * fixed at construction from the pages that the settings use; the tab in front then decides
 * whether the body shows rows of option boxes or the credits. Drawing and hit testing share one
 * origin at the foot of the tab strip and take the rows from the same list, so a click lands on
 * the setting drawn there. The chosen options are read from the store at each draw, not kept here.
 */
#include "editor/controls/SetupWindow.h"

#include "editor/controls/BankFiles.h"
#include "platform/gui/CDrawContext.h"
#include "platform/gui/CFrame.h"
#include "plug/GlobalSettings.h"
#include "plug/Tags.h"

#include <algorithm>
#include <array>

namespace kelvanor {
namespace {

constexpr std::array<std::string_view, 5> setupTabNames{"Mouse & Meter", "Graph", "Analyser", "Misc",
                                                        "Credits"};

/// It centres the toolkit font's capitals in a box.
constexpr CPoint kToBaseline{0, 7};
constexpr CRect kBox{0, 2, 60, 20};
constexpr CPoint kBoxLabel{30, 8};
constexpr CColor kLitLabel{93, 26, 33};
constexpr CColor kUnlitFill{128, 128, 128, 128};

// Names and option labels share a baseline: 18 + 7 and 10 + 8 + 7 both give 25.
constexpr CPoint kFirstName{10, 18};
constexpr CPoint kFirstBox{150, 10};
constexpr int kRowPitch = 24;
// Boxes are 60 wide, which leaves gaps of 10.
constexpr int kOptionPitch = 70;

struct CreditLine {
    CPoint at;
    std::string_view text;
};

constexpr CreditLine kCredits[] = {
    {{20, 40}, "Kelvanor v1.19"},
    {{20, 60}, "Filter design and programming by Tarnwick."},
    {{20, 80}, "Interface and artwork by Tarnwick."},
    {{20, 100}, "Remember: Everything is going to work out just great."},
    {{20, 200}, "Save current state as default:"},
};
// The box label's baseline, 192 + 8 + 7, meets that of the credit line at 200 + 7.
constexpr CPoint kSaveBox{180, 192};

// One tab for each page up to the highest in use, plus the credits. A highest page of 1 gives 1 +
// 2 = 3 tabs; one of 7 is cut to 3 and gives 5, so that no tab index runs past setupTabNames.
int countTabs()
{
    const GlobalSettings& store = GlobalSettings::instance();
    int lastPage = 0;
    for (int setting = 0; setting < store.settingCount(); ++setting)
        lastPage = std::max(lastPage, store.settingPage(setting));
    return std::min(lastPage, static_cast<int>(setupTabNames.size()) - 2) + 2;
}

} // namespace

void drawTextAt(CDrawContext& context, CPoint at, std::string_view text)
{
    context.setFontColor(kBlackCColor);
    context.drawString(text, at + kToBaseline);
}

void drawCenteredText(CDrawContext& context, CPoint centre, std::string_view text, CColor color)
{
    context.setFontColor(color);
    context.drawString(text, centre + kToBaseline - CPoint{CDrawContext::getStringWidth(text) / 2, 0});
}

void drawButtonBox(CDrawContext& context, bool lit, CPoint corner, std::string_view label)
{
    context.setFillColor(lit ? kWhiteCColor : kUnlitFill);
    context.fillRect(kBox.movedBy(corner));
    context.setFrameColor(kBlackCColor);
    context.drawRect(kBox.movedBy(corner));
    drawCenteredText(context, corner + kBoxLabel, label, lit ? kLitLabel : kBlackCColor);
}

void drawAlphaLine(CDrawContext& context, CPoint from, CPoint to, float alpha)
{
    CColor color = kWhiteCColor;
    // The clamp comes before the cast, since a float outside the range of a byte has no defined
    // conversion. An alpha of 0.5 becomes 127.
    color.alpha = static_cast<std::uint8_t>(std::clamp(alpha, 0.0f, 1.0f) * 255);
    context.setFrameColor(color);
    context.drawLine(from, to);
}

SetupWindow::SetupWindow(const CRect& size, CControlListener* listener, Plug& owner)
    : nControl(size, listener, kGUIPrefsChange), effect(owner), tabCount(countTabs())
{
    // No background is painted in draw, and unlit boxes are filled half transparent, so what lies
    // behind has to show.
    setTransparency(true);
}

bool SetupWindow::isTypeOf(std::string_view name) const
{
    return name == "SetupWindow" || nControl::isTypeOf(name);
}

// Goes through the store in index order, so entry n is row n for both drawSettings and
// pressSettings.
std::vector<int> SetupWindow::rowSettings() const
{
    const GlobalSettings& store = GlobalSettings::instance();
    std::vector<int> rows;
    for (int setting = 0; setting < store.settingCount(); ++setting)
        if (store.settingPage(setting) == currentTab)
            rows.push_back(setting);
    return rows;
}

void SetupWindow::draw(CDrawContext& context)
{
    const CDrawContext::Scope scope(context);
    context.addOffset(getViewSize().topLeft() + CPoint{0, tabHeight()});
    drawTabs(context);
    if (showsCredits())
        drawCredits(context);
    else
        drawSettings(context);
}

void SetupWindow::drawTabs(CDrawContext& context) const
{
    // Rounded down: 5 tabs on 303 pixels get 60 each and end at 300, which is why the last tab's
    // line is drawn to the full width instead.
    const int width = getWidth() / tabCount;
    const int top = -tabHeight();
    for (int tab = 0; tab < tabCount; ++tab) {
        const int left = tab * width;
        if (tab > 0)
            drawAlphaLine(context, {left, top}, {left, 1}, 1);
        // The current tab stays open towards its content.
        if (tab != currentTab)
            drawAlphaLine(context, {left, 0}, {tab + 1 < tabCount ? left + width : getWidth(), 0}, 1);
        drawCenteredText(context, {left + width / 2, top + tabHeight() / 2 - 3}, setupTabNames[tab],
                         kBlackCColor);
    }
}

void SetupWindow::drawSettings(CDrawContext& context) const
{
    const GlobalSettings& store = GlobalSettings::instance();
    CPoint row;
    for (const int setting : rowSettings()) {
        const std::string_view name = store.settingName(setting);
        drawTextAt(context, row + kFirstName, name);
        const int chosen = store.getOption(name);
        for (int option = 0; option < store.optionCount(setting); ++option)
            drawButtonBox(context, option == chosen, row + kFirstBox + CPoint{option * kOptionPitch, 0},
                          store.optionText(setting, option));
        row.y += kRowPitch;
    }
}

void SetupWindow::drawCredits(CDrawContext& context) const
{
    for (const auto& [at, text] : kCredits)
        drawTextAt(context, at, text);
    drawButtonBox(context, saveHighlight, kSaveBox, "Save");
}

CMouseEventResult SetupWindow::onMouseDown(CPoint where, Buttons buttons)
{
    if ((buttons & kLButton) == 0)
        return kMouseEventNotHandled;

    const CPoint local = where - getViewSize().topLeft() - CPoint{0, tabHeight()};
    // On a panel 500 wide with 5 tabs, an x of 250 gives 250 * 5 / 500 = tab 2. The clamp holds an
    // x of 500 on tab 4.
    if (local.y < 0)
        currentTab = std::clamp(local.x * tabCount / getWidth(), 0, tabCount - 1);
    else if (showsCredits())
        pressCredits(local);
    else
        pressSettings(local);
    setDirty();
    return kMouseEventHandled;
}

void SetupWindow::pressSettings(CPoint where)
{
    // A box answers for the gaps around it, and the first also for the margin above and to its left.
    const int row = (where.y - kFirstBox.y) / kRowPitch;
    // Division rounds towards 0: an x of 300 gives 150 / 70 = 2, and 81 to 149 still give 0. From
    // 80 leftwards the result is negative and the press is refused.
    const int option = (where.x - kFirstBox.x) / kOptionPitch;

    GlobalSettings& store = GlobalSettings::instance();
    const std::vector<int> rows = rowSettings();
    // The row cannot be negative, as y is at least 0 here and -10 / 24 is 0. Its upper limit must
    // be tested before rows[row] is read, which also covers a tab without settings.
    if (row >= std::ssize(rows) || option < 0 || option >= store.optionCount(rows[row]))
        return;

    // Stored before the report, so that a listener that reads the store finds the new option.
    store.setValue(store.settingName(rows[row]), option);
    reportValue();
}

void SetupWindow::pressCredits(CPoint where)
{
    // Unlike the option boxes, this one does not answer for the space around it.
    if (!kBox.movedBy(kSaveBox).contains(where))
        return;

    const BankFailure failure = saveDefaultBank(effect);
    saveHighlight = !failure;
    if (failure)
        getFrame()->showAlert(*failure);
}

} // namespace kelvanor
