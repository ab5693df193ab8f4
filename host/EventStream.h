#pragma once
// The event stream: JSON Lines, one object per line, each with "ev", "t" (the director's
// virtual seconds) and "frame", flushed after every line. Written to a file, to standard
// output ("-"), or nowhere when not opened.
#include <cstdio>
#include <string>

#include <json/value.h>

struct GameSolveReport;

namespace eng {
class Node;
class Scene;
} // namespace eng

class EventStream {
public:
    EventStream() = default;
    ~EventStream();
    EventStream(const EventStream&) = delete;
    EventStream& operator=(const EventStream&) = delete;

    // "-" = standard output. False (and nothing written later) when the file cannot be made.
    bool open(const std::string& path);
    bool isOpen() const { return out_ != nullptr; }
    void close();

    // Adds "ev", "t" and "frame" to `fields` and writes the line.
    void write(const std::string& ev, Json::Value fields = Json::Value(Json::objectValue));

    // Hooks the engine's observers: scenes started, host calls, effects played, words said, HTTP
    // answers, the more-games catalogue's readiness, and the host's clipboard, share and link
    // answers. unhook() removes them.
    void hook();
    void unhook();

    void scene(const eng::Scene* scene);
    void dump(const eng::Node* root);
    // "solve": the verdict and, when won, the moves as from/to slots and a card count.
    void solve(const GameSolveReport& report);
    void error(const std::string& msg);
    void end();

    // One line of JSON (no newline) as the stream writes it.
    static std::string toLine(const Json::Value& value);

private:
    std::FILE* out_ = nullptr;
    bool ownsFile_ = false;
    bool hooked_ = false;
};

// The text with every byte sequence that is not UTF-8 replaced by U+FFFD, so that lines
// made from script input stay valid JSON text.
std::string toValidUtf8(const std::string& text);

// The "type" of a scene event: the type name of the scene's first child, else "Scene".
std::string sceneEventType(const eng::Scene* scene);
