#pragma once
// A persistent key-value settings store: "settings.plist" in the writable directory, read on
// first use, written atomically by flush(). set* changes memory only until the next flush.
#include <map>
#include <string>

namespace eng {

class Settings {
public:
    static Settings* getInstance();
    bool getBoolForKey(const std::string& key, bool def = false);
    void setBoolForKey(const std::string& key, bool v);
    std::string getStringForKey(const std::string& key, const std::string& def = "");
    void setStringForKey(const std::string& key, const std::string& v);
    int getIntegerForKey(const std::string& key, int def = 0);
    void setIntegerForKey(const std::string& key, int v);
    bool flush();
    // Forgets the loaded values (tests; a new writable directory).
    void reload();
};

} // namespace eng
