#pragma once
// Shared fixture for the engine-core tests: a clean director per test, helpers to run
// a scene and advance frames, and a node that reports its life.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace coretest {

constexpr float kDt = 1.0f / 60;

// Records onEnter/onExit and flags its destruction; Base is eng::Node or eng::Scene.
template <class Base>
class Probe : public Base {
public:
    static eng::RefPtr<Probe> make(std::vector<std::string>* log, const std::string& name, bool* destroyed = nullptr)
    {
        auto n = eng::makeRef<Probe>();
        n->log_ = log;
        n->name_ = name;
        n->destroyed_ = destroyed;
        return n;
    }
    ~Probe() override
    {
        if (destroyed_)
            *destroyed_ = true;
    }
    void onEnter() override
    {
        Base::onEnter();
        if (log_)
            log_->push_back(name_ + ".enter");
    }
    void onExit() override
    {
        Base::onExit();
        if (log_)
            log_->push_back(name_ + ".exit");
    }

private:
    std::vector<std::string>* log_ = nullptr;
    std::string name_;
    bool* destroyed_ = nullptr;
};

using ProbeNode = Probe<eng::Node>;
using ProbeScene = Probe<eng::Scene>;

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Director::reset(); }
    void TearDown() override { eng::Director::reset(); }

    // Probes log here: it outlives the scene that TearDown exits.
    std::vector<std::string> log;

    eng::Director* director() { return eng::Director::getInstance(); }
    // Runs a fresh scene; it is running after the one frame this takes.
    eng::RefPtr<eng::Scene> runScene()
    {
        auto s = eng::Scene::create();
        director()->runWithScene(s);
        director()->stepFrame(kDt);
        return s;
    }
    // A fresh node under the one running scene (run on first use; kept in scene_).
    eng::RefPtr<eng::Node> runningNode()
    {
        if (!scene_)
            scene_ = runScene();
        auto n = eng::Node::create();
        scene_->addChild(n);
        return n;
    }
    void step(int frames = 1, float dt = kDt)
    {
        for (int i = 0; i < frames; ++i)
            director()->stepFrame(dt);
    }
    // Frames stepped until pred() holds (1-based), or -1 after `limit` frames.
    template <class Pred>
    int framesUntil(Pred pred, int limit = 10000, float dt = kDt)
    {
        for (int i = 1; i <= limit; ++i) {
            director()->stepFrame(dt);
            if (pred())
                return i;
        }
        return -1;
    }
    void touch(eng::TouchPhase phase, float x, float y)
    {
        eng::InputEvent e;
        e.kind = eng::InputEvent::Kind::Touch;
        e.phase = phase;
        e.location = {x, y};
        director()->queueInput(e);
    }
    void key(eng::KeyCode code, bool pressed)
    {
        eng::InputEvent e;
        e.kind = eng::InputEvent::Kind::Key;
        e.key = code;
        e.pressed = pressed;
        director()->queueInput(e);
    }

    eng::RefPtr<eng::Scene> scene_;
};

} // namespace coretest
