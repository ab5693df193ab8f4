#pragma once
// A record writer for the engine tests: keeps what a node's describe wrote, key by key,
// with the kind of write used, so tests read it back like a record.
#include <map>
#include <string>

#include "engine/core/NodeRecordWriter.h"

namespace recordtest {

struct RecordedValue {
    enum class Kind { Missing, Int, Float, Bool, String };
    Kind kind = Kind::Missing;
    double number = 0;
    bool flag = false;
    std::string text;

    std::string asString() const { return text; }
    bool asBool() const { return flag; }
    float asFloat() const { return static_cast<float>(number); }
    int asInt() const { return static_cast<int>(number); }
};

class RecordedValues : public eng::NodeRecordWriter {
public:
    void writeInt(const char* key, int value) override { put(key, RecordedValue::Kind::Int).number = value; }
    void writeFloat(const char* key, double value) override { put(key, RecordedValue::Kind::Float).number = value; }
    void writeBool(const char* key, bool value) override { put(key, RecordedValue::Kind::Bool).flag = value; }
    void writeString(const char* key, const std::string& value) override
    {
        put(key, RecordedValue::Kind::String).text = value;
    }
    // Kept as the text "x y width height".
    void writeBox(const char* key, double x, double y, double width, double height) override
    {
        put(key, RecordedValue::Kind::String).text =
            std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " + std::to_string(height);
    }

    // A key never written reads as Missing (empty, false, 0).
    const RecordedValue& operator[](const std::string& key) const
    {
        static const RecordedValue missing;
        auto it = values.find(key);
        return it == values.end() ? missing : it->second;
    }
    bool empty() const { return values.empty(); }

    std::map<std::string, RecordedValue> values;

private:
    // A key written again keeps the last value, as in a record.
    RecordedValue& put(const char* key, RecordedValue::Kind kind)
    {
        RecordedValue& v = values[key] = RecordedValue();
        v.kind = kind;
        return v;
    }
};

} // namespace recordtest
