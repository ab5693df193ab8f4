/*
 * Loads a particle description from a plist, then emits, moves and draws the particles it
 * describes. Loading fills one set of settings, which emitOne samples at random for each new
 * particle; from then on a particle carries its own values. Each update emits first, then ages and
 * moves all particles and drops the dead, while draw only derives size and colour from a
 * particle's age. Updates are scheduled in onEnter, so nothing is emitted before the node is on
 * stage.
 */
#include "engine/nodes/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FrameChange.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/DrawList.h"
#include "engine/services/Files.h"
#include "engine/services/Value.h"

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Uniform in [-1, 1] from the engine's generator.
float spread() { return float(randomInt(-10000, 10000)) / 10000.f; }

// A missing, null or non-finite entry yields the fallback, so one bad key does not spoil the rest
// of the description.
float number(const ValueMap& m, const char* key, float fallback)
{
    auto it = m.find(key);
    if (it == m.end() || it->second.isNull())
        return fallback;
    const double v = it->second.asDouble();
    return std::isfinite(v) ? float(v) : fallback;
}

// Channels are looked up one by one under keys such as startColorRed, so a description may give
// some of them and keep the fallback for the others.
Color4F colour(const ValueMap& m, const std::string& prefix, Color4F fallback)
{
    return Color4F(number(m, (prefix + "Red").c_str(), fallback.r), number(m, (prefix + "Green").c_str(), fallback.g),
                   number(m, (prefix + "Blue").c_str(), fallback.b), number(m, (prefix + "Alpha").c_str(), fallback.a));
}

float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// Each channel draws its own random number, so the hue can shift as well as the brightness. A base
// of 0.9 with a variance of 0.2 ranges from 0.7 to 1.1, and the part above 1 is cut to 1.
Color4F varied(Color4F base, Color4F var)
{
    return Color4F(clamp01(base.r + var.r * spread()), clamp01(base.g + var.g * spread()),
                   clamp01(base.b + var.b * spread()), clamp01(base.a + var.a * spread()));
}

// Keeps the trailing slash so that a file name can be appended directly: "fx/fire.plist" gives
// "fx/", and a path without a slash gives an empty string.
std::string directoryOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

RefPtr<ParticleSystem> ParticleSystem::create(const std::string& plistFile)
{
    return adoptInit(new (std::nothrow) ParticleSystem(), &ParticleSystem::initWithFile, plistFile);
}

bool ParticleSystem::initWithFile(const std::string& plistFile)
{
    if (!Node::init())
        return false;
    file_ = plistFile;
    ValueMap m;
    if (!plist::readFile(plistFile, &m)) {
        logWarn("particles", "cannot read particle description '%s'", plistFile.c_str());
        return false;
    }
    Config& c = config_;
    // A limit of 0 gives a system that draws nothing, since update emits only while the count is
    // below the limit.
    c.maxParticles = std::clamp(int(number(m, "maxParticles", float(c.maxParticles))), 0, 10000);
    c.emissionRate = std::max(0.f, number(m, "emissionRate", c.emissionRate));
    // The plain numbers: a missing or unreadable key keeps the field's default.
    static constexpr struct {
        const char* key;
        float Config::*field;
    } kNumbers[] = {
        {"duration", &Config::duration},
        {"particleLifespan", &Config::life},
        {"particleLifespanVariance", &Config::lifeVar},
        {"speed", &Config::speed},
        {"speedVariance", &Config::speedVar},
        {"angle", &Config::angle},
        {"angleVariance", &Config::angleVar},
        {"gravityx", &Config::gravityX},
        {"gravityy", &Config::gravityY},
        {"startParticleSize", &Config::startSize},
        {"startParticleSizeVariance", &Config::startSizeVar},
        {"finishParticleSize", &Config::endSize},
        {"finishParticleSizeVariance", &Config::endSizeVar},
        {"sourcePositionVariancex", &Config::posVarX},
        {"sourcePositionVariancey", &Config::posVarY},
    };
    for (const auto& n : kNumbers)
        c.*n.field = number(m, n.key, c.*n.field);
    // Without a rotationEnd the end angle equals the start angle, so particles turn only if
    // rotationEndVariance is set. A start of 30 and an end of 120 give a spin of 90 degrees per
    // life, which emitOne divides by the life in seconds.
    const float rotStart = number(m, "rotationStart", 0), rotStartVar = number(m, "rotationStartVariance", 0);
    const float rotEnd = number(m, "rotationEnd", rotStart), rotEndVar = number(m, "rotationEndVariance", 0);
    c.spin = rotEnd - rotStart; // degrees over a particle's life
    c.spinVar = rotEndVar;
    rotStart_ = rotStart;
    rotStartVar_ = rotStartVar;
    c.startColor = colour(m, "startColor", Color4F(1, 1, 1, 1));
    c.startColorVar = colour(m, "startColorVariance", Color4F(0, 0, 0, 0));
    c.endColor = colour(m, "finishColor", Color4F(1, 1, 1, 0));
    c.endColorVar = colour(m, "finishColorVariance", Color4F(0, 0, 0, 0));
    c.additive = number(m, "blendAdditive", 0) != 0;
    auto tex = m.find("textureFileName");
    if (tex != m.end())
        c.texture = tex->second.asString();
    if (!c.texture.empty()) {
        // An asset name, else a name next to the description.
        Files* files = Files::getInstance();
        std::string name = c.texture;
        if (files->fullPathForFilename(name).empty()) {
            const std::string beside = directoryOf(files->fullPathForFilename(plistFile)) + c.texture;
            // If neither place has the file, the name stays as the description wrote it and the
            // load is tried with that.
            if (!files->fullPathForFilename(beside).empty())
                name = beside;
        }
        texture_ = TextureCache::getInstance()->addImage(name); // null: particles draw as squares
    }
    setAnchorPoint(Vec2(0, 0));
    resetSystem();
    return true;
}

// Live particles vanish at once and emission starts over, even after stopSystem or when the
// duration had run out.
void ParticleSystem::resetSystem()
{
    particles_.clear();
    elapsed_ = 0;
    emitCarry_ = 0;
    emitting_ = true;
    FrameChange::mark();
}

bool ParticleSystem::isActive() const { return emitting_; }

void ParticleSystem::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::emitOne()
{
    const Config& c = config_;
    Particle p;
    p.pos = Vec2(c.posVarX * spread(), c.posVarY * spread());
    // Degrees counter-clockwise from the positive x axis, so 90 sends a particle straight up.
    const float angle = (c.angle + c.angleVar * spread()) * kPi / 180;
    const float speed = c.speed + c.speedVar * spread();
    p.vel = Vec2(std::cos(angle) * speed, std::sin(angle) * speed);
    // The floor keeps the life above zero, because the spin below and the age ratio in draw both
    // divide by it.
    p.life = std::max(0.01f, c.life + c.lifeVar * spread());
    p.age = 0;
    p.size0 = std::max(0.f, c.startSize + c.startSizeVar * spread());
    // A negative finish size means the particle keeps its start size, random part included, so
    // size0 has to be set first.
    p.size1 = c.endSize < 0 ? p.size0 : std::max(0.f, c.endSize + c.endSizeVar * spread());
    p.rot = rotStart_ + rotStartVar_ * spread();
    p.spin = (c.spin + c.spinVar * spread()) / p.life;
    p.c0 = varied(c.startColor, c.startColorVar);
    p.c1 = varied(c.endColor, c.endColorVar);
    particles_.push_back(p);
}

void ParticleSystem::update(float dt)
{
    if (dt < 0)
        dt = 0;
    if (emitting_ || !particles_.empty())
        FrameChange::mark(); // particles move every frame they live
    const Config& c = config_;
    if (emitting_) {
        elapsed_ += dt;
        // Fractions of a particle carry over between frames: at 100 per second and a dt of 0.016
        // the carry is 1.6, so one is emitted and 0.6 stays; the next frame reaches 2.2 and emits
        // two.
        emitCarry_ += c.emissionRate * dt;
        while (emitCarry_ >= 1 && int(particles_.size()) < c.maxParticles) {
            emitOne();
            emitCarry_ -= 1;
        }
        emitCarry_ = std::min(emitCarry_, 1.f); // a full system does not save up a burst
        // A negative duration never ends. The small tolerance keeps rounding in the summed frame
        // times from adding an extra frame of emission.
        if (c.duration >= 0 && elapsed_ + 1e-6f >= c.duration)
            emitting_ = false;
    }
    // The dead go and the living close up in place, so drawing stays in emission order.
    std::size_t kept = 0;
    // Particles emitted just above take part too, so they have aged and moved by one step before
    // they are first drawn.
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.life)
            continue;
        // Velocity changes before position, so gravity already counts in this frame's movement.
        p.vel += Vec2(c.gravityX, c.gravityY) * dt;
        p.pos += p.vel * dt;
        p.rot += p.spin * dt;
        if (kept != i)
            particles_[kept] = p;
        ++kept;
    }
    particles_.resize(kept);
    // Has to come after the resize, because isFinished checks whether the vector is empty.
    if (autoRemove_ && isFinished() && getParent())
        removeFromParent(); // last statement: this may be the last reference
}

void ParticleSystem::draw(DrawList& out, const Affine& world, std::uint8_t opacity, Color3B color)
{
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.life, 0.f, 1.f);
        const float size = p.size0 + (p.size1 - p.size0) * t;
        if (size <= 0)
            continue;
        auto mix = [t](float a, float b) { return a + (b - a) * t; };
        // The mixed colour is multiplied by the colour and opacity handed down to the node: a red
        // of 0.5 under a full 255 becomes 127.
        const Color4B tint(
            std::uint8_t(clamp01(mix(p.c0.r, p.c1.r)) * color.r), std::uint8_t(clamp01(mix(p.c0.g, p.c1.g)) * color.g),
            std::uint8_t(clamp01(mix(p.c0.b, p.c1.b)) * color.b), std::uint8_t(clamp01(mix(p.c0.a, p.c1.a)) * opacity));
        // Clockwise rotation about the particle's centre.
        const float r = p.rot * kPi / 180, cs = std::cos(r), sn = std::sin(r);
        const Affine local{cs, -sn, sn, cs, p.pos.x, p.pos.y};
        // Particle positions are in the node's space, so live particles move along with the node.
        const Affine m = world * local;
        // Centred on the origin, so the local transform turns the square about its middle before
        // moving it to the particle's position.
        const Rect square(-size / 2, -size / 2, size, size);
        if (texture_)
            out.addQuad(texture_.get(), Rect(0, 0, float(texture_->width()), float(texture_->height())), m, square,
                        tint);
        else
            out.addRect(m, square, tint);
    }
}

} // namespace eng
