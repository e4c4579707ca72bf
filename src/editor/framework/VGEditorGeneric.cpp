// The view that needs no layout: a grid with a cell for each parameter.
#include "editor/framework/VGEditor.h"

#include "editor/framework/BitmapCache.h"
#include "editor/framework/GenericControls.h"
#include "platform/effect/AudioEffectX.h"
#include "platform/gui/CFrame.h"

namespace kelvanor {
namespace {

constexpr int kCellsPerRow = 12;
constexpr int kCellWidth = 50;
constexpr int kCellHeight = 100;

constexpr CRect kNameInCell{10, 10, 50, 20};
constexpr CRect kDialInCell{10, 20, 50, 60};
constexpr CRect kTextInCell{10, 70, 50, 80};

} // namespace

bool VGEditor::openGeneric(void* parent, int fontBitmapId)
{
    openFrame(parent, nullptr);

    CFrame& grid = *getFrame();
    const SharedDIB font = getCachedBitmap(fontBitmapId);
    const int count = effect->getAeffect()->numParams;
    for (int tag = 0; tag < count; ++tag) {
        const CPoint cell{tag % kCellsPerRow * kCellWidth, tag / kCellsPerRow * kCellHeight};
        grid.addView(std::make_unique<CParamName>(kNameInCell.movedBy(cell), this, tag, font, *this));
        auto* dial = grid.addView(std::make_unique<CLineDial>(kDialInCell.movedBy(cell), this, tag));
        auto* text = grid.addView(std::make_unique<CText>(kTextInCell.movedBy(cell), this, tag, font, this));
        dial->setDefaultValue(getParameter(tag));
        text->setDefaultValue(getParameter(tag));
    }

    afterLayoutBuilt();
    rebuildControlList();
    for (int tag = 0; tag < count; ++tag)
        setParameter(tag, getParameter(tag));
    return true;
}

} // namespace kelvanor
