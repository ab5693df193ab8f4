#pragma once
// Runs the built varnel program for end-to-end tests and reads its event stream.
#include <json/value.h>

#include <string>
#include <vector>

namespace e2e {

struct RunResult {
    int status = -1; // exit status; -1 when it did not exit normally
    std::string out, err;
    std::vector<std::string> errLines() const;
};

// Runs VARNEL_BINARY with the arguments, standard input from `input`; waits for the end.
RunResult runVarnel(const std::vector<std::string>& args, const std::string& input = "");
// The same, run in another working directory (exit status 126 when it cannot go there).
RunResult runVarnelIn(const std::string& workingDir, const std::vector<std::string>& args,
                      const std::string& input = "");

// Starts VARNEL_BINARY without waiting, its standard streams on /dev/null; -1 when it cannot.
int spawnVarnel(const std::vector<std::string>& args);
// Kills it with SIGKILL and reaps it; false when it had ended by itself already.
bool killVarnel(int pid);

// Parses JSON Lines; a line that is not JSON fails the current test.
std::vector<Json::Value> parseEvents(const std::string& text);
std::vector<Json::Value> readEvents(const std::string& path);
// The events with this "ev".
std::vector<Json::Value> eventsOf(const std::vector<Json::Value>& events, const std::string& ev);

// A whole file; "" when it cannot be read.
std::string readFile(const std::string& path);
// The string value stored under a key of a flat property list, or "" when missing.
std::string plistString(const std::string& xml, const std::string& key);

// A child process with pipes to its standard input and output, for conversations.
class Conversation {
public:
    explicit Conversation(const std::vector<std::string>& args);
    ~Conversation();
    bool started() const { return pid_ > 0; }
    void send(const std::string& line); // adds the newline
    // Reads lines until one has this "ev" (returns it) or the output ends (returns null).
    Json::Value readUntil(const std::string& ev, std::vector<Json::Value>* seen = nullptr);
    void closeInput();
    int wait(); // exit status

private:
    std::string readLine(bool* eof);
    int pid_ = -1;
    int toChild_ = -1, fromChild_ = -1;
    std::string buffer_;
};

} // namespace e2e
