/*
 * Starts the built program as a child process by fork and execv and turns what it writes into
 * strings and JSON events. A one-shot run gives the child files as standard streams, waits for its
 * end and then reads them back. A Conversation keeps two pipes open instead, so a test can send a
 * line and wait for the event that answers it. Both set up arguments and environment through the
 * same helpers and collect the exit status with waitpid.
 */
#include "RunVarnel.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include <json/reader.h>

#include "support/TempFolder.h"

namespace e2e {

namespace {

// The returned pointers point into `storage`, which must stay alive and unchanged until execv. All
// strings are added before the first pointer is taken, since a growing vector may move them.
std::vector<char*> makeArgv(const std::vector<std::string>& args, std::vector<std::string>& storage)
{
    storage.clear();
    storage.push_back(VARNEL_BINARY);
    for (const std::string& a : args)
        storage.push_back(a);
    std::vector<char*> argv;
    for (std::string& s : storage)
        argv.push_back(s.data());
    // execv finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    return argv;
}

// Called in the child after fork, so the test process keeps its own environment.
void childEnvironment()
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// A signal can interrupt waitpid, hence the retry on EINTR. A child that exits with 2 gives 2; one
// killed by a signal gives -1.
int exitStatus(int pid)
{
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

int spawnVarnel(const std::vector<std::string>& args)
{
    std::vector<std::string> storage;
    std::vector<char*> argv = makeArgv(args, storage);
    pid_t pid = fork();
    if (pid == 0) {
        childEnvironment();
        int null = open("/dev/null", O_RDWR);
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied
        // from the test process.
        _exit(127);
    }
    return pid;
}

bool killVarnel(int pid)
{
    int status = 0;
    // With WNOHANG, 0 means the child is still running. If it has already ended, this call reaps
    // it and nothing is left to kill.
    const bool running = waitpid(pid, &status, WNOHANG) == 0;
    if (running)
        kill(pid, SIGKILL);
    if (running)
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    return running && WIFSIGNALED(status);
}

std::vector<std::string> RunResult::errLines() const
{
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

RunResult runVarnel(const std::vector<std::string>& args, const std::string& input)
{
    return runVarnelIn("", args, input);
}

RunResult runVarnelIn(const std::string& workingDir, const std::vector<std::string>& args, const std::string& input)
{
    // With files instead of pipes, the child can write any amount while the parent only waits.
    vtest::TempFolder io("e2e");
    std::string inPath = io.write("stdin.txt", input);
    std::string outPath = io.file("stdout.txt"), errPath = io.file("stderr.txt");
    std::vector<std::string> storage;
    std::vector<char*> argv = makeArgv(args, storage);
    RunResult run;
    pid_t pid = fork();
    if (pid == 0) {
        childEnvironment();
        int in = open(inPath.c_str(), O_RDONLY);
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        // The streams are already open here, so changing directory does not affect their paths.
        if (!workingDir.empty() && chdir(workingDir.c_str()) != 0)
            _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (pid < 0)
        return run;
    run.status = exitStatus(pid);
    std::ifstream o(outPath), e(errPath);
    std::stringstream so, se;
    so << o.rdbuf();
    se << e.rdbuf();
    run.out = so.str();
    run.err = se.str();
    return run;
}

// A failed expectation does not stop the loop: a line that parses but lacks "ev", "t" or "frame"
// fails the test and is still returned.
std::vector<Json::Value> parseEvents(const std::string& text)
{
    std::vector<Json::Value> events;
    Json::CharReaderBuilder b;
    std::unique_ptr<Json::CharReader> reader(b.newCharReader());
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.empty())
            continue;
        Json::Value v;
        std::string errs;
        bool ok = reader->parse(line.data(), line.data() + line.size(), &v, &errs);
        EXPECT_TRUE(ok) << "not JSON: " << line;
        EXPECT_TRUE(v.isObject() && v.isMember("ev") && v.isMember("t") && v.isMember("frame")) << line;
        if (ok)
            events.push_back(v);
    }
    return events;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string plistString(const std::string& xml, const std::string& key)
{
    const std::size_t k = xml.find("<key>" + key + "</key>");
    if (k == std::string::npos)
        return "";
    const std::size_t open = xml.find("<string>", k), close = xml.find("</string>", k);
    if (open == std::string::npos || close == std::string::npos || close < open)
        return "";
    // 8 is the length of "<string>". For "<key>A</key><string>xy</string>", open is 12 and close
    // is 22, so 2 characters are taken from position 20.
    return xml.substr(open + 8, close - open - 8);
}

std::vector<Json::Value> readEvents(const std::string& path) { return parseEvents(readFile(path)); }

std::vector<Json::Value> eventsOf(const std::vector<Json::Value>& events, const std::string& ev)
{
    std::vector<Json::Value> out;
    for (const Json::Value& v : events)
        if (v["ev"].asString() == ev)
            out.push_back(v);
    return out;
}

// When a pipe or the fork fails, pid_ stays at or becomes -1 and started() is false.
Conversation::Conversation(const std::vector<std::string>& args)
{
    int in[2], out[2];
    if (pipe(in) != 0)
        return;
    if (pipe(out) != 0) {
        close(in[0]);
        close(in[1]);
        return;
    }
    std::vector<std::string> storage;
    std::vector<char*> argv = makeArgv(args, storage);
    pid_ = fork();
    if (pid_ == 0) {
        childEnvironment();
        dup2(in[0], 0);
        dup2(out[1], 1);
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 2);
        // If the child kept this write end, its standard input would not end when the parent
        // closes its own.
        close(in[1]);
        close(out[0]);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The parent must drop the child's ends: with out[1] still open here, reading would not report
    // the end of output after the child exits.
    close(in[0]);
    close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
    // Writing to a child that has ended then returns an error instead of killing the test process.
    // This applies to the whole process.
    signal(SIGPIPE, SIG_IGN);
}

Conversation::~Conversation()
{
    closeInput();
    if (fromChild_ >= 0)
        close(fromChild_);
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        exitStatus(pid_);
    }
}

void Conversation::send(const std::string& line)
{
    std::string l = line + "\n";
    if (toChild_ >= 0)
        (void)!write(toChild_, l.data(), l.size());
}

// One read may bring several lines or part of one, so bytes after the newline stay in buffer_ for
// the next call. `eof` is also set on a timeout or an error.
std::string Conversation::readLine(bool* eof)
{
    *eof = false;
    for (;;) {
        auto nl = buffer_.find('\n');
        if (nl != std::string::npos) {
            std::string line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return line;
        }
        // A program that stops answering must fail the test, not hang it.
        pollfd p{fromChild_, POLLIN, 0};
        // The minute starts anew with each poll, so it limits silence, not the whole conversation.
        int ready = poll(&p, 1, 60 * 1000);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            ADD_FAILURE() << "no answer from varnel within a minute";
            *eof = true;
            return "";
        }
        char buf[4096];
        ssize_t n = read(fromChild_, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *eof = true;
            return "";
        }
        buffer_.append(buf, std::size_t(n));
    }
}

// `seen` also receives the matching event. Later lines stay buffered for the next call. A timeout
// returns null just as the end of output does.
Json::Value Conversation::readUntil(const std::string& ev, std::vector<Json::Value>* seen)
{
    for (;;) {
        bool eof = false;
        std::string line = readLine(&eof);
        if (eof)
            return Json::Value(Json::nullValue);
        for (const Json::Value& v : parseEvents(line)) {
            if (seen)
                seen->push_back(v);
            if (v["ev"].asString() == ev)
                return v;
        }
    }
}

void Conversation::closeInput()
{
    if (toChild_ >= 0)
        close(toChild_);
    // Marks the descriptor as closed, so a second call cannot close a number that has since been
    // reused.
    toChild_ = -1;
}

int Conversation::wait()
{
    // A child that reads until its input ends would otherwise never finish, and neither would this
    // wait.
    closeInput();
    if (pid_ <= 0)
        return -1;
    int status = exitStatus(pid_);
    // The process is reaped, so the destructor must not signal this pid again; a second wait
    // returns -1.
    pid_ = -1;
    return status;
}

} // namespace e2e
