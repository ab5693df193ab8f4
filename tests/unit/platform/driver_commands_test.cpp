// Parsing of driver script lines.
#include <gtest/gtest.h>

#include "host/DriverCommands.h"

namespace {

using Kind = ScriptCommand::Kind;

// Checks how one line of a driver script becomes a ScriptCommand, without carrying out any
// command. parseScriptLine() reports success by its return value, fills the command on success and
// the error text on failure. Lines that must be accepted go through this helper, which fails the
// test with the parser's own reason and returns the command for its fields to be checked. Lines
// that must be refused are run from a table at the end, where the reason itself is checked.
ScriptCommand parseOk(const std::string& line)
{
    ScriptCommand c;
    std::string error;
    EXPECT_TRUE(parseScriptLine(line, &c, &error)) << line << ": " << error;
    return c;
}

TEST(DriverCommands, BlankLinesAndCommentsDoNothing)
{
    // A lone carriage return is included because a script with Windows line endings leaves one on
    // its blank lines.
    for (const char* line : {"", "   ", "\t", "# a comment", "   # indented comment", "\r"})
        EXPECT_EQ(parseOk(line).kind, Kind::Nothing) << '"' << line << '"';
}

TEST(DriverCommands, TrailingCommentsAreIgnored)
{
    // The text after the mark would otherwise count as extra arguments, and `tap` refuses a third
    // one.
    ScriptCommand c = parseOk("tap 10 20 # the button");
    EXPECT_EQ(c.kind, Kind::Tap);
    EXPECT_FLOAT_EQ(c.x0, 10);
    EXPECT_FLOAT_EQ(c.y0, 20);
}

TEST(DriverCommands, EachCommandAndItsArguments)
{
    EXPECT_EQ(parseOk("wait 1.5").kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(parseOk("wait 1.5").seconds, 1.5);
    EXPECT_EQ(parseOk("frames 7").frames, 7);
    // Zero frames is a valid wait, while a negative or fractional count is refused in the table
    // below.
    EXPECT_EQ(parseOk("frames 0").frames, 0);
    EXPECT_EQ(parseOk("down 1 2").kind, Kind::Down);
    EXPECT_EQ(parseOk("move 1 2").kind, Kind::Move);
    // Coordinates may be fractional and negative, so a pointer can be placed outside the picture.
    EXPECT_EQ(parseOk("up 1.25 -2").kind, Kind::Up);
    EXPECT_FLOAT_EQ(parseOk("up 1.25 -2").y0, -2);

    ScriptCommand d = parseOk("drag 1 2 3 4");
    // Four numbers leave the step count at its default of 10, and a fifth replaces it, as with 25
    // below. The start point goes to x0 and y0, the end point to x1 and y1.
    EXPECT_EQ(d.kind, Kind::Drag);
    EXPECT_EQ(d.steps, 10);
    EXPECT_FLOAT_EQ(d.x1, 3);
    EXPECT_FLOAT_EQ(d.y1, 4);
    EXPECT_EQ(parseOk("drag 1 2 3 4 25").steps, 25);

    // Names are checked against the engine's codes one by one. The digits are sampled at 1, 8 and
    // 0.
    const std::pair<const char*, eng::KeyCode> keys[] = {
        {"key back", eng::KeyCode::Back},   {"key enter", eng::KeyCode::Enter}, {"key undo", eng::KeyCode::Undo},
        {"key h", eng::KeyCode::H},         {"key p", eng::KeyCode::P},         {"key other", eng::KeyCode::Other},
        {"key left", eng::KeyCode::Left},   {"key right", eng::KeyCode::Right}, {"key up", eng::KeyCode::Up},
        {"key down", eng::KeyCode::Down},   {"key tab", eng::KeyCode::Tab},     {"key backtab", eng::KeyCode::BackTab},
        {"key space", eng::KeyCode::Space}, {"key 1", eng::KeyCode::Digit1},    {"key 8", eng::KeyCode::Digit8},
        {"key 0", eng::KeyCode::Digit0}};
    for (const auto& [line, code] : keys) {
        EXPECT_EQ(parseOk(line).kind, Kind::Key) << line;
        EXPECT_EQ(parseOk(line).key, code) << line;
    }
    // The sign of the last number is kept, so both directions can be written. Zero is refused
    // since it would turn nothing, and 1001 is refused as too large.
    ScriptCommand wh = parseOk("wheel 240 600 -2.5");
    EXPECT_EQ(wh.kind, Kind::Wheel);
    EXPECT_FLOAT_EQ(wh.x0, 240);
    EXPECT_FLOAT_EQ(wh.y0, 600);
    EXPECT_FLOAT_EQ(wh.wheelSteps, -2.5f);
    EXPECT_FLOAT_EQ(parseOk("wheel 0 0 3").wheelSteps, 3);
    EXPECT_EQ(parseOk("background").kind, Kind::Background);
    EXPECT_EQ(parseOk("foreground").kind, Kind::Foreground);
    ScriptCommand r = parseOk("resize 720 1280");
    EXPECT_EQ(r.kind, Kind::Resize);
    EXPECT_EQ(r.width, 720);
    EXPECT_EQ(r.height, 1280);
    // A size of 0 by 0 is accepted by the parser although negative sizes are not.
    EXPECT_EQ(parseOk("resize 0 0").width, 0);

    // The flag must be exactly 0 or 1 and is stored as a number; 2 is refused below.
    EXPECT_EQ(parseOk("host signin 1").secondByte, 1);
    EXPECT_EQ(parseOk("host signin 0").secondByte, 0);
    ScriptCommand i = parseOk("host install com.example.game");
    EXPECT_EQ(i.kind, Kind::HostInstall);
    EXPECT_EQ(i.words, std::vector<std::string>{"com.example.game"});
    // The mark inside the address is kept because it does not follow a space, unlike the one in
    // the trailing comment tested above. The first five arguments stay text in `words`, and the
    // last two are parsed as numbers: 2 into `screen` and 1 into `start`.
    ScriptCommand m = parseOk("host moreset aos webp KR com.halvorn.varnel http://example.com/more.json#x 2 1");
    EXPECT_EQ(m.kind, Kind::HostMoreSet);
    EXPECT_EQ(m.words,
              (std::vector<std::string>{"aos", "webp", "KR", "com.halvorn.varnel", "http://example.com/more.json#x"}));
    EXPECT_EQ(m.screen, 2);
    EXPECT_EQ(m.start, 1);

    EXPECT_EQ(parseOk("dump").kind, Kind::Dump);
    EXPECT_EQ(parseOk("solve").kind, Kind::Solve);
    ScriptCommand s = parseOk("screenshot /tmp/a.png");
    EXPECT_EQ(s.kind, Kind::Screenshot);
    EXPECT_EQ(s.file, "/tmp/a.png");
}

TEST(DriverCommands, MalformedLinesAreRejectedWithAReason)
{
    // The table covers unknown commands, missing and surplus arguments, and numbers that are
    // malformed or out of range. A number must use up its whole word, so "2y" fails, and it must
    // be finite, so "inf" and "nan" fail too. Command names are case-sensitive, which the last
    // entry shows.
    const char* bad[] = {
        "jump 1 2",
        "tap",
        "tap 1",
        "tap 1 2 3",
        "tap x 2",
        "tap 1 2y",
        "tap inf 2",
        "tap nan 1",
        "wait",
        "wait -1",
        "wait soon",
        "frames -1",
        "frames 1.5",
        "frames",
        "drag 1 2 3",
        "drag 1 2 3 4 0",
        "drag 1 2 3 4 x",
        "wheel 1 2",
        "wheel 1 2 0",
        "wheel 1 2 1001",
        "wheel 1 2 up",
        "wheel 1 2 3 4",
        "key",
        "key home",
        "key back now",
        "background 1",
        "dump all",
        "solve now",
        "resize 1",
        "resize -1 5",
        "resize 1 2 3",
        "host",
        "host signin",
        "host signin 2",
        "host install",
        "host moreset a b c d e 1",
        "host moreset a b c d e x 1",
        "host logout",
        "screenshot",
        "screenshot a b",
        "TAP 1 2",
    };
    for (const char* line : bad) {
        // Both are made afresh for every line, so a reason left by the line before cannot pass for
        // this one's.
        ScriptCommand c;
        std::string error;
        EXPECT_FALSE(parseScriptLine(line, &c, &error)) << line;
        EXPECT_FALSE(error.empty()) << line;
        // The reason must fit on one line so that a message built around it stays a single line.
        EXPECT_EQ(error.find('\n'), std::string::npos) << line;
    }
}

} // namespace
