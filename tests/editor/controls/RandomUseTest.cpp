// A user and a host who do anything at any moment, while the sound runs. The sanitizers do most of the
// judging.
#include "docs/NumberText.h"
#include "editor/controls/CEQText.h"
#include "editor/controls/EQGraph.h"
#include "editor/controls/EditorRig.h"
#include "platform/gui/CSlider.h"
#include "platform/os/headless/MessageLoop.h"

#include <cmath>
#include <random>
#include <thread>

namespace kelvanor::test {
namespace {

// Throws random user and host events at one editor while a second thread renders audio, then
// checks that no gesture, cursor or control is left in a wrong state. Each seed runs its events in
// batches; after a batch everything is let go and drained, and each control is compared with the
// plug-in. Menus, file dialogs and alerts are answered by callbacks that may themselves disturb
// the editor, which nests host calls inside user actions. All choices draw on one generator, so
// adding or removing a draw changes everything that follows for that seed.
constexpr int kEventsPerSeed = 6250;
// 6250 events in batches of 50 make 125 looks at the controls.
constexpr int kEventsPerLook = 50;

// Mixes good entries with empty, malformed and overflowing ones, and one that isn't valid UTF-8.
constexpr std::string_view kTexts[] = {"",
                                       "0",
                                       "1k5",
                                       "-12.5",
                                       "A#4-20",
                                       "1e999",
                                       "nan",
                                       "c-",
                                       "abc",
                                       "低音",
                                       "\xff",
                                       "-",
                                       "g99999999999999999999"};
// Repetition sets the odds: the left button comes up four times in six, and below, no modifier key
// six times in twelve.
constexpr Buttons kButtons[] = {kLButton, kLButton, kLButton, kLButton, kRButton, kMButton};
constexpr Buttons kKeys[] = {
    0, 0, 0, 0, 0, 0, kShift, kControl, kAlt, kControl | kShift, kControl | kAlt, kControl | kAlt | kShift};

/// Renders at about the pace of real time.
class AudioThread {
public:
    explicit AudioThread(Plug& plug)
        : thread([&](const std::stop_token& stop) {
              while (!stop.stop_requested()) {
                  render(plug);
                  std::this_thread::sleep_for(std::chrono::milliseconds(5));
              }
          })
    {}

    // Atomic because the test reads these while the audio thread writes them.
    std::atomic<int> blocks = 0;
    std::atomic<bool> allFinite = true;

private:
    void render(Plug& plug)
    {
        std::array<float, 256> audio{};
        std::ranges::generate(audio, [this] { return std::uniform_real_distribution(-0.5f, 0.5f)(noise); });
        // The two channels are the halves of one buffer, 128 samples each, and are processed in
        // place, so the check below sees the output.
        const std::array channels{&audio[0], &audio[audio.size() / 2]};
        plug.processReplacing(channels.data(), channels.data(), static_cast<int>(audio.size() / 2));
        if (!std::ranges::all_of(audio, [](float sample) { return std::isfinite(sample); }))
            allFinite = false;
        ++blocks;
    }

    std::minstd_rand noise;
    // Must stay the last member. The thread starts only when the noise and the flags exist, and on
    // destruction it is stopped and joined before they go.
    std::jthread thread;
};

class RandomUse : public PlugTest, public testing::WithParamInterface<int>, protected EditorRig {
protected:
    // Even seeds let the host echo at once and odd seeds later, so both orders get tested.
    RandomUse() : EditorRig(GetParam() % 2 == 0 ? Echo::kAtOnce : Echo::kLater), random(GetParam())
    {
        // The shortest kernel, or its design would take most of the time.
        choose("FFT IR Len", "2k");
        choose("Show True Q", "Yes");
        plug.applySettings();

        onMenu = [this](const os::Menu& menu) {
            // The interruption comes before the answer, so the state may change or the window may
            // close while the menu is up.
            perhapsInterrupt();
            // The menu must have at least one item, as below divides by its limit.
            return below(static_cast<int>(menu.items.size()));
        };
        onFileDialog = [this](const os::FileDialog&) {
            perhapsInterrupt();
            // One time in three the path leads into a missing folder, to exercise failing reads
            // and writes.
            return bankFolder / (below(3) == 0 ? "missing/bank.kvb" : "bank.kvb");
        };
        onAlert = [this](const os::Alert&) { perhapsInterrupt(); };
    }

    void doSomething()
    {
        // One event in nine is the host's, and a closed window is opened again only by the user's
        // turn.
        if (below(9) == 0)
            actAsHost();
        else if (!hasChild())
            reopen();
        else
            actAsUser();
    }

    /// Lets go of everything.
    void rest()
    {
        // Losing the capture ends any drag without a release, so held is cleared by hand. Escape
        // then ends what is still open, and draining lets late changes arrive before the
        // comparison.
        loseCapture();
        held = 0;
        pressKey(os::Key::Escape);
        EXPECT_TRUE(drain());
    }

    void expectNothingStale()
    {
        const std::map<int, float> menuValues{{kGUIPresetMenu, plug.getProgram()},
                                              {kGUIABMenu, plug.getCurrentSnapshot()},
                                              {kGUIProcessMode, seen(kMode)},
                                              {kGUIStereoMode, seen(kStereoMode)}};
        for (int at = 0; at < editor.getNumControls(); ++at) {
            const int tag = editor.getControlTag(at);
            const CControl* const control = editor.getControl(at);
            if (menuValues.contains(tag)) {
                EXPECT_EQ(control->getValue(), menuValues.at(tag)) << tag;
            }
            // A step count of 0 marks a continuous parameter, whose control must hold exactly the
            // plug-in's value.
            if (plug.isParameter(tag) && plug.getParameterStepCount(tag) == 0) {
                EXPECT_EQ(control->getValue(), plug.getParameter(tag)) << tag;
            }
            if (const auto* text = dynamic_cast<const CEQText*>(control); text && plug.isParameter(tag)) {
                EXPECT_EQ(text->getText(), plug.getParameterValueText(tag, text->showsAlternative())) << tag;
            }
        }
    }

private:
    // Gives 0 to limit - 1, and limit must be positive. Plain modulo is used, since the standard
    // distributions may differ between libraries and a seed would then not repeat.
    int below(int limit) { return static_cast<int>(random() % static_cast<unsigned>(limit)); }
    auto oneOf(const auto& choices) { return choices[below(static_cast<int>(std::size(choices)))]; }

    /// Mostly on a control, since most of the window does nothing.
    CPoint somewhere()
    {
        const CControl* const control = editor.getControl(below(editor.getNumControls()));
        // Three times in four the point falls on the control if it is attached; otherwise it may
        // even lie left of or above the window.
        const CRect area = control->isAttached() && below(4) > 0 ? areaOf(*control) : CRect{-9, -9, 770, 400};
        return area.topLeft() + CPoint{below(area.width()), below(area.height())};
    }

    void actAsUser()
    {
        // One draw decides among all the branches, so their order matters. With no field open and
        // nothing held, out of 20 it gives 1 key, 2 wheel turns, 9 moves and 8 presses.
        const int kind = below(20);
        if (textField() && kind < 10) {
            // The draw runs from -2 to 2 and is raised to at least 0, so the first way to end a
            // field comes three times in five.
            enterText(oneOf(kTexts), static_cast<os::TextFieldEnd>(std::max(below(5) - 2, 0)));
        } else if (kind == 0) {
            pressKey(static_cast<os::Key>(below(static_cast<int>(os::Key::Delete) + 1)), oneOf(kKeys));
        } else if (kind < 3) {
            wheel(held ? pointer : somewhere(), below(7) - 3, oneOf(kKeys));
        } else if (kind < 12) {
            pointer = held ? pointer + CPoint{below(61) - 30, below(61) - 30} : somewhere();
            mouseMove(pointer, oneOf(kKeys));
        } else if (held && kind < 19) {
            // The exchange clears held before the call starts, so nothing that runs inside the
            // release sees the button as down.
            mouseUp(pointer, std::exchange(held, 0));
        } else {
            press();
        }
    }

    void press()
    {
        const Buttons button = oneOf(kButtons);
        // With one button down, another is clicked at the same place and the first stays held.
        if (held) {
            click(pointer, held == kRButton ? kLButton : kRButton);
            return;
        }
        held = button;
        pointer = below(6) == 0 ? aHandle() : somewhere();
        mouseDown(pointer, button | oneOf(kKeys) | (below(6) == 0 ? kDoubleClick : 0));
    }

    CPoint aHandle()
    {
        // Tries one of five tags from kGain on. If the page has no such slider it turns to the
        // graph, and without a graph to any point.
        if (const auto* slider = editor.findControl<CSlider>(kGain + below(5)))
            return slider->getHandleRect().centre();
        const auto* graph = editor.findControl<EQGraph>(kGUIEQGraph);
        if (!graph)
            return somewhere();
        const int band = below(6);
        const GraphAxes& axes = graph->getAxes();
        return areaOf(*graph).topLeft() + CPoint{truncateToInt(axes.xOf(seen(bandFrequencyParams[band]))),
                                                 truncateToInt(axes.yOf(seen(bandGainParams[band])))};
    }

    void actAsHost()
    {
        const int kind = below(100);
        // Steps of a twelfth include 0 and 1 exactly, so the ends of each range come up often.
        if (kind < 62)
            plug.setParameter(below(kNumParams), static_cast<float>(below(13)) / 12);
        else if (kind < 90)
            EXPECT_TRUE(drain());
        else if (kind < 97)
            idle();
        else
            disturb();
    }

    // Also runs from inside menus, dialogs and alerts, so each case may meet a half-finished user
    // action.
    void disturb()
    {
        switch (below(7)) {
        case 0:
            state = save();
            break;
        case 1:
            EXPECT_TRUE(plug.setChunk(state, false));
            break;
        case 2:
        case 3:
            load(R"({"parameters": {}, "settings": {"currentPage": )" + formatInt(below(4)) + "}}", true);
            idle();
            break;
        case 4:
            loseCapture();
            break;
        case 5:
            plug.setProgram(below(kNumPrograms));
            break;
        default:
            editor.close();
        }
    }

    void perhapsInterrupt()
    {
        if (below(5) == 0)
            disturb();
    }

    void reopen()
    {
        // The window may have closed in mid-drag, and closing must already have ended the gesture
        // and shown the cursor. held isn't reset, so the new window may get a release for a press
        // it never saw.
        EXPECT_TRUE(gesturesAreWhole());
        EXPECT_TRUE(os::headless::isCursorVisible());
        open();
    }

    std::mt19937 random;
    // Saved at the start, so that restoring a state works even before one has been taken.
    StateChunk state = save();
    CPoint pointer;
    Buttons held = 0;
};

TEST_P(RandomUse, LeavesNoGestureOpenAndNoControlStale)
{
    const AudioThread audio(plug);
    // Stops at the first failed batch, as later ones would only repeat its consequences.
    for (int look = 0; look < kEventsPerSeed / kEventsPerLook && !HasFailure(); ++look) {
        for (int event = 0; event < kEventsPerLook; ++event)
            doSomething();
        rest();
        expectNothingStale();
    }

    EXPECT_TRUE(gesturesAreWhole());
    EXPECT_TRUE(os::headless::isCursorVisible());
    // More than 125 gestures must have begun on parameters, or the run did too little to prove
    // anything.
    EXPECT_GT(std::ranges::count_if(callsOf(audioMasterBeginEdit),
                                    [](const HostCall& call) { return call.index < kNumParams; }),
              kEventsPerSeed / 50);
    EXPECT_GT(audio.blocks, 0);
    EXPECT_TRUE(audio.allFinite);
}

// The build sets the number of seeds, which run from 0 up to one less.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomUse, testing::Range(0, KELVANOR_RANDOM_SEEDS));

} // namespace
} // namespace kelvanor::test
