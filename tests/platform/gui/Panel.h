/*
 * Gives the GUI tests an editor that logs what it is told, and a simulated user to drive it. A
 * test adds controls to the frame, acts through the user, and compares the log with the words it
 * expects. Begins, ends and value reports come back to the editor, which appends a word for each.
 * Opening the editor again makes a new frame, so views added before that are not in it.
 */
#pragma once

#include "platform/gui/AEffGUIEditor.h"
#include "platform/gui/CControl.h"
#include "platform/gui/CFrame.h"
#include "support/EditorDriver.h"

#include <gtest/gtest.h>

#include <sstream>
#include <utility>

namespace kelvanor::test {

/// An editor with an empty frame, which writes down what it hears: "[7 7=0.5 7]" is a gesture on tag 7 with
/// one report in it.
class PanelEditor : public AEffGUIEditor, public CControlListener {
public:
    PanelEditor() : AEffGUIEditor(nullptr) {}

    bool open(void* parent) override
    {
        setFrame(std::make_shared<CFrame>(CRect{0, 0, 400, 300}, parent, this));
        return AEffGUIEditor::open(parent);
    }

    void beginEdit(int index) override { note('[', index); }
    void endEdit(int index) override { note(index, ']'); }
    void valueChanged(CControl& control) override
    {
        // Logged before the callback runs, since that may close the editor or remove the control.
        note(control.getTag(), '=', control.getValue());
        if (onValue)
            onValue(control);
    }
    int controlModifierClicked(CControl& /*control*/, Buttons buttons) override
    {
        return buttons & takenModifiers;
    }

    template <typename... Pieces>
    void note(const Pieces&... pieces)
    {
        std::ostringstream word;
        // Four digits are enough to print a float just below 0.01 as "0.01".
        word.precision(4);
        (word << ... << pieces);
        log += log.empty() ? "" : " ";
        log += word.str();
    }

    std::string log;
    std::function<void(CControl&)> onValue;
    Buttons takenModifiers = 0;
};

class Panel : public ::testing::Test {
protected:
    static constexpr CRect kPlace{100, 100, 130, 130};
    static constexpr CPoint kMiddle = kPlace.centre();

    /// `count` images of one colour each: 1, 2 and so on.
    static SharedBitmap strip(int count, CPoint size = {30, 30}, bool sideBySide = false)
    {
        auto bitmap =
            std::make_shared<CBitmap>(size.x * (sideBySide ? count : 1), size.y * (sideBySide ? 1 : count));
        // In either layout one quotient stays 0: in a column of 30 by 30 images, row 30 gives 1 +
        // 0 + 1 = 2.
        for (int y = 0; y < bitmap->getHeight(); ++y)
            for (int x = 0; x < bitmap->getWidth(); ++x)
                bitmap->getRow(y)[x] = 1 + x / size.x + y / size.y;
        return bitmap;
    }

    template <typename View, typename... Arguments>
    static View& addTo(CViewContainer& parent, const CRect& size, Arguments&&... arguments)
    {
        return *parent.addView(std::make_unique<View>(size, std::forward<Arguments>(arguments)...));
    }

    /// At `kPlace`, with tag 7.
    template <typename Control, typename... Arguments>
    Control& add(Arguments&&... arguments)
    {
        return addTo<Control>(frame(), kPlace, &editor, 7, std::forward<Arguments>(arguments)...);
    }

    // Needs an open editor; after a close there is no frame to refer to.
    CFrame& frame() const { return *editor.getFrame(); }
    /// Since the last call.
    std::string heard() { return std::exchange(editor.log, {}); }

    PanelEditor editor;
    // Built on the editor, so it is declared after it and destroyed before it.
    EditorDriver user{editor};
};

} // namespace kelvanor::test
