#pragma once
// Shared bits of the node tests: pictures written on the fly, a running scene, log capture.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "platform/sdl/render/ImageDecoder.h"
#include "support/TempFolder.h"

namespace nodes_test {

// One folder for the whole test program, removed when it exits; ends with '/'.
inline std::string tempDir()
{
    static const vtest::TempFolder dir("nodes");
    return dir.made() ? dir.path() + "/" : std::string();
}

// Writes a w x h PNG whose pixel (x, y) (top-left origin) is colour(x, y); returns its full path.
inline std::string writePng(const std::string& name, int w, int h, const std::function<SDL_Color(int, int)>& colour)
{
    sdl::ensurePictureLibrary();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<std::uint8_t*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            SDL_Color c = colour(x, y);
            std::uint8_t* p = px + y * s->pitch + x * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    const std::string path = tempDir() + name;
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

inline std::string writeSolidPng(const std::string& name, int w, int h, SDL_Color c)
{
    return writePng(name, w, h, [c](int, int) { return c; });
}

// Collects warning and error lines while alive.
class LogCapture {
public:
    LogCapture()
    {
        eng::setLogSink([this](eng::LogLevel level, const std::string& tag, const std::string& msg) {
            if (level >= eng::LogLevel::Warn)
                lines.push_back(tag + ": " + msg);
        });
    }
    ~LogCapture() { eng::setLogSink(nullptr); }
    std::size_t countContaining(const std::string& part) const
    {
        std::size_t n = 0;
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos)
                ++n;
        return n;
    }
    std::vector<std::string> lines;
};

// A running scene in a reset director.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Director::reset();
        scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        frame();
    }
    void TearDown() override { eng::Director::reset(); }

    void frame(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            eng::Director::getInstance()->stepFrame(1.0f / 60);
    }
    void touch(eng::TouchPhase phase, float x, float y)
    {
        eng::InputEvent e;
        e.kind = eng::InputEvent::Kind::Touch;
        e.phase = phase;
        e.location = eng::Vec2(x, y);
        eng::Director::getInstance()->queueInput(e);
        frame();
    }
    void down(float x, float y) { touch(eng::TouchPhase::Began, x, y); }
    void move(float x, float y) { touch(eng::TouchPhase::Moved, x, y); }
    void up(float x, float y) { touch(eng::TouchPhase::Ended, x, y); }
    void tap(float x, float y)
    {
        down(x, y);
        up(x, y);
    }
    // The mouse wheel over a point, dispatched in one frame.
    void wheel(float x, float y, float steps)
    {
        eng::InputEvent e;
        e.kind = eng::InputEvent::Kind::Wheel;
        e.location = eng::Vec2(x, y);
        e.wheelSteps = steps;
        eng::Director::getInstance()->queueInput(e);
        frame();
    }
    eng::DrawList draw()
    {
        eng::DrawList list;
        eng::Director::getInstance()->buildDrawList(list);
        return list;
    }

    eng::RefPtr<eng::Scene> scene;
};

// Axis-aligned bounds of a draw item's corners.
inline eng::Rect cornersBounds(const eng::DrawItem& item)
{
    float x0 = item.corners[0].x, x1 = x0, y0 = item.corners[0].y, y1 = y0;
    for (const auto& c : item.corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return eng::Rect(x0, y0, x1 - x0, y1 - y0);
}

} // namespace nodes_test
