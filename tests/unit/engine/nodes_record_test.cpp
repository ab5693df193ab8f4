// What each engine node writes into its record, and with which kind of value.
#include <fstream>
#include <functional>

#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "nodes_test_support.h"
#include "record_support.h"

using namespace eng;
using recordtest::RecordedValue;
using Kind = RecordedValue::Kind;

namespace {

// Checks what nodes write about themselves when described. A table of cases pairs a function that
// builds a node with the exact keys it should write; one loop builds each node, lets it describe
// itself into a fresh record and compares. All three value fields are compared whatever the kind,
// so those that don't apply must hold their defaults: empty text, 0 and false.
struct Expected {
    std::string key;
    Kind kind;
    std::string text; // String
    double number;    // Float
    bool flag;        // Bool
};

struct Case {
    const char* name;
    // A function instead of a finished node, so that each node is built inside the loop, under the
    // trace that names its case.
    std::function<RefPtr<Node>(const std::string& picture)> make;
    // An empty list is a real expectation: the node must write no keys.
    std::vector<Expected> keys;
};

std::string emptyParticles()
{
    const std::string path = nodes_test::tempDir() + "record_particles.plist";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is handed out.
    std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict></dict></plist>\n";
    return path;
}

class NodesRecordTest : public nodes_test::SceneTest {};

TEST_F(NodesRecordTest, EachNodeWritesItsOwnKeysWithTheirKinds)
{
    const std::string pic = nodes_test::writeSolidPng("record.png", 30, 20, {9, 9, 9, 255});
    const Case cases[] = {
        {"Node", [](const std::string&) { return Node::create(); }, {}},
        {"Sprite",
         [](const std::string& p) { return RefPtr<Node>(Sprite::create(p)); },
         {{"file", Kind::String, pic, 0, false}}},
        {"Scale9Sprite",
         [](const std::string& p) { return RefPtr<Node>(Scale9Sprite::create(p, Rect(5, 5, 10, 10))); },
         {{"file", Kind::String, pic, 0, false}}},
        {"Label",
         [](const std::string&) { return RefPtr<Node>(Label::createWithSystemFont("Hi", "Helvetica", 20)); },
         {{"text", Kind::String, "Hi", 0, false}}},
        {"LabelAtlas",
         [](const std::string& p) { return RefPtr<Node>(LabelAtlas::create("12", p, 3, 20, '0')); },
         {{"file", Kind::String, pic, 0, false}, {"text", Kind::String, "12", 0, false}}},
        {"ProgressTimer",
         [](const std::string& p) {
             RefPtr<ProgressTimer> bar = ProgressTimer::create(Sprite::create(p));
             // 12.5 is exact in binary, so the float can be compared with the expected double
             // without a tolerance.
             bar->setPercentage(12.5f);
             return RefPtr<Node>(bar);
         },
         {{"percent", Kind::Float, "", 12.5, false}}},
        {"MenuItem",
         [](const std::string& p) {
             RefPtr<MenuItem> item = MenuItem::create(Sprite::create(p), Sprite::create(p), nullptr);
             item->setEnabled(false);
             return RefPtr<Node>(item);
         },
         {{"enabled", Kind::Bool, "", 0, false},
          {"file", Kind::String, pic, 0, false},
          {"selected", Kind::Bool, "", 0, false}}},
        {"MenuItem without a picture",
         [](const std::string&) {
             // A plain node as the normal image has no picture file, so the "file" key is left
             // out, not written empty.
             RefPtr<MenuItem> item = MenuItem::create(Node::create(), nullptr, nullptr);
             item->selected();
             return RefPtr<Node>(item);
         },
         {{"enabled", Kind::Bool, "", 0, true}, {"selected", Kind::Bool, "", 0, true}}},
        {"ParticleSystem",
         [](const std::string&) { return RefPtr<Node>(ParticleSystem::create(emptyParticles())); },
         {}},
        {"Menu", [](const std::string&) { return RefPtr<Node>(Menu::create()); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> node = c.make(pic);
        // An assertion ends the whole test, so cases after a failed one are not run.
        ASSERT_TRUE(node);
        recordtest::RecordedValues record;
        node->describe(record);
        // Comparing the number of keys catches extra ones, which the lookups below would not
        // notice.
        ASSERT_EQ(record.values.size(), c.keys.size());
        for (const Expected& e : c.keys) {
            SCOPED_TRACE(e.key);
            const RecordedValue& v = record[e.key];
            EXPECT_EQ(v.kind, e.kind);
            EXPECT_EQ(v.text, e.text);
            EXPECT_EQ(v.number, e.number);
            EXPECT_EQ(v.flag, e.flag);
        }
    }
}

} // namespace
