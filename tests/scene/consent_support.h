#pragma once
// What the consent tests share: the settings as stored on disk, a restart of the consent
// manager, and a stand-in intro so that a test sees the change to the intro itself.
#include <string>

#include "app/GameApp.h"
#include "app/ScreenTable.h"
#include "consent/GdprManager.h"
#include "engine/core/Scene.h"
#include "engine/services/Settings.h"
#include "engine/services/Value.h"
#include "fixture/SceneFixture.h"
#include "widgets/Screens.h"

namespace consent_test {

// The first child of the stand-in intro's scene.
class IntroProbe : public eng::Layer {
public:
    const char* typeName() const override { return "IntroProbe"; }
};

inline eng::RefPtr<eng::Scene> introProbeScene(int)
{
    auto scene = eng::Scene::create();
    scene->addChild(eng::makeRef<IntroProbe>().get());
    return scene;
}

class ConsentTest : public vtest::SceneTest {
protected:
    void SetUp() override
    {
        vtest::SceneTest::SetUp();
        screens::setFactory(Screen::Intro, introProbeScene);
    }
    void TearDown() override
    {
        screens::setFactory(Screen::Intro, nullptr);
        registerScreens(); // the build's own intro, when it has one
        vtest::SceneTest::TearDown();
    }

    // "settings.plist" as it is on disk now (empty when there is none).
    eng::ValueMap storedSettings() const
    {
        eng::ValueMap values;
        eng::plist::readFile(writablePath() + "settings.plist", &values);
        return values;
    }
    // A stored bool: 1 or 0, -1 when the key is not on disk.
    int storedFlag(const std::string& key) const
    {
        eng::ValueMap values = storedSettings();
        auto it = values.find(key);
        return it == values.end() ? -1 : (it->second.asBool() ? 1 : 0);
    }
    // The manager as the next start makes it: the store read again from disk.
    GdprManager* restartConsent()
    {
        GdprManager::purgeGdprManager();
        eng::Settings::getInstance()->reload();
        eng::Settings::getInstance()->loadDefaults(GameApp::kDefaultSettings);
        return GdprManager::getInstance();
    }
    const char* runningType() const
    {
        eng::Node* s = screen();
        return s ? s->typeName() : "none";
    }
};

} // namespace consent_test
