/*
 * Feeds hand-built SDL events to the conversion functions and checks the touches, wheel turns,
 * keys and lifecycle calls that come out. The builders start from a zeroed event and fill the one
 * union member that fits its type. inputFromSdlEvent gets the event together with the window
 * metrics and a TouchState, which carries memory from one event to the next: who holds the single
 * touch, and the code each held key was pressed with. The order of events within a test therefore
 * matters. Touch and wheel positions also depend on the sizes set in the shared Director.
 * Lifecycle events take a separate path, lifecycleFromSdlEvent, which looks at the event alone.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Director.h"
#include "platform/sdl/SdlInput.h"
#include "support/TestNames.h"

namespace {

using eng::InputEvent;
using eng::TouchPhase;
using sdl::inputFromSdlEvent;
using sdl::Lifecycle;
using sdl::lifecycleFromSdlEvent;
using sdl::TouchState;
using sdl::WindowMetrics;

// Builds a press or a release, as type says. The position is in window points with y growing
// downwards. A which of SDL_TOUCH_MOUSEID marks a mouse event that SDL made up from a finger.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The button state of the motion event stays 0 even when a test has pressed the button, so the
// conversion must know from the TouchState that a touch is in progress.
SDL_Event mouseMotion(int x, int y, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Finger positions are fractions of the window from 0 to 1, not points. The default device is an
// ordinary id; SDL_MOUSE_TOUCHID instead marks a finger that SDL made up from the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// A nonzero repeat marks the presses the system sends while a key is held. mod is the modifier
// state at the moment of this event, so a press and its release may carry different values.
SDL_Event key(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN, Uint8 repeat = 0,
              Uint16 mod = KMOD_NONE)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

// Takes whole notches and the precise amount separately, so a case can describe a touch pad that
// sends fractions (0 and 0.25) or a driver that fills in only the notches (2 and 0).
SDL_Event wheel(int x, int y, Sint32 notches, float precise, Sint32 horizontal = 0, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.which = which;
    e.wheel.y = notches;
    e.wheel.preciseY = precise;
    e.wheel.x = horizontal;
    e.wheel.preciseX = float(horizontal);
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    return e;
}

// All window events share one type; what happened is in the window.event field.
SDL_Event windowEvent(Uint8 what)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// A high-DPI window: 480 x 800 points drawn on 960 x 1600 pixels.
class DesktopInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The Director is shared by the whole test program. It is reset before and after each test
        // so that no frame or design size leaks into another one.
        eng::Director::reset();
        auto* d = eng::Director::getInstance();
        // The frame is given in drawable pixels, not window points. Here it is twice the window
        // and twice the design area in both directions.
        d->setFrameSize(eng::Size(960, 1600));
        d->setDesignSize(480, 800, eng::DesignPolicy::Stretch);
        metrics.windowWidth = 480;
        metrics.windowHeight = 800;
        metrics.drawableWidth = 960;
        metrics.drawableHeight = 1600;
    }
    void TearDown() override { eng::Director::reset(); }

    // Uses the fixture's touch for each event, so an event sees what the earlier ones in the same
    // test left behind.
    std::optional<InputEvent> feed(const SDL_Event& e) { return inputFromSdlEvent(e, metrics, touch); }
    // Expects a touch in design units, where y grows upwards from the bottom edge. The ASSERT
    // leaves only this helper when no input came out; the calling test goes on with its next line.
    void expectTouch(const SDL_Event& e, TouchPhase phase, float x, float y)
    {
        auto got = feed(e);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->kind, InputEvent::Kind::Touch);
        EXPECT_EQ(got->phase, phase);
        EXPECT_NEAR(got->location.x, x, 1e-3);
        EXPECT_NEAR(got->location.y, y, 1e-3);
    }

    // A test may replace the metrics to describe another window, but then has to set the
    // Director's frame size to match.
    WindowMetrics metrics;
    // GoogleTest builds a new fixture object for each test, so each one starts with no touch held.
    TouchState touch;
};

TEST_F(DesktopInput, LeftButtonIsTheTouchInDesignUnitsWithTheHighDpiRatio)
{
    // Window point (120, 200) is drawable pixel (240, 400): a quarter across, a quarter down.
    expectTouch(mouseButton(SDL_MOUSEBUTTONDOWN, 120, 200), TouchPhase::Began, 120, 600);
    // The middle of the window is the middle of the design area. The release below is at the
    // bottom right corner, where the flipped y gives 0.
    expectTouch(mouseMotion(240, 400), TouchPhase::Moved, 240, 400);
    expectTouch(mouseButton(SDL_MOUSEBUTTONUP, 480, 800), TouchPhase::Ended, 480, 0);
}

TEST_F(DesktopInput, AWideWindowMapsMouseFingersAndWheelThroughTheLetterbox)
{
    // A 1000 x 500 drawable (no high DPI): the 480 x 800 design area is shown on 300 x 500
    // pixels from column 350, the same box the renderer draws it in.
    eng::Director::getInstance()->setFrameSize(eng::Size(1000, 500));
    // Scale: the smaller of 1000 / 480 and 500 / 800, which is 0.625. The area is then 480 * 0.625
    // = 300 wide, with a bar of (1000 - 300) / 2 = 350 on each side. The press at (500, 125)
    // becomes (500 - 350) / 0.625 = 240 and 800 - 125 / 0.625 = 600.
    metrics = WindowMetrics{1000, 500, 1000, 500};
    expectTouch(mouseButton(SDL_MOUSEBUTTONDOWN, 500, 125), TouchPhase::Began, 240, 600);
    expectTouch(mouseMotion(350, 0), TouchPhase::Moved, 0, 800);
    // This release has to come before the finger below, which would be ignored while the mouse
    // still held the touch.
    expectTouch(mouseButton(SDL_MOUSEBUTTONUP, 650, 500), TouchPhase::Ended, 480, 0);
    // A finger on the left bar lands left of the design area, where no button is.
    expectTouch(finger(SDL_FINGERDOWN, 3, 0.1f, 0.5f), TouchPhase::Began, (100.0f - 350) / 0.625f, 400);
    // Pointer 425 is 75 pixels into the area, and 75 / 0.625 = 120. Height 250 is the middle, so y
    // is 400.
    auto turned = feed(wheel(425, 250, 1, 1.0f));
    ASSERT_TRUE(turned.has_value());
    EXPECT_NEAR(turned->location.x, 120, 1e-3);
    EXPECT_NEAR(turned->location.y, 400, 1e-3);
}

TEST_F(DesktopInput, MotionWithoutTheButtonIsNotATouch)
{
    EXPECT_FALSE(feed(mouseMotion(10, 10)));
    // A release whose press was not seen must not end a touch that never began.
    EXPECT_FALSE(feed(mouseButton(SDL_MOUSEBUTTONUP, 10, 10)));
}

TEST_F(DesktopInput, OtherButtonsAndTouchEmulationAreIgnored)
{
    EXPECT_FALSE(feed(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)));
    // SDL can report one action twice, as a finger and as a mouse event made up from it, or the
    // other way round. Dropping the made-up one keeps a tap from counting as two.
    EXPECT_FALSE(feed(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(feed(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)));
    // An ignored event must not claim the touch either, or the next real press would be refused.
    EXPECT_EQ(touch.source, TouchState::Source::None);
}

// The wheel turns at the pointer, in design units; a touch pad's fraction of a notch stays.
TEST_F(DesktopInput, TheVerticalWheelIsAWheelTurnAtThePointer)
{
    struct Case {
        SDL_Event event;
        float steps;
    };
    // The precise amount counts where there is one, so 0 notches with 0.25 gives a quarter step.
    // Only when it is 0 are the whole notches used, as in the last row.
    const Case cases[] = {
        {wheel(120, 200, 1, 1.0f), 1.0f},
        {wheel(120, 200, -3, -3.0f), -3.0f},
        {wheel(120, 200, 0, 0.25f), 0.25f},
        {wheel(120, 200, 2, 0.0f), 2.0f}, // a driver that gives whole notches only
    };
    for (const Case& c : cases) {
        auto got = feed(c.event);
        ASSERT_TRUE(got.has_value()) << c.steps;
        EXPECT_EQ(got->kind, InputEvent::Kind::Wheel);
        EXPECT_FLOAT_EQ(got->wheelSteps, c.steps);
        EXPECT_NEAR(got->location.x, 120, 1e-3);
        EXPECT_NEAR(got->location.y, 600, 1e-3);
    }
    // Turning the wheel leaves the touch free, so a press can still begin one afterwards.
    EXPECT_EQ(touch.source, TouchState::Source::None);
}

TEST_F(DesktopInput, HorizontalWheelAndTouchEmulatedWheelAreIgnored)
{
    EXPECT_FALSE(feed(wheel(10, 10, 0, 0.0f, 2)));
    EXPECT_FALSE(feed(wheel(10, 10, 1, 1.0f, 0, SDL_TOUCH_MOUSEID)));
}

TEST_F(DesktopInput, FingerIsTheSameOneTouch)
{
    // 0.25 of 480 is 120, and half the height up from the bottom is 400. The fractions need no
    // high-DPI ratio, yet end in the same units as the mouse.
    expectTouch(finger(SDL_FINGERDOWN, 1, 0.25f, 0.5f), TouchPhase::Began, 120, 400);
    expectTouch(finger(SDL_FINGERMOTION, 1, 0.5f, 0.25f), TouchPhase::Moved, 240, 600);
    expectTouch(finger(SDL_FINGERUP, 1, 1.0f, 1.0f), TouchPhase::Ended, 480, 0);
}

TEST_F(DesktopInput, SecondFingerAndMouseAreIgnoredWhileOneFingerIsDown)
{
    // The first finger claims the touch together with its id, so the events of finger 2 neither
    // move nor end it.
    ASSERT_TRUE(feed(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)));
    EXPECT_FALSE(feed(finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f)));
    EXPECT_FALSE(feed(finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f)));
    EXPECT_FALSE(feed(finger(SDL_FINGERUP, 2, 0.2f, 0.2f)));
    EXPECT_FALSE(feed(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10)));
    EXPECT_FALSE(feed(mouseMotion(20, 20)));
    // The refused events above must leave the claim as it was, so the release of finger 1 still
    // ends its touch.
    expectTouch(finger(SDL_FINGERUP, 1, 0.5f, 0.5f), TouchPhase::Ended, 240, 400);
    // Free again: a new finger begins a new touch.
    expectTouch(finger(SDL_FINGERDOWN, 2, 0.0f, 0.0f), TouchPhase::Began, 0, 800);
}

TEST_F(DesktopInput, FingerIgnoredWhileTheMouseHoldsTheTouch)
{
    // The same rule the other way round: the finger's release is refused too, and only the mouse
    // button can end the touch it began.
    ASSERT_TRUE(feed(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10)));
    EXPECT_FALSE(feed(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)));
    EXPECT_FALSE(feed(finger(SDL_FINGERUP, 1, 0.5f, 0.5f)));
    EXPECT_TRUE(feed(mouseButton(SDL_MOUSEBUTTONUP, 10, 10)));
}

TEST_F(DesktopInput, FocusLossCancelsATouchInProgress)
{
    EXPECT_FALSE(feed(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST))) << "no touch, nothing to cancel";
    ASSERT_TRUE(feed(mouseButton(SDL_MOUSEBUTTONDOWN, 120, 200)));
    // A window event carries no position, so the location of the cancelled touch must come from
    // the TouchState: the press at (120, 200), which is (120, 600) in design units.
    expectTouch(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), TouchPhase::Cancelled, 120, 600);
    EXPECT_FALSE(feed(mouseButton(SDL_MOUSEBUTTONUP, 120, 200))) << "the touch already ended";
}

// One key with the code the game should receive. Both the keycode and the scancode are given
// because one of them may be unknown.
struct KeyCase {
    SDL_Keycode sym;
    SDL_Scancode scancode;
    eng::KeyCode expected;
    Uint16 mod = KMOD_NONE;
};

// Needs no Director set up, since key events have no position to convert.
class DesktopKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DesktopKeys, PressAndReleaseMapToTheirKeyCode)
{
    const KeyCase& c = GetParam();
    TouchState touch;
    WindowMetrics metrics;
    // Press and release go through the same TouchState in this order, because a release reports
    // the code stored by its press.
    for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)}) {
        auto got = inputFromSdlEvent(key(type, c.sym, c.scancode, 0, c.mod), metrics, touch);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->kind, InputEvent::Kind::Key);
        EXPECT_EQ(got->key, c.expected);
        EXPECT_EQ(got->pressed, type == SDL_KEYDOWN);
    }
}

// An unknown keycode falls back to the scancode, as the second AC_BACK row shows. Ctrl or the GUI
// key turns Z into Undo but makes H and 2 Other, so a shortcut never acts as the plain key. Shift
// turns Tab into BackTab, and keypad digits and Enter count as those of the main block.
INSTANTIATE_TEST_SUITE_P(Table, DesktopKeys,
                         ::testing::Values(KeyCase{SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, eng::KeyCode::Back},
                                           KeyCase{SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, eng::KeyCode::Back},
                                           KeyCase{SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, eng::KeyCode::Back},
                                           KeyCase{SDLK_UNKNOWN, SDL_SCANCODE_AC_BACK, eng::KeyCode::Back},
                                           KeyCase{SDLK_a, SDL_SCANCODE_A, eng::KeyCode::Other},
                                           KeyCase{SDLK_RETURN, SDL_SCANCODE_RETURN, eng::KeyCode::Enter},
                                           KeyCase{SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, eng::KeyCode::Enter},
                                           KeyCase{SDLK_h, SDL_SCANCODE_H, eng::KeyCode::H},
                                           KeyCase{SDLK_p, SDL_SCANCODE_P, eng::KeyCode::P},
                                           KeyCase{SDLK_z, SDL_SCANCODE_Z, eng::KeyCode::Other},
                                           KeyCase{SDLK_z, SDL_SCANCODE_Z, eng::KeyCode::Undo, KMOD_LCTRL},
                                           KeyCase{SDLK_z, SDL_SCANCODE_Z, eng::KeyCode::Undo, KMOD_RGUI},
                                           KeyCase{SDLK_h, SDL_SCANCODE_H, eng::KeyCode::Other, KMOD_LCTRL},
                                           KeyCase{SDLK_DELETE, SDL_SCANCODE_DELETE, eng::KeyCode::Other},
                                           KeyCase{SDLK_LEFT, SDL_SCANCODE_LEFT, eng::KeyCode::Left},
                                           KeyCase{SDLK_RIGHT, SDL_SCANCODE_RIGHT, eng::KeyCode::Right},
                                           KeyCase{SDLK_UP, SDL_SCANCODE_UP, eng::KeyCode::Up},
                                           KeyCase{SDLK_DOWN, SDL_SCANCODE_DOWN, eng::KeyCode::Down},
                                           KeyCase{SDLK_TAB, SDL_SCANCODE_TAB, eng::KeyCode::Tab},
                                           KeyCase{SDLK_TAB, SDL_SCANCODE_TAB, eng::KeyCode::BackTab, KMOD_LSHIFT},
                                           KeyCase{SDLK_SPACE, SDL_SCANCODE_SPACE, eng::KeyCode::Space},
                                           KeyCase{SDLK_1, SDL_SCANCODE_1, eng::KeyCode::Digit1},
                                           KeyCase{SDLK_8, SDL_SCANCODE_8, eng::KeyCode::Digit8},
                                           KeyCase{SDLK_0, SDL_SCANCODE_0, eng::KeyCode::Digit0},
                                           KeyCase{SDLK_KP_3, SDL_SCANCODE_KP_3, eng::KeyCode::Digit3},
                                           KeyCase{SDLK_KP_0, SDL_SCANCODE_KP_0, eng::KeyCode::Digit0},
                                           KeyCase{SDLK_2, SDL_SCANCODE_2, eng::KeyCode::Other, KMOD_LCTRL}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                             // GoogleTest wants unique names made of letters, digits and
                             // underscores. SDL has no name for the unknown key, so it gets a
                             // fixed word.
                             const std::string key = info.param.sym == SDLK_UNKNOWN
                                                         ? "None"
                                                         : vtest::identifier(SDL_GetKeyName(info.param.sym));
                             // Several rows share a key, Z even three times, so the modifier has
                             // to be part of the name. The masks cover the left and the right key:
                             // KMOD_LCTRL gives "_Ctrl" and KMOD_RGUI gives "_Gui".
                             const std::string mod = (info.param.mod & KMOD_CTRL)    ? "_Ctrl"
                                                     : (info.param.mod & KMOD_GUI)   ? "_Gui"
                                                     : (info.param.mod & KMOD_SHIFT) ? "_Shift"
                                                                                     : "";
                             return "Key" + key + "_Scancode" +
                                    vtest::identifier(SDL_GetScancodeName(info.param.scancode)) + mod;
                         });

TEST(DesktopKeyRelease, ReportsTheCodeOfItsPressWhateverTheModifiersDidMeanwhile)
{
    TouchState touch;
    WindowMetrics metrics;
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode scancode;
        Uint16 modAtPress, modAtRelease;
        eng::KeyCode expected;
    };
    // In the first row the release alone would map to Other, and the game would see Undo go down
    // but never come up. The other two rows press without Ctrl and release with it, so the plain
    // code must stay.
    const Case cases[] = {
        {SDLK_z, SDL_SCANCODE_Z, KMOD_LCTRL, KMOD_NONE, eng::KeyCode::Undo}, // Ctrl let go first
        {SDLK_z, SDL_SCANCODE_Z, KMOD_NONE, KMOD_LCTRL, eng::KeyCode::Other},
        {SDLK_h, SDL_SCANCODE_H, KMOD_NONE, KMOD_LCTRL, eng::KeyCode::H},
    };
    // All rows share one TouchState, so each release has to take its own key out of the held ones.
    for (const Case& c : cases) {
        auto down = inputFromSdlEvent(key(SDL_KEYDOWN, c.sym, c.scancode, 0, c.modAtPress), metrics, touch);
        auto up = inputFromSdlEvent(key(SDL_KEYUP, c.sym, c.scancode, 0, c.modAtRelease), metrics, touch);
        ASSERT_TRUE(down && up);
        EXPECT_EQ(down->key, c.expected);
        EXPECT_EQ(up->key, c.expected);
    }
    // A release without its press (the window got the focus meanwhile) maps by itself.
    auto lone = inputFromSdlEvent(key(SDL_KEYUP, SDLK_z, SDL_SCANCODE_Z, 0, KMOD_LCTRL), metrics, touch);
    ASSERT_TRUE(lone);
    EXPECT_EQ(lone->key, eng::KeyCode::Undo);
    // Holds after the release without a press too: mapping it must not add an entry.
    EXPECT_TRUE(touch.heldKeys.empty());
}

TEST(DesktopKeyRepeat, HeldKeyGivesOnePress)
{
    TouchState touch;
    WindowMetrics metrics;
    EXPECT_TRUE(inputFromSdlEvent(key(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0), metrics, touch));
    // The second event has the repeat mark and gives no input at all, so holding Escape is one
    // Back press and not a stream of them.
    EXPECT_FALSE(inputFromSdlEvent(key(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 1), metrics, touch));
}

TEST(DesktopFullScreen, F11PressedSwitchesTheWindowAndNeverReachesTheGame)
{
    TouchState touch;
    WindowMetrics metrics;
    EXPECT_TRUE(sdl::isFullScreenToggle(key(SDL_KEYDOWN, SDLK_F11, SDL_SCANCODE_F11)));
    // A repeat must not toggle, or the window would flip to and fro while the key is held.
    EXPECT_FALSE(sdl::isFullScreenToggle(key(SDL_KEYDOWN, SDLK_F11, SDL_SCANCODE_F11, 1))) << "held";
    EXPECT_FALSE(sdl::isFullScreenToggle(key(SDL_KEYUP, SDLK_F11, SDL_SCANCODE_F11)));
    EXPECT_FALSE(sdl::isFullScreenToggle(key(SDL_KEYDOWN, SDLK_F10, SDL_SCANCODE_F10)));
    // F11 gives no input at all, neither on press nor on release, unlike an unmapped key such as
    // Delete, which arrives as Other.
    for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_KEYUP)})
        EXPECT_FALSE(inputFromSdlEvent(key(type, SDLK_F11, SDL_SCANCODE_F11), metrics, touch).has_value());
}

// One SDL event and the application call it stands for. windowEvent has a meaning only when type
// is SDL_WINDOWEVENT; the other rows set it to 0.
struct LifecycleCase {
    Uint32 type;
    Uint8 windowEvent;
    Lifecycle expected;
};

class DesktopLifecycle : public ::testing::TestWithParam<LifecycleCase> {};

// Makes the test name of a row. Six rows have the type SDL_WINDOWEVENT, so these are named after
// the window event instead; otherwise their names would clash.
std::string lifecycleCaseName(const ::testing::TestParamInfo<LifecycleCase>& info)
{
    if (info.param.type == SDL_WINDOWEVENT) {
        switch (info.param.windowEvent) {
        case SDL_WINDOWEVENT_MINIMIZED:
            return "WindowMinimized";
        case SDL_WINDOWEVENT_RESTORED:
            return "WindowRestored";
        case SDL_WINDOWEVENT_FOCUS_LOST:
            return "WindowFocusLost";
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return "WindowFocusGained";
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return "WindowSizeChanged";
        case SDL_WINDOWEVENT_CLOSE:
            return "WindowClose";
        default:
            // An event without a name of its own gets its number, so a new row works before a case
            // is added here.
            return "WindowEvent" + std::to_string(info.param.windowEvent);
        }
    }
    switch (info.param.type) {
    case SDL_APP_WILLENTERBACKGROUND:
        return "AppWillEnterBackground";
    case SDL_APP_DIDENTERFOREGROUND:
        return "AppDidEnterForeground";
    case SDL_QUIT:
        return "Quit";
    case SDL_RENDER_DEVICE_RESET:
        return "RenderDeviceReset";
    case SDL_KEYDOWN:
        return "KeyDown";
    default:
        return "EventType" + std::to_string(info.param.type);
    }
}

TEST_P(DesktopLifecycle, EventsMapToTheApplicationsCalls)
{
    const LifecycleCase& c = GetParam();
    SDL_Event e{};
    e.type = c.type;
    // SDL_Event is a union, so for other event types this writes into bytes of another member.
    // Those rows carry 0, which leaves the event zeroed as before.
    e.window.event = c.windowEvent;
    EXPECT_EQ(lifecycleFromSdlEvent(e), c.expected);
}

// Losing the focus is not going to the background: it maps to None here, while inputFromSdlEvent
// uses the same event to cancel a touch. Closing the window and SDL_QUIT both end in Quit. A reset
// render device means the textures are lost. The key press shows that an event of no concern gives
// None.
INSTANTIATE_TEST_SUITE_P(
    Table, DesktopLifecycle,
    ::testing::Values(LifecycleCase{SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, Lifecycle::Background},
                      LifecycleCase{SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, Lifecycle::Foreground},
                      LifecycleCase{SDL_APP_WILLENTERBACKGROUND, 0, Lifecycle::Background},
                      LifecycleCase{SDL_APP_DIDENTERFOREGROUND, 0, Lifecycle::Foreground},
                      LifecycleCase{SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, Lifecycle::None},
                      LifecycleCase{SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, Lifecycle::None},
                      LifecycleCase{SDL_WINDOWEVENT, SDL_WINDOWEVENT_SIZE_CHANGED, Lifecycle::SizeChanged},
                      LifecycleCase{SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE, Lifecycle::Quit},
                      LifecycleCase{SDL_QUIT, 0, Lifecycle::Quit},
                      LifecycleCase{SDL_RENDER_DEVICE_RESET, 0, Lifecycle::TexturesLost},
                      LifecycleCase{SDL_KEYDOWN, 0, Lifecycle::None}),
    lifecycleCaseName);

} // namespace
