/*
 * Answers lookups from two in-memory maps, the stored values and the shipped defaults. Both live
 * in one function-local Store, since Settings itself has no fields. values() fills the first map
 * from disk on first access, and find(), the setters and flush() all go through it, so none of
 * them needs an earlier load call.
 */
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
    ValueMap defaults; // shipped with the application; never flushed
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
        // Set before the read, so a file that cannot be read is tried and logged once, not at
        // every lookup. A missing file simply leaves the map empty.
        s.loaded = true;
        s.values.clear();
        std::string path = storePath();
        if (Files::getInstance()->isFileExist(path) && !plist::readFile(path, &s.values)) {
            s.values.clear();
            logWarn(kTag, "%s cannot be read; starting with defaults", path.c_str());
        }
    }
    return s.values;
}

// The result points into one of the maps, so use it before reload() or loadDefaults() changes
// them.
const Value* find(const std::string& key)
{
    ValueMap& map = values();
    if (auto it = map.find(key); it != map.end())
        return &it->second;
    const ValueMap& shipped = store().defaults;
    auto it = shipped.find(key);
    return it == shipped.end() ? nullptr : &it->second;
}

} // namespace

Settings* Settings::getInstance()
{
    static Settings instance;
    return &instance;
}

// A key that is found is converted whatever its type, so def covers absent keys alone. In
// getIntegerForKey a stored "abc" gives 0, not def.
bool Settings::getBoolForKey(const std::string& key, bool def)
{
    const Value* v = find(key);
    return v ? v->asBool() : def;
}

void Settings::setBoolForKey(const std::string& key, bool v) { values()[key] = Value(v); }

std::string Settings::getStringForKey(const std::string& key, const std::string& def)
{
    const Value* v = find(key);
    return v ? v->asString() : def;
}

void Settings::setStringForKey(const std::string& key, const std::string& v) { values()[key] = Value(v); }

int Settings::getIntegerForKey(const std::string& key, int def)
{
    const Value* v = find(key);
    return v ? v->asInt() : def;
}

void Settings::setIntegerForKey(const std::string& key, int v) { values()[key] = Value(v); }

bool Settings::flush()
{
    // Going through values() loads the file first if nothing has yet, so an early flush does not
    // replace it with an empty map.
    if (!plist::writeFile(storePath(), values())) {
        logWarn(kTag, "settings could not be saved");
        return false;
    }
    return true;
}

// Changes not yet flushed are lost. The next access works out the path again, and the defaults
// stay empty until loadDefaults() is called.
void Settings::reload()
{
    store().loaded = false;
    store().values.clear();
    store().defaults.clear();
}

bool Settings::loadDefaults(const std::string& file)
{
    ValueMap read;
    if (!plist::readFile(file, &read)) {
        store().defaults.clear();
        logWarn(kTag, "the default settings %s cannot be read", file.c_str());
        return false;
    }
    // Replaces the earlier defaults as a whole; the two sets are not merged.
    store().defaults = std::move(read);
    return true;
}

} // namespace eng
