/*
 * Builds a one-screen demo and the application that shows it. At launch the application prepares
 * the director and runs the scene that holds the layer; the layer's init creates the parts and
 * leaves out a picture, label or button that comes back null. A tap on the button runs onButton,
 * which counts it and rewrites the label. Going to the background stops animation and music, and
 * coming back starts both again.
 */
#include "host/DemoScene.h"

#include "engine/core/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Events.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Audio.h"

using namespace eng;

RefPtr<DemoLayer> DemoLayer::create() { return makeRef<DemoLayer>(); }

RefPtr<Scene> DemoLayer::scene()
{
    RefPtr<Scene> s = Scene::create();
    if (!s)
        return nullptr;
    // Without a layer the scene is still returned, just empty; only a null scene makes the launch
    // fail.
    if (RefPtr<DemoLayer> layer = create())
        s->addChild(layer);
    return s;
}

bool DemoLayer::init()
{
    if (!Layer::init())
        return false;
    Size win = Director::getInstance()->getWinSize();

    if (RefPtr<LayerColor> bg = LayerColor::create(Color4B(20, 90, 50, 255), win.width, win.height))
        addChild(bg, -1);

    RefPtr<Sprite> sprite = Sprite::create(kSpriteFile);
    if (sprite) {
        sprite->setPosition(kSpriteX, kSpriteY);
        addChild(sprite, 0, kSpriteTag);
        // A plain pointer that keeps nothing alive. It stays null when the picture could not be
        // made, so users of sprite() must check it.
        sprite_ = sprite;
    }

    // A card sliding back and forth, so frames have running actions to step.
    if (RefPtr<Sprite> mover = Sprite::create(kButtonFile)) {
        mover->setPosition(60, 150);
        mover->setScale(0.5f);
        // The two moves cancel out, so the card goes from x 60 to 420 and back in two seconds.
        // Unequal moves would make it drift further with each round.
        auto there = MoveBy::create(1.0f, Vec2(360, 0));
        auto back = MoveBy::create(1.0f, Vec2(-360, 0));
        mover->runAction(RepeatForever::create(Sequence::create({there, back})));
        addChild(mover, 0, kMoverTag);
    }

    RefPtr<Label> label = Label::createWithSystemFont(kStartText, "Helvetica", 32);
    if (label) {
        label->setPosition(kLabelX, kLabelY);
        addChild(label, 1, kLabelTag);
        label_ = label;
    }

    RefPtr<MenuItem> button =
        MenuItem::createWithFiles(kButtonFile, "", "", [this](MenuItem* item) { onButton(item); });
    if (button) {
        button->setPosition(kButtonX, kButtonY);
        button->setTag(kButtonTag);
        button_ = button;
        if (RefPtr<Menu> menu = Menu::create({button.get()})) {
            // With the menu at the origin, the button's own position is also its place in the
            // layer.
            menu->setPosition(0, 0);
            addChild(menu, 2);
        }
    }

    RefPtr<KeyListener> keys = KeyListener::create();
    if (keys) {
        keys->onKeyRelease = [](KeyCode code, Event*) {
            if (code == KeyCode::Back)
                Director::getInstance()->end();
        };
        backKey_ = Director::getInstance()->getInputDispatcher()->addScopedNodeListener(keys, this);
    }
    return true;
}

void DemoLayer::onButton(MenuItem* item)
{
    ++taps_;
    item->setUserData(taps_);
    Audio::getInstance()->playEffect("sound/02.ogg");
    // The first tap shows "tapped", the third "tapped 3".
    if (label_)
        label_->setString(taps_ == 1 ? kTappedText : std::string(kTappedText) + " " + std::to_string(taps_));
}

bool DemoApp::applicationDidFinishLaunching()
{
    auto* director = Director::getInstance();
    // A view that exists already is kept, along with its size.
    if (!director->hasView())
        director->createView("Varnel", director->getFrameSize());
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60);
    director->setDesignSize(480, 800, DesignPolicy::Stretch);
    RefPtr<Scene> first = DemoLayer::scene();
    if (!first)
        return false;
    director->runWithScene(first);
    return true;
}

void DemoApp::applicationDidEnterBackground()
{
    Director::getInstance()->stopAnimation();
    Audio::getInstance()->pauseBackgroundMusic();
}

void DemoApp::applicationWillEnterForeground()
{
    Director::getInstance()->startAnimation();
    Audio::getInstance()->resumeBackgroundMusic();
}

void DemoApp::applicationScreenSizeChanged(int width, int height)
{
    auto* director = Director::getInstance();
    if (width < 1 || height < 1 || !director->hasView())
        return;
    if (director->getFrameSize() == Size(float(width), float(height)))
        return;
    director->setFrameSize(Size(float(width), float(height)));
    DesignPolicy policy = director->getDesignPolicy();
    // Set again after the frame size, with the policy now in use, so a policy chosen while running
    // survives a resize; only None falls back to Stretch.
    director->setDesignSize(480, 800, policy == DesignPolicy::None ? DesignPolicy::Stretch : policy);
}
