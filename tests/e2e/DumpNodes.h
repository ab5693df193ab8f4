#pragma once
// Finding nodes in a dump's record tree: by type, by picture, the texts below a node, and where
// to tap a node.
#include <json/value.h>

#include <string>
#include <vector>

namespace e2e {

// Every record below `record` (itself included), depth first in drawing order.
inline void allRecords(const Json::Value& record, std::vector<Json::Value>& out)
{
    if (!record.isObject())
        return;
    out.push_back(record);
    for (const Json::Value& c : record["children"])
        allRecords(c, out);
}

// The first record of this type below `record`, or null.
inline Json::Value firstOfType(const Json::Value& record, const std::string& type)
{
    std::vector<Json::Value> all;
    allRecords(record, all);
    for (const Json::Value& r : all)
        if (r["type"].asString() == type)
            return r;
    return Json::Value();
}

// The first record of this type showing this picture below `record`, or null.
inline Json::Value firstWithFile(const Json::Value& record, const std::string& type, const std::string& file)
{
    std::vector<Json::Value> all;
    allRecords(record, all);
    for (const Json::Value& r : all)
        if (r["type"].asString() == type && r["file"].asString() == file)
            return r;
    return Json::Value();
}

// The texts of the records of this type below `record`, in drawing order.
inline std::vector<std::string> textsOf(const Json::Value& record, const std::string& type)
{
    std::vector<Json::Value> all;
    allRecords(record, all);
    std::vector<std::string> out;
    for (const Json::Value& r : all)
        if (r["type"].asString() == type)
            out.push_back(r["text"].asString());
    return out;
}

// The driver's tap at the centre of a record's box (scene coordinates).
inline std::string tapLine(const Json::Value& record)
{
    const Json::Value& box = record["box"];
    return "tap " + std::to_string(box[0].asFloat() + box[2].asFloat() / 2) + " " +
           std::to_string(box[1].asFloat() + box[3].asFloat() / 2);
}

} // namespace e2e
