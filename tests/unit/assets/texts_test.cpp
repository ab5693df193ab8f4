// The two property-list assets: the Korean agreement texts and the star-burst particle
// description, read with pugixml and with the engine's own property-list reader.
#include "AssetFiles.h"

#include "engine/services/Value.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <map>
#include <set>
#include <string>

using namespace assets_test;

namespace {

// key -> (element name, text) of a flat plist dictionary
std::map<std::string, std::pair<std::string, std::string>> readDict(const std::string& rel, bool* ok)
{
    // Both failure paths below hand back this map while it is still empty, so a caller must test
    // *ok before reading it.
    std::map<std::string, std::pair<std::string, std::string>> out;
    pugi::xml_document doc;
    std::string xml = readFile(rel);
    *ok = doc.load_buffer(xml.data(), xml.size());
    if (!*ok)
        return out;
    // In pugixml, child() on a missing element gives a null node, so a wrong root or a missing
    // dict ends up as a false *ok without a check at each level.
    pugi::xml_node dict = doc.child("plist").child("dict");
    *ok = bool(dict);
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        // The value is whatever node follows the key, whatever its name, and the element name is
        // kept so callers can check the type. A repeated key overwrites the earlier entry.
        pugi::xml_node value = key.next_sibling();
        out[key.text().get()] = {value.name(), value.text().get()};
    }
    return out;
}

bool hasHangul(const std::string& utf8)
{
    // Hangul syllables U+AC00..U+D7A3 are three bytes starting 0xEA..0xED
    for (size_t i = 0; i + 2 < utf8.size(); ++i) {
        // Plain char may be signed, and 0xEA would then compare as a negative number. The addition
        // in the loop condition also keeps texts shorter than three bytes from wrapping the
        // unsigned size.
        unsigned char b = utf8[i];
        if (b >= 0xEA && b <= 0xED)
            return true;
    }
    return false;
}

} // namespace

TEST(AssetTexts, AgreementHasSeventeenKoreanParagraphs)
{
    bool ok = false;
    auto dict = readDict("intro/agree_k.xml", &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(readFile("intro/agree_k.xml").find("<!DOCTYPE plist"), 39u) << "standard plist header";
    std::set<std::string> expected;
    // Comparing whole sets reports a missing paragraph and an unexpected one alike; indices 0 to
    // 16 make seventeen names.
    for (int i = 0; i <= 16; ++i)
        expected.insert("agree_cotent_" + std::to_string(i));
    std::set<std::string> keys;
    for (const auto& [k, v] : dict)
        keys.insert(k);
    EXPECT_EQ(keys, expected);
    for (const auto& [k, v] : dict) {
        SCOPED_TRACE(k);
        EXPECT_EQ(v.first, "string");
        // The size is in bytes: at three bytes a syllable, 21 bytes is only seven Hangul
        // syllables.
        EXPECT_GT(v.second.size(), 20u);
        EXPECT_TRUE(hasHangul(v.second));
    }
}

TEST(AssetTexts, EngineReadsTheAgreementDictionary)
{
    eng::ValueMap map;
    ASSERT_TRUE(eng::plist::parse(readFile("intro/agree_k.xml"), &map));
    // With exactly 17 entries and 17 distinct names found below, no other key can be present.
    ASSERT_EQ(map.size(), 17u);
    for (int i = 0; i <= 16; ++i) {
        auto it = map.find("agree_cotent_" + std::to_string(i));
        ASSERT_NE(it, map.end()) << i;
        EXPECT_FALSE(it->second.asString().empty());
    }
}

TEST(AssetTexts, StardustIsAShortGoldenAdditiveBurst)
{
    bool ok = false;
    auto d = readDict("effect/stardust.plist", &ok);
    ASSERT_TRUE(ok);
    // A gtest ASSERT cannot be used in a lambda that returns a double, so a missing key records a
    // failure and yields -1e9. That value also fails the lower-bound checks below, while the test
    // goes on to report other keys.
    auto num = [&](const std::string& key) {
        auto it = d.find(key);
        EXPECT_NE(it, d.end()) << key;
        if (it == d.end())
            return -1e9;
        EXPECT_TRUE(it->second.first == "real" || it->second.first == "integer") << key;
        return std::stod(it->second.second);
    };
    ASSERT_TRUE(d.count("textureFileName"));
    const std::string texture = d["textureFileName"].second;
    EXPECT_TRUE(loadRGBA(texture)) << texture << " must be a picture of the pack";

    EXPECT_GT(num("duration"), 0.0);
    EXPECT_LE(num("duration"), 0.5) << "a burst, not a stream";
    EXPECT_GT(num("maxParticles"), 10);
    // With the duration of 0.15 s that the last test expects, the rate has to be above about 67
    // particles a second.
    EXPECT_GT(num("emissionRate") * num("duration"), 10) << "emits a visible number of particles";
    EXPECT_GT(num("particleLifespan"), 0.1);
    EXPECT_LT(num("particleLifespan") + num("particleLifespanVariance"), 1.5);
    EXPECT_GT(num("speed"), 0);
    // These calls are made for the checks inside num: the key must exist and be numeric, while its
    // value is left open.
    for (const char* key : {"particleLifespanVariance", "speedVariance", "angle", "angleVariance", "gravityx",
                            "gravityy", "startParticleSize", "startParticleSizeVariance", "finishParticleSize",
                            "sourcePositionVariancex", "sourcePositionVariancey"})
        num(key);
    for (const char* phase : {"startColor", "finishColor"})
        for (const char* ch : {"Red", "Green", "Blue", "Alpha"}) {
            double v = num(std::string(phase) + ch);
            EXPECT_GE(v, 0.0);
            EXPECT_LE(v, 1.0);
            // The word Variance goes before the channel, as in startColorVarianceRed beside
            // startColorRed.
            double var = num(std::string(phase) + "Variance" + ch);
            EXPECT_GE(var, 0.0);
            EXPECT_LE(var, 1.0);
        }
    // golden: strong red and green, little blue, fully visible at the start, gone at the end
    EXPECT_GT(num("startColorRed"), 0.8);
    EXPECT_GT(num("startColorGreen"), 0.6);
    EXPECT_LT(num("startColorBlue"), 0.5);
    EXPECT_GT(num("startColorAlpha"), 0.8);
    EXPECT_EQ(num("finishColorAlpha"), 0.0);
    EXPECT_EQ(num("blendAdditive"), 1);
}

TEST(AssetTexts, EngineReadsTheParticleDescriptionAsNumbers)
{
    eng::ValueMap map;
    ASSERT_TRUE(eng::plist::parse(readFile("effect/stardust.plist"), &map));
    ASSERT_TRUE(map.count("textureFileName"));
    EXPECT_EQ(map["textureFileName"].asString(), "effect/stardust.png");
    for (const char* key : {"maxParticles", "duration", "emissionRate", "particleLifespan", "speed",
                            "startParticleSize", "finishParticleSize", "startColorRed", "blendAdditive"}) {
        ASSERT_TRUE(map.count(key)) << key;
        // Either numeric type will do, but a number left as a string fails here.
        auto type = map[key].getType();
        EXPECT_TRUE(type == eng::Value::Type::Integer || type == eng::Value::Type::Float) << key;
    }
    EXPECT_EQ(map["maxParticles"].asInt(), 60);
    // The tolerance is tighter than float precision: 0.15f is off by about 6e-9, so a value that
    // had passed through a float would fail.
    EXPECT_NEAR(map["duration"].asDouble(), 0.15, 1e-9);
}
