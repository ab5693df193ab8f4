#include "engine/services/Settings.h"

#include "engine/core/Log.h"
#include "engine/services/Files.h"
#include "engine/services/Value.h"

namespace eng {

namespace {

constexpr const char* kTag = "settings";
constexpr const char* kFileName = "settings.plist";

struct Store {
    bool loaded = false;
    ValueMap values;
    ValueMap defaults;   // shipped with the application; never flushed
    bool unsaved = true; // something set since the last flush (or none yet)
};

Store& store()
{
    static Store s;
    return s;
}

std::string storePath() { return Files::getInstance()->writableFolder() + kFileName; }

ValueMap& values()
{
    Store& s = store();
    if (!s.loaded) {
        s.loaded = true;
        s.values.clear();
        std::string path = storePath();
        const bool exists = Files::getInstance()->isFileExist(path);
        s.unsaved = !exists;
        if (exists && !plist::readFile(path, &s.values)) {
            s.values.clear();
            s.unsaved = true; // the next flush replaces what could not be read
            logWarn(kTag, "%s cannot be read; starting with defaults", path.c_str());
        }
    }
    return s.values;
}

const Value* find(const std::string& key)
{
    ValueMap& map = values();
    if (auto it = map.find(key); it != map.end())
        return &it->second;
    const ValueMap& shipped = store().defaults;
    auto it = shipped.find(key);
    return it == shipped.end() ? nullptr : &it->second;
}

// Sets a stored value; a value set to what it already is changes nothing to flush.
void storeValue(const std::string& key, Value v)
{
    ValueMap& map = values();
    auto it = map.find(key);
    if (it != map.end() && it->second == v)
        return;
    map[key] = std::move(v);
    store().unsaved = true;
}

} // namespace

Settings* Settings::getInstance()
{
    static Settings instance;
    return &instance;
}

bool Settings::getBoolForKey(const std::string& key, bool def)
{
    const Value* v = find(key);
    return v ? v->asBool() : def;
}

void Settings::setBoolForKey(const std::string& key, bool v) { storeValue(key, Value(v)); }

std::string Settings::getStringForKey(const std::string& key, const std::string& def)
{
    const Value* v = find(key);
    return v ? v->asString() : def;
}

void Settings::setStringForKey(const std::string& key, const std::string& v) { storeValue(key, Value(v)); }

int Settings::getIntegerForKey(const std::string& key, int def)
{
    const Value* v = find(key);
    return v ? v->asInt() : def;
}

void Settings::setIntegerForKey(const std::string& key, int v) { storeValue(key, Value(v)); }

bool Settings::flush()
{
    const std::string path = storePath();
    if (!store().unsaved && Files::getInstance()->isFileExist(path))
        return true;                                       // the file holds all of it already
    const bool written = plist::writeFile(path, values()); // a failure is logged by the writer
    store().unsaved = !written;
    return written;
}

void Settings::reload()
{
    store().loaded = false;
    store().values.clear();
    store().defaults.clear();
    store().unsaved = true;
}

bool Settings::loadDefaults(const std::string& file)
{
    ValueMap read;
    if (!plist::readFile(file, &read)) {
        store().defaults.clear();
        logWarn(kTag, "the default settings %s cannot be read", file.c_str());
        return false;
    }
    store().defaults = std::move(read);
    return true;
}

} // namespace eng
