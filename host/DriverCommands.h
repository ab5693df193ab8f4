#pragma once
// One line of a driver script, parsed. Words are separated by blanks; a word starting
// with '#' starts a comment that runs to the end of the line.
#include <string>
#include <vector>

#include "engine/core/Events.h"

struct ScriptCommand {
    enum class Kind {
        Nothing, // blank line or comment
        Wait,
        Frames,
        Down,
        Move,
        Up,
        Tap,
        Drag,
        Key,   // key back|enter|undo|h|p|other|left|right|up|down|tab|backtab|space|0..9: a press and a release
        Wheel, // wheel X Y STEPS: the mouse wheel over a point
        Background,
        Foreground,
        Resize,
        HostSignIn,
        HostInstall,
        HostMoreSet,
        Dump,
        Solve, // solve: one event with the solver's line for the game's board
        Screenshot,
    };
    Kind kind = Kind::Nothing;
    double seconds = 0;                     // wait
    long frames = 0;                        // frames
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;   // touches (x0, y0) and drag ends
    int steps = 10;                         // drag moves
    float wheelSteps = 0;                   // wheel notches, positive away from the user
    int width = 0, height = 0;              // resize
    int secondByte = 0;                     // host signin
    std::vector<std::string> words;         // host install ID / host moreset OS IMG COUNTRY OWNID URL
    int screen = 0, start = 0;              // host moreset SCREEN START
    std::string file;                       // screenshot
    eng::KeyCode key = eng::KeyCode::Other; // key
};

// False with a one-line reason in *error when the line is not a valid command.
bool parseScriptLine(const std::string& line, ScriptCommand* out, std::string* error);
