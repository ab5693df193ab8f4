#pragma once
// Words for a screen reader: what just happened, said once ("ten of hearts to column three").
// The game says; the backend that can speak installs the sink (the page's polite live region),
// and the driver watches every line said (its `say` events). Without a sink a line goes to the
// debug log only.
#include <functional>
#include <string>

namespace eng {

class Announcer {
public:
    using Listener = std::function<void(const std::string&)>;
    // The text and its language (a BCP 47 tag, "" when unknown), for the reader's voice.
    using Sink = std::function<void(const std::string& text, const std::string& language)>;

    static Announcer* getInstance();
    // An empty text says nothing.
    void say(const std::string& text, const std::string& language = {});
    void setSink(Sink fn);         // the backend's voice; null removes it
    void setObserver(Listener fn); // the driver's record; null removes it
    const std::string& last() const { return last_; }

private:
    Sink sink_;
    Listener observer_;
    std::string last_;
};

} // namespace eng
