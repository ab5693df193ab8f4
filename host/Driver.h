#pragma once
// The driver: runs an application on a platform to its end, from script commands (headless)
// or frame after frame (either backend), and writes what happens to the event stream. Each
// command runs to completion (its frames advanced, its events flushed) before the next line
// is read, so a program can converse through stdin/stdout.
#include <functional>
#include <istream>
#include <optional>
#include <string>

class EventStream;
namespace eng {
class Platform;
}

class Driver {
public:
    // Exit statuses of a run.
    static constexpr int kExitOk = 0;
    static constexpr int kExitBadInput = 2;

    // Takes the platform's ended callback: the final screenshot, then the `end` event.
    Driver(eng::Platform& platform, EventStream& events);
    ~Driver();

    // The application ends once this much of the platform's clock has passed.
    void setQuitAfter(std::optional<double> seconds) { quitAfter_ = seconds; }
    // For a script that may wait for its next line (standard input): waits up to the seconds
    // given for the next line's input, false when the time ran out. While the script waits,
    // writes are made durable when due.
    void setLineWait(std::function<bool(double seconds)> wait) { lineWait_ = std::move(wait); }
    // Written just before the application ends, however the run ends (--screenshot).
    void setFinalScreenshot(const std::string& path) { finalScreenshot_ = path; }

    // Runs the first frame, in which the first scene starts, so that the first command
    // already meets a running screen. runScript and runUntilEnd call it; once only.
    bool begin();

    enum class Outcome { Continue, Ended, Error };
    // One script line (lineNumber for messages). An Error has written its `error` event
    // and stderr line.
    Outcome runLine(const std::string& line, int lineNumber);
    // Every line of the script, then the end of the application. Returns the exit status;
    // after a bad line the application ends without `end` event and final screenshot.
    int runScript(std::istream& in);
    // No script: frames until the application ends or the quit-after time is reached.
    int runUntilEnd();

    // For a loop that runs one line (or one frame) at a time and yields in between (the
    // browser page): after the last line, or after the line whose outcome was not Continue,
    // ends the application as runScript does and returns the exit status.
    int conclude(Outcome last);
    // Advances n frames, stopping at the quit-after time or when the application ends.
    // False when the application has ended.
    bool advance(long frames);

    // Ends the application (final screenshot, `end` event, shutdown steps). A final
    // screenshot that cannot be written prints one `varnel:` line and makes the run's
    // status kExitBadInput.
    void finish();
    bool ended() const;

private:
    bool quitTimeReached() const;
    void waitForNextLine();
    void fail(int lineNumber, const std::string& message);
    int endStatus() const;
    // The platform's ended callback.
    void applicationEnding();
    // Ends the application without `end` event and final screenshot.
    void abandon();

    eng::Platform& platform_;
    EventStream& events_;
    std::optional<double> quitAfter_;
    std::string finalScreenshot_;
    std::function<bool(double)> lineWait_;
    bool begun_ = false;
    bool finalScreenshotFailed_ = false;
};
