#include "host/ScriptInput.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>

ScriptInput::ScriptInput() : stream_(&buffer_) {}

ScriptInput::~ScriptInput() = default;

ScriptInput::Buffer::int_type ScriptInput::Buffer::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    ssize_t n;
    do
        n = ::read(STDIN_FILENO, data, sizeof data);
    while (n < 0 && errno == EINTR);
    if (n <= 0)
        return traits_type::eof();
    setg(data, data, data + n);
    return traits_type::to_int_type(*gptr());
}

bool ScriptInput::waitForInput(double seconds)
{
    if (buffer_.in_avail() > 0)
        return true;
    pollfd in{STDIN_FILENO, POLLIN, 0};
    const int ms = seconds > 0 ? int(std::ceil(seconds * 1000)) : 0;
    int r;
    do
        r = ::poll(&in, 1, ms);
    while (r < 0 && errno == EINTR);
    // An end of input or an error is no reason to wait either: the read says what it is.
    return r != 0;
}
