#pragma once
// A persistent key-value settings store: "settings.plist" in the writable directory, read on
// first use, written atomically by flush(). set* changes memory only until the next flush.
// A getter answers the stored value, else the application's shipped default for the key
// (loadDefaults), else the default it was given.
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
    // Forgets the loaded values and the shipped defaults (tests; a new writable directory).
    void reload();
    // The defaults the application ships with: a property list (asset name or path) whose
    // values stand in for keys the store does not hold. They are never written to the store.
    // False and one log line when it cannot be read; the defaults are then empty.
    bool loadDefaults(const std::string& file);
};

} // namespace eng
