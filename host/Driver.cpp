/*
 * Carries out script commands on the platform as touches, keys, frames and host calls, and settles
 * how a run ends and with which exit status. runScript() and runUntilEnd() both call begin() for
 * the first frame, then loop over runLine() or advance(), which steps the platform frame by frame.
 * The application can end in the middle of a command, so the loops ask again after each step. A
 * normal end goes through finish(), whose callback writes the final screenshot and the `end`
 * event; a bad line goes through abandon(), which removes that callback first.
 */
#include "host/Driver.h"

#include <cstdio>

#include "app/GameSolve.h"
#include "app/bridge/NativeEntryPoints.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/services/Files.h"
#include "host/DriverCommands.h"
#include "host/EventStream.h"
#include "host/StandInHost.h"

namespace {

using Kind = ScriptCommand::Kind;
using eng::TouchPhase;

void sendInstall(const std::string& id)
{
    VnHostString_ appId{id.c_str()};
    Java_com_halvorn_util_MoreManager_NativeInstallPackage(nullptr, nullptr, &appId);
}

void sendMoreSet(const ScriptCommand& c)
{
    // The parser stores exactly five words for this command, in this order, so the indexes 0 to 4
    // exist.
    VnHostString_ os{c.words[0].c_str()}, img{c.words[1].c_str()}, country{c.words[2].c_str()}, own{c.words[3].c_str()},
        url{c.words[4].c_str()};
    Java_com_halvorn_util_MoreManager_NativeMoreSet(nullptr, nullptr, &os, &img, &country, &own, &url, c.screen,
                                                    c.start);
}

} // namespace

Driver::Driver(eng::Platform& platform, EventStream& events) : platform_(platform), events_(events)
{
    // The callback holds `this`, so the destructor has to take it back before the driver goes.
    platform_.setEndedCallback([this] { applicationEnding(); });
}

Driver::~Driver() { platform_.setEndedCallback(nullptr); }

bool Driver::ended() const { return !platform_.isRunning(); }

// Without a limit this is false. The 1e-9 absorbs rounding: a clock at 0.9999999999 counts as
// having reached 1, where a plain comparison would run one more frame.
bool Driver::quitTimeReached() const { return quitAfter_ && platform_.clock() + 1e-9 >= *quitAfter_; }

void Driver::applicationEnding()
{
    // The screenshot comes before the `end` event. A failure is only remembered here, for
    // endStatus(), and `end` is still written.
    if (!finalScreenshot_.empty() && !platform_.screenshot(finalScreenshot_)) {
        std::fprintf(stderr, "varnel: cannot write the screenshot '%s'\n", finalScreenshot_.c_str());
        std::fflush(stderr);
        finalScreenshotFailed_ = true;
    }
    events_.end();
}

void Driver::abandon()
{
    // Cleared first, or endApplication() could still reach applicationEnding() and write the
    // screenshot and the `end` event.
    platform_.setEndedCallback(nullptr);
    platform_.endApplication();
}

bool Driver::advance(long frames)
{
    for (long i = 0; i < frames; ++i) {
        if (ended())
            return false;
        if (quitTimeReached()) {
            finish();
            return false;
        }
        if (!platform_.step())
            return false;
    }
    // Checked again after the last frame, so a command that just reaches the limit ends the run
    // now, not at the next command. This also covers a count of 0.
    if (quitTimeReached())
        finish();
    return !ended();
}

// Can be called twice in a run, as when advance() meets the limit and conclude() follows, so
// endApplication() has to put up with a second call.
void Driver::finish()
{
    platform_.endApplication(); // the final screenshot and `end` come through applicationEnding()
}

int Driver::endStatus() const { return finalScreenshotFailed_ ? kExitBadInput : kExitOk; }

void Driver::fail(int lineNumber, const std::string& message)
{
    std::string msg = toValidUtf8("script line " + std::to_string(lineNumber) + ": " + message);
    events_.error(msg);
    std::fprintf(stderr, "varnel: %s\n", msg.c_str());
    std::fflush(stderr);
}

Driver::Outcome Driver::runLine(const std::string& line, int lineNumber)
{
    ScriptCommand c;
    std::string why;
    // Parsed before ended() is asked, so a bad line is an Error even when the application has
    // already ended.
    if (!parseScriptLine(line, &c, &why)) {
        fail(lineNumber, why);
        return Outcome::Error;
    }
    if (ended())
        return Outcome::Ended;

    bool running = true;
    switch (c.kind) {
    case Kind::Nothing:
        break;
    case Kind::Wait:
        running = advance(eng::Platform::framesFor(c.seconds));
        break;
    case Kind::Frames:
        running = advance(c.frames);
        break;
    case Kind::Down:
    case Kind::Move:
    case Kind::Up:
        // No frame is advanced here; a script places its own `frames` or `wait` between touches.
        platform_.deliverTouch(c.kind == Kind::Down   ? TouchPhase::Began
                               : c.kind == Kind::Move ? TouchPhase::Moved
                                                      : TouchPhase::Ended,
                               {c.x0, c.y0});
        break;
    case Kind::Tap:
        platform_.deliverTouch(TouchPhase::Began, {c.x0, c.y0});
        running = advance(1);
        if (running) {
            platform_.deliverTouch(TouchPhase::Ended, {c.x0, c.y0});
            running = advance(1);
        }
        break;
    case Kind::Drag: {
        platform_.deliverTouch(TouchPhase::Began, {c.x0, c.y0});
        running = advance(1);
        // The start point went out with Began, so i begins at 1 and the last move lands on the end
        // point. `drag 0 0 100 0 4` moves to 25, 50, 75 and 100 and takes 6 frames with press and
        // release.
        for (int i = 1; running && i <= c.steps; ++i) {
            float f = float(i) / float(c.steps);
            platform_.deliverTouch(TouchPhase::Moved, {c.x0 + (c.x1 - c.x0) * f, c.y0 + (c.y1 - c.y0) * f});
            running = advance(1);
        }
        if (running) {
            platform_.deliverTouch(TouchPhase::Ended, {c.x1, c.y1});
            running = advance(1);
        }
        break;
    }
    case Kind::Wheel:
        platform_.deliverWheel({c.x0, c.y0}, c.wheelSteps);
        running = advance(1);
        break;
    case Kind::Key: {
        const eng::KeyCode code = c.key;
        platform_.deliverKey(code, true);
        running = advance(1);
        if (running) {
            platform_.deliverKey(code, false);
            running = advance(1);
        }
        break;
    }
    case Kind::Background:
        platform_.enterBackground();
        break;
    case Kind::Foreground:
        platform_.enterForeground();
        break;
    case Kind::Resize:
        platform_.resizeFrame(c.width, c.height);
        break;
    case Kind::HostSignIn:
        standInHostSendSignIn(c.secondByte);
        break;
    case Kind::HostInstall:
        sendInstall(c.words[0]);
        break;
    case Kind::HostMoreSet:
        sendMoreSet(c);
        break;
    case Kind::Dump:
        events_.dump(eng::Director::getInstance()->getRunningScene());
        break;
    case Kind::Solve:
        events_.solve(solveRunningGame());
        break;
    case Kind::Screenshot:
        if (!platform_.screenshot(c.file)) {
            fail(lineNumber, "could not write the screenshot '" + c.file + "'");
            return Outcome::Error;
        }
        break;
    }
    // `running` stays true for commands that advance no frame, so ended() is asked as well.
    return running && !ended() ? Outcome::Continue : Outcome::Ended;
}

bool Driver::begin()
{
    if (begun_)
        return !ended();
    begun_ = true;
    // The first frame always runs, even with --quit-after 0, so the first screen is
    // there for the final screenshot (the desktop loop does the same).
    if (ended() || !platform_.step())
        return false;
    if (quitTimeReached())
        finish();
    return !ended();
}

int Driver::runScript(std::istream& in)
{
    begin();
    std::string line;
    int number = 0;
    Outcome last = Outcome::Continue;
    while (last == Outcome::Continue && !ended()) {
        waitForNextLine();
        if (!std::getline(in, line))
            break;
        // Blank and comment lines are counted too, so messages give the line's place in the
        // script.
        last = runLine(line, ++number);
    }
    return conclude(last);
}

void Driver::waitForNextLine()
{
    if (!lineWait_)
        return;
    auto* files = eng::Files::getInstance();
    for (;;) {
        // A negative time leaves the blocking to std::getline. Otherwise the wait lasts until the
        // flush is due; if no input came by then, the flush is done and the next due time is asked
        // for.
        const double due = files->secondsUntilFlushDue();
        if (due < 0 || lineWait_(due))
            return;
        files->flushIfDue();
    }
}

int Driver::conclude(Outcome last)
{
    if (last == Outcome::Error) {
        abandon();
        return kExitBadInput;
    }
    finish();
    return endStatus();
}

int Driver::runUntilEnd()
{
    begin();
    // 60 is only a batch size: advance() checks the limit before every frame, so the end is not
    // put off to the end of a batch.
    while (advance(60)) {
    }
    finish();
    return endStatus();
}
