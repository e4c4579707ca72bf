#include "editor/controls/EditorRig.h"

namespace kelvanor::test {
namespace {

using Pages = PlugTest;

TEST_F(Pages, EachTabBringsItsPageAndItsSize)
{
    EditorRig rig;
    for (const auto& [page, height] : {std::pair{1, 472}, {2, 329}, {0, 630}}) {
        int heightAtRequest = 0;
        rig.onResize = [&] { heightAtRequest = rig.editor.getRect()->bottom; };
        rig.showPage(page);
        EXPECT_EQ(heightAtRequest, height);
        EXPECT_EQ(rig.childSize(), (os::Size{760, height}));
    }
}

} // namespace
} // namespace kelvanor::test
