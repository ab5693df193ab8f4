/*
 * Turns a scene subtree into JSON, depth first: nodeRecord() fills one object for a node and calls
 * itself for the children. Fractional values pass through roundForRecord(). Keys that depend on
 * the node's type come from the node itself, which writes them through a JsonRecordWriter onto the
 * same object; nodeOwnKeys() runs that step alone on an empty object.
 */
#include "host/NodeRecord.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/NodeRecordWriter.h"

double roundForRecord(double v)
{
    // JSON has no form for NaN or the infinities, so they are recorded as 0.
    if (!std::isfinite(v))
        return 0;
    // 1.23456 becomes 1234.56, then 1235, then 1.235; halves round away from zero.
    double r = std::round(v * 1000.0) / 1000.0;
    // -0.0004 rounds to -0.0, which equals 0 but would print with its sign, so plain 0.0 replaces
    // it.
    return r == 0 ? 0.0 : r;
}

eng::Rect nodeSceneBox(const eng::Node* node)
{
    if (!node)
        return {};
    eng::Size size = node->getContentSize();
    return node->nodeToWorldTransform().applyToRect(eng::Rect(0, 0, size.width, size.height));
}

namespace {

Json::Value pair(double a, double b)
{
    Json::Value v(Json::arrayValue);
    v.append(roundForRecord(a));
    v.append(roundForRecord(b));
    return v;
}

// A node's type-specific values as members of its JSON record; numbers rounded like the rest.
class JsonRecordWriter : public eng::NodeRecordWriter {
public:
    // Only a reference is kept, so the record must outlive the writer.
    explicit JsonRecordWriter(Json::Value& record) : record_(record) {}
    void writeInt(const char* key, int value) override { record_[key] = value; }
    void writeFloat(const char* key, double value) override { record_[key] = roundForRecord(value); }
    void writeBool(const char* key, bool value) override { record_[key] = value; }
    void writeString(const char* key, const std::string& value) override { record_[key] = value; }
    void writeBox(const char* key, double x, double y, double width, double height) override
    {
        Json::Value b(Json::arrayValue);
        for (double v : {x, y, width, height})
            b.append(roundForRecord(v));
        record_[key] = b;
    }

private:
    Json::Value& record_;
};

} // namespace

Json::Value nodeOwnKeys(const eng::Node* node)
{
    Json::Value keys(Json::objectValue);
    if (node) {
        JsonRecordWriter writer(keys);
        node->describe(writer);
    }
    return keys;
}

Json::Value nodeRecord(const eng::Node* node)
{
    if (!node)
        return Json::Value(Json::nullValue);
    Json::Value r(Json::objectValue);
    r["type"] = node->typeName();
    r["tag"] = node->getTag();
    r["z"] = node->getLocalZOrder();
    r["user"] = node->getUserData();
    r["pos"] = pair(node->getPositionX(), node->getPositionY());
    r["anchor"] = pair(node->getAnchorPoint().x, node->getAnchorPoint().y);
    r["size"] = pair(node->getContentSize().width, node->getContentSize().height);
    r["scale"] = pair(node->getScaleX(), node->getScaleY());
    r["rot"] = roundForRecord(node->getRotation());
    r["opacity"] = int(node->getOpacity());
    eng::Color3B c = node->getColor();
    Json::Value color(Json::arrayValue);
    color.append(int(c.r));
    color.append(int(c.g));
    color.append(int(c.b));
    r["color"] = color;
    r["visible"] = node->isVisible();
    eng::Rect box = nodeSceneBox(node);
    Json::Value b(Json::arrayValue);
    b.append(roundForRecord(box.origin.x));
    b.append(roundForRecord(box.origin.y));
    b.append(roundForRecord(box.size.width));
    b.append(roundForRecord(box.size.height));
    r["box"] = b;
    r["actions"] = node->getNumberOfRunningActions();
    JsonRecordWriter writer(r);
    // The node's own keys land beside the common ones, so one of the same name would replace the
    // value set above; "children" is set afterwards and would replace theirs.
    node->describe(writer);
    Json::Value children(Json::arrayValue);
    for (const eng::Node* child : node->getChildren())
        children.append(nodeRecord(child));
    r["children"] = children;
    return r;
}
