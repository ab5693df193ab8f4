/*
 * Declares a node that keeps the settings read from its description apart from the list of live
 * particles, so a reset can clear the particles and emit again without reading the file.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/Texture.h"

namespace eng {

// Particles from a description file (the engine's own plist format, see engine/README.md).
class ParticleSystem : public Node {
public:
    static RefPtr<ParticleSystem> create(const std::string& plistFile);
    bool initWithFile(const std::string& plistFile);
    const char* typeName() const override { return "ParticleSystem"; }
    void update(float dt) override;
    void onEnter() override;
    void draw(DrawList& out, const Affine& world, std::uint8_t opacity, Color3B color) override;
    // The node detaches itself at the end of an update, so a caller that uses it afterwards must
    // hold its own reference.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    // Still emitting (the duration has not run out, or it is endless).
    bool isActive() const;
    // Emission over and every particle gone.
    bool isFinished() const { return !emitting_ && particles_.empty(); }
    // Particles already emitted live out their time; only new ones stop.
    void stopSystem() { emitting_ = false; }
    void resetSystem();
    std::size_t particleCount() const { return particles_.size(); }

protected:
    // Times are in seconds and spin in degrees per second; size0 and c0 apply at birth, size1 and
    // c1 at the end of life.
    struct Particle {
        Vec2 pos, vel;
        float life, age, size0, size1, rot, spin;
        Color4F c0, c1;
    };
    // Number defaults stand in for keys the description lacks.
    struct Config {
        std::string texture;
        int maxParticles = 50;
        float duration = 0.5f, emissionRate = 100;
        float life = 1, lifeVar = 0, speed = 100, speedVar = 0, angle = 90, angleVar = 360;
        float gravityX = 0, gravityY = 0, startSize = 16, startSizeVar = 0, endSize = 4, endSizeVar = 0;
        float spin = 0, spinVar = 0, posVarX = 0, posVarY = 0;
        Color4F startColor, startColorVar, endColor, endColorVar;
        bool additive = true;
    } config_;
    std::string file_;
    RefPtr<Texture> texture_;
    std::vector<Particle> particles_;
    float elapsed_ = 0, emitCarry_ = 0;
    bool autoRemove_ = false;
    bool emitting_ = true;
    float rotStart_ = 0, rotStartVar_ = 0;

private:
    void emitOne();
};

} // namespace eng
