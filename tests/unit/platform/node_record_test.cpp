// Node records and event-stream lines.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include <json/reader.h>

#include "engine/core/Director.h"
#include "engine/core/NodeRecordWriter.h"
#include "engine/core/Scene.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Files.h"
#include "host/EventStream.h"
#include "host/NodeRecord.h"
#include "support/TempFolder.h"

namespace {

// Reads one line of JSON. A line that does not parse fails the test with its text and the parser's
// message, but the caller goes on with whatever value was read.
Json::Value parseLine(const std::string& line)
{
    Json::CharReaderBuilder b;
    // newCharReader() hands over ownership of the reader, so it goes straight into a unique_ptr.
    std::unique_ptr<Json::CharReader> reader(b.newCharReader());
    Json::Value v;
    std::string errs;
    // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
    EXPECT_TRUE(reader->parse(line.data(), line.data() + line.size(), &v, &errs)) << line << errs;
    return v;
}

// Turns a JSON array into plain doubles that can be compared in one step. A missing key reads as
// null and gives an empty vector, so the comparison fails instead of crashing.
std::vector<double> numbers(const Json::Value& array)
{
    std::vector<double> out;
    for (const Json::Value& v : array)
        out.push_back(v.asDouble());
    return out;
}

// The director is reset before and after each test, so no scene of one test is left for the next.
// The asset root is needed because several tests take sizes from real card pictures.
class NodeRecordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Director::reset();
        eng::Files::getInstance()->setAssetRoot(VARNEL_ASSETS);
    }
    void TearDown() override { eng::Director::reset(); }
};

TEST_F(NodeRecordTest, CommonKeys)
{
    auto n = eng::Node::create();
    // The extra 0.00049 is below half a thousandth, so the record must say 10.0.
    n->setPosition(10.00049f, 20);
    n->setAnchorPoint({0.5f, 0.5f});
    n->setContentSize({30, 40});
    n->setScale(2, 0.5f);
    n->setRotation(0);
    n->setOpacity(128);
    n->setColor({1, 2, 3});
    n->setLocalZOrder(4);
    n->setTag(7);
    n->setUserData(506);
    n->setVisible(false);
    Json::Value r = nodeRecord(n);
    EXPECT_EQ(r["type"].asString(), "Node");
    EXPECT_EQ(r["tag"].asInt(), 7);
    EXPECT_EQ(r["z"].asInt(), 4);
    EXPECT_EQ(r["user"].asInt(), 506);
    EXPECT_EQ(numbers(r["pos"]), (std::vector<double>{10.0, 20.0}));
    EXPECT_EQ(numbers(r["anchor"]), (std::vector<double>{0.5, 0.5}));
    EXPECT_EQ(numbers(r["size"]), (std::vector<double>{30, 40}));
    EXPECT_EQ(numbers(r["scale"]), (std::vector<double>{2, 0.5}));
    EXPECT_EQ(r["rot"].asDouble(), 0);
    EXPECT_EQ(r["opacity"].asInt(), 128);
    EXPECT_EQ(numbers(r["color"]), (std::vector<double>{1, 2, 3}));
    EXPECT_FALSE(r["visible"].asBool());
    // Anchor at the centre, scaled 2 x 0.5: 60 x 20 around (10, 20).
    EXPECT_EQ(numbers(r["box"]), (std::vector<double>{-20, 10, 60, 20}));
    EXPECT_EQ(r["actions"].asInt(), 0);
    EXPECT_TRUE(r["children"].isArray());
    // A node without children still has the key, with an empty array, so a reader can loop over it
    // without asking first.
    EXPECT_EQ(r["children"].size(), 0u);
}

TEST_F(NodeRecordTest, NeverTaggedNodeHasTagMinusOne)
{
    Json::Value r = nodeRecord(eng::Node::create());
    EXPECT_EQ(r["tag"].asInt(), -1);
    EXPECT_EQ(r["user"].asInt(), 0);
    // No node gives a JSON null, not an object with default values.
    EXPECT_TRUE(nodeRecord(nullptr).isNull());
}

TEST_F(NodeRecordTest, BoxIsInSceneCoordinatesThroughParentsAndRotation)
{
    auto parent = eng::Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2);
    auto child = eng::Node::create();
    child->setContentSize({10, 20});
    child->setAnchorPoint({0, 0});
    child->setPosition(5, 5);
    child->setRotation(90); // clockwise: the 10 x 20 rectangle lies 20 wide, 10 down
    parent->addChild(child);
    // The record starts at the parent, which has no scene above it, so the child's box goes
    // through the child's and the parent's transforms only.
    Json::Value r = nodeRecord(parent);
    ASSERT_EQ(r["children"].size(), 1u);
    std::vector<double> box = numbers(r["children"][0]["box"]);
    // Stops here if the box is not four numbers, before they are read by index.
    ASSERT_EQ(box.size(), 4u);
    // Turned clockwise about its corner, the child covers x 0 to 20 and y -10 to 0. Its position
    // moves that to 5 to 25 and -5 to 5, the parent's scale doubles it to 10 to 50 and -10 to 10,
    // and the parent's position gives 110 to 150 and 190 to 210. Hence the corner (110, 190) and
    // the size 40 x 20.
    EXPECT_DOUBLE_EQ(box[0], 110);
    EXPECT_DOUBLE_EQ(box[1], 190);
    EXPECT_DOUBLE_EQ(box[2], 40);
    EXPECT_DOUBLE_EQ(box[3], 20);
}

TEST_F(NodeRecordTest, ChildrenComeInDrawingOrder)
{
    auto root = eng::Node::create();
    auto a = eng::Node::create(), b = eng::Node::create(), c = eng::Node::create();
    a->setTag(1);
    b->setTag(2);
    c->setTag(3);
    root->addChild(a, 5);
    root->addChild(b, -1);
    root->addChild(c, 5);
    a->setLocalZOrder(5); // set last: in front of c among equal z
    // Sorted by z first, and among equal z by which was set last: tag 2 at z -1, then 3, then 1.
    // Giving a the z it already had still moves it behind c in the list.
    Json::Value r = nodeRecord(root);
    ASSERT_EQ(r["children"].size(), 3u);
    EXPECT_EQ(r["children"][0]["tag"].asInt(), 2);
    EXPECT_EQ(r["children"][1]["tag"].asInt(), 3);
    EXPECT_EQ(r["children"][2]["tag"].asInt(), 1);
}

TEST_F(NodeRecordTest, TypeSpecificKeysComeFromTheNode)
{
    auto sprite = eng::Sprite::create("card/card_1_1.png");
    ASSERT_NE(sprite, nullptr);
    Json::Value s = nodeRecord(sprite);
    EXPECT_EQ(s["type"].asString(), "Sprite");
    // The file is recorded as the game named it, not as a full path below the asset root.
    EXPECT_EQ(s["file"].asString(), "card/card_1_1.png");
    // A size above zero shows that the picture was really loaded.
    EXPECT_GT(s["size"][0].asDouble(), 0);

    auto label = eng::Label::createWithSystemFont("hello", "Helvetica", 20);
    ASSERT_NE(label, nullptr);
    Json::Value l = nodeRecord(label);
    EXPECT_EQ(l["type"].asString(), "Label");
    EXPECT_EQ(l["text"].asString(), "hello");
}

TEST_F(NodeRecordTest, TypeSpecificNumbersAreRoundedAndIntegersStayIntegers)
{
    auto sprite = eng::Sprite::create("card/card_1_1.png");
    auto bar = eng::ProgressTimer::create(sprite);
    ASSERT_NE(bar, nullptr);
    bar->setPercentage(100.0f / 3);
    bar->setTag(3);
    Json::Value r = nodeRecord(bar);
    EXPECT_EQ(r["type"].asString(), "ProgressTimer");
    // 100 / 3 as a float is about 33.33333; the record keeps three decimals of it.
    EXPECT_DOUBLE_EQ(r["percent"].asDouble(), 33.333);
    EXPECT_TRUE(r["tag"].isInt());
    // isInt() is also true for a real number with a whole value, so the stored type is compared
    // too. A tag kept as a real would be written as 3.0 and change the line.
    EXPECT_EQ(r["tag"].type(), Json::intValue);
    EXPECT_EQ(r["opacity"].type(), Json::intValue);
}

// Writes one value of each kind, as a game class with keys of its own would.
class EveryKindNode : public eng::Node {
public:
    const char* typeName() const override { return "EveryKind"; }
    // Writes only the keys of this class; the common ones, such as pos and tag, are added by
    // nodeRecord().
    void describe(eng::NodeRecordWriter& out) const override
    {
        out.writeInt("count", -3);
        // Has no end in decimals, so it shows the rounding: 0.667. The whole number in the next
        // line shows that a float stays a real, written as 5.0.
        out.writeFloat("share", 2.0 / 3);
        out.writeFloat("whole", 5);
        out.writeBool("on", true);
        // The quotes inside the text check that it is escaped in the line and comes back
        // unchanged.
        out.writeString("name", "a \"b\"");
    }
};

TEST_F(NodeRecordTest, EachKindOfWriteKeepsItsJsonType)
{
    Json::Value keys = nodeOwnKeys(eng::makeRef<EveryKindNode>());
    EXPECT_EQ(keys["count"].type(), Json::intValue);
    EXPECT_EQ(keys["count"].asInt(), -3);
    EXPECT_EQ(keys["share"].type(), Json::realValue);
    EXPECT_EQ(keys["share"].asDouble(), 0.667);
    EXPECT_EQ(keys["whole"].type(), Json::realValue);
    EXPECT_EQ(keys["on"].type(), Json::booleanValue);
    EXPECT_EQ(keys["name"].asString(), "a \"b\"");
    // Exactly the five keys written by describe(), so none of the common keys has slipped in.
    EXPECT_EQ(keys.size(), 5u);
    // A plain node has no keys of its own, and a null node is answered in the same way, with an
    // empty value.
    EXPECT_TRUE(nodeOwnKeys(eng::Node::create().get()).empty());
    EXPECT_TRUE(nodeOwnKeys(nullptr).empty());
}

// The dump's text is what scripts compare against: these lines are the ones the driver wrote
// before node records went through a record writer.
TEST_F(NodeRecordTest, RecordLinesStayByteForByte)
{
    // The keys of a record come out in alphabetical order, so the node's own keys stand among the
    // common ones: count follows color, and whole comes just before z. A new key moves the text
    // after it and breaks these lines.
    auto custom = eng::makeRef<EveryKindNode>();
    custom->setTag(4);
    EXPECT_EQ(
        EventStream::toLine(nodeRecord(custom)),
        R"({"actions":0,"anchor":[0.0,0.0],"box":[0.0,0.0,0.0,0.0],"children":[],"color":[255,255,255],)"
        R"("count":-3,"name":"a \"b\"","on":true,"opacity":255,"pos":[0.0,0.0],"rot":0.0,"scale":[1.0,1.0],)"
        R"("share":0.667,"size":[0.0,0.0],"tag":4,"type":"EveryKind","user":0,"visible":true,"whole":5.0,"z":0})");

    // The bar takes the picture's size, 56 x 84, and is centred on (0, 0), so its box starts at
    // (-28, -42).
    auto bar = eng::ProgressTimer::create(eng::Sprite::create("card/card_1_1.png"));
    ASSERT_NE(bar, nullptr);
    bar->setPercentage(200.0f / 3);
    // The second sprite has no picture. It is recorded all the same, with an empty file name, size
    // zero and visible false.
    auto item = eng::MenuItem::create(eng::Sprite::create("card/card_0_0.png"), eng::Sprite::create(), nullptr);
    ASSERT_NE(item, nullptr);
    item->setEnabled(false);
    // Counted from the bar's lower left corner: the item's centre is at (-28 + 10, -42 + 20) =
    // (-18, -22). Half the picture less gives the box corner (-46, -64).
    item->setPosition(10, 20);
    bar->addChild(item);
    EXPECT_EQ(EventStream::toLine(nodeRecord(bar)),
              R"({"actions":0,"anchor":[0.5,0.5],"box":[-28.0,-42.0,56.0,84.0],"children":[{"actions":0,"anchor":[0.5,)"
              R"(0.5],"box":[-46.0,-64.0,56.0,84.0],"children":[{"actions":0,"anchor":[0.0,0.0],"box":[-46.0,-64.0,)"
              R"(56.0,84.0],"children":[],"color":[255,255,255],"file":"card/card_0_0.png","opacity":255,"pos":[0.0,)"
              R"(0.0],"rot":0.0,"scale":[1.0,1.0],"size":[56.0,84.0],"tag":-1,"type":"Sprite","user":0,"visible":true,)"
              R"("z":0},{"actions":0,"anchor":[0.0,0.0],"box":[-46.0,-64.0,0.0,0.0],"children":[],"color":[255,255,)"
              R"(255],"file":"","opacity":255,"pos":[0.0,0.0],"rot":0.0,"scale":[1.0,1.0],"size":[0.0,0.0],"tag":-1,)"
              R"("type":"Sprite","user":0,"visible":false,"z":0}],"color":[255,255,255],"enabled":false,)"
              R"("file":"card/card_0_0.png","opacity":255,"pos":[10.0,20.0],"rot":0.0,"scale":[1.0,1.0],)"
              R"("selected":false,"size":[56.0,84.0],"tag":-1,"type":"MenuItem","user":0,"visible":true,"z":0}],)"
              R"("color":[255,255,255],"opacity":255,"percent":66.667,"pos":[0.0,0.0],"rot":0.0,"scale":[1.0,1.0],)"
              R"("size":[56.0,84.0],"tag":-1,"type":"ProgressTimer","user":0,"visible":true,"z":0})");
}

TEST_F(NodeRecordTest, RoundingToThousandths)
{
    // The sum is 0.30000000000000004 as a double. Rounding has to give the very double that 0.3
    // is, since the comparison is exact.
    EXPECT_EQ(roundForRecord(0.1 + 0.2), 0.3);
    EXPECT_EQ(roundForRecord(1.0 / 3), 0.333);
    EXPECT_EQ(roundForRecord(-0.0001), 0.0);
    // Minus zero equals zero, so the line above cannot tell them apart; only the sign bit shows
    // it. Without this a record could say -0.0 where another run says 0.0.
    EXPECT_FALSE(std::signbit(roundForRecord(-0.0001)));
    // Half a thousandth goes up.
    EXPECT_EQ(roundForRecord(2.0005), 2.001);
}

TEST_F(NodeRecordTest, EventLinesCarryEvTimeAndFrameOnOneLine)
{
    vtest::TempFolder folder("platform");
    const std::string path = folder.file("events.jsonl");
    {
        // The stream is gone at the end of this block, before the file is read, so nothing it
        // might still hold is missed.
        EventStream events;
        ASSERT_TRUE(events.open(path));
        // No scene, no line: the first line in the file is the one for the real scene below.
        events.scene(nullptr);
        auto scene = eng::Scene::create();
        // The line break in the text has to be written as an escape. A raw one would split the
        // dump in two and upset the count of lines.
        auto label = eng::Label::createWithSystemFont("x\ny", "Helvetica", 20);
        scene->addChild(label);
        events.scene(scene);
        events.error("bad \"line\"");
        events.dump(scene);
        events.end();
    }
    std::ifstream in(path);
    std::vector<Json::Value> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(parseLine(line));
    // The five are two from scene(), one for the scene and one for its label, then one each from
    // error(), dump() and end().
    ASSERT_EQ(lines.size(), 5u);
    for (const Json::Value& v : lines) {
        EXPECT_TRUE(v.isMember("ev"));
        EXPECT_TRUE(v["t"].isNumeric());
        EXPECT_TRUE(v["frame"].isIntegral());
    }
    EXPECT_EQ(lines[0]["ev"].asString(), "scene");
    EXPECT_EQ(lines[0]["type"].asString(), "Scene");
    EXPECT_EQ(lines[1]["type"].asString(), "Label");
    EXPECT_EQ(lines[2]["msg"].asString(), "bad \"line\"");
    EXPECT_EQ(lines[3]["root"]["children"][0]["text"].asString(), "x\ny");
    EXPECT_EQ(lines[4]["ev"].asString(), "end");
}

TEST(Utf8, InvalidSequencesBecomeReplacementCharacters)
{
    // U+FFFD, the replacement character, in UTF-8.
    const std::string r = "\xEF\xBF\xBD";
    // One replacement stands for each rejected byte, not for each broken sequence: the surrogate's
    // three bytes give three and the four bytes above U+10FFFF give four. A good character after a
    // bad byte is kept, as the bracket after C3 is.
    const std::pair<std::string, std::string> cases[] = {
        {"plain ascii", "plain ascii"},
        {"\xEA\xB0\x80 ok", "\xEA\xB0\x80 ok"},   // Korean syllable kept
        {"\xF0\x9F\x82\xA1", "\xF0\x9F\x82\xA1"}, // a playing card, 4 bytes
        {"\xff\xfe", r + r},                      // bytes that never start a sequence
        {"a\xC3", "a" + r},                       // cut short at the end
        {"\xC3(", r + "("},                       // bad continuation byte
        {"\xC0\xAF", r + r},                      // overlong '/'
        {"\xED\xA0\x80", r + r + r},              // a surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},      // above U+10FFFF
    };
    for (const auto& [in, want] : cases)
        EXPECT_EQ(toValidUtf8(in), want);
}

TEST_F(NodeRecordTest, AnUnopenedStreamWritesNothingAndAnUnwritableFileFails)
{
    EventStream events;
    events.end(); // no stream: nothing happens
    EXPECT_FALSE(events.isOpen());
    // The folder is missing, and open() has to say so by its result and not create it.
    EXPECT_FALSE(events.open("/nonexistent-dir/x/events.jsonl"));
}

} // namespace
