#pragma once
// Where a node writes the type-specific values of its record ("file", "text", ...). The
// engine only declares it; the driver's format lives with the driver.
#include <string>

namespace eng {

class NodeRecordWriter {
public:
    virtual ~NodeRecordWriter() = default;
    virtual void writeInt(const char* key, int value) = 0;
    virtual void writeFloat(const char* key, double value) = 0;
    virtual void writeBool(const char* key, bool value) = 0;
    virtual void writeString(const char* key, const std::string& value) = 0;
    // A rectangle in scene units, as [x, y, width, height] like the record's "box".
    virtual void writeBox(const char* key, double x, double y, double width, double height) = 0;
};

} // namespace eng
