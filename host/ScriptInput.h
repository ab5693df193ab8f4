#pragma once
// A script read from standard input (`--script -`), which may have to wait for its next line
// (a program converses through it): a stream over the file descriptor with a buffer of its own,
// so that what is already read is known, and a wait that ends early when more arrives.
#include <istream>
#include <memory>
#include <streambuf>

class ScriptInput {
public:
    ScriptInput(); // standard input
    ~ScriptInput();
    std::istream& stream() { return stream_; }
    // Whether the next line can be read without waiting for more input, waiting up to
    // `seconds` for it; false when the time ran out.
    bool waitForInput(double seconds);

private:
    struct Buffer : std::streambuf {
        int_type underflow() override;
        char data[1 << 16];
    };
    Buffer buffer_;
    std::istream stream_;
};
