#pragma once
// A service object the platform installs at start (a picture decoder, a text engine). Until
// one is installed the engine runs on without it, and says so once.
#include <memory>

#include "engine/core/Log.h"

namespace eng {

template <class T>
class Installed {
public:
    void set(std::unique_ptr<T> object)
    {
        object_ = std::move(object);
        missingLogged_ = false;
    }
    T* get() const { return object_.get(); }
    // The installed object; null, with one log line the first time, when there is none.
    T* getOrLog(const char* tag, const char* whatIsMissing)
    {
        if (!object_ && !missingLogged_) {
            missingLogged_ = true;
            logError(tag, "%s", whatIsMissing);
        }
        return object_.get();
    }

private:
    std::unique_ptr<T> object_;
    bool missingLogged_ = false;
};

} // namespace eng
