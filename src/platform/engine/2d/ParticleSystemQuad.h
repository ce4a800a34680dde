#pragma once

#include <random>
#include <vector>

#include "platform/engine/2d/BlendFunc.h"
#include "platform/engine/scene/Node.h"

namespace engine {

class Texture2D;

// A particle effect of textured quads in gravity mode. While active and running it emits
// `emissionRate` particles a second (never more alive than the total), each with a life, a
// speed along an angle, radial and tangential accelerations, a size and a colour that move
// from their start to their end values over the life. Every value is given as a mean and a
// variance: each particle draws uniformly in mean ± variance. After `duration` seconds of
// emitting (DURATION_INFINITY: never) it stops; once the last particle has expired it removes
// itself from its parent when auto-removal is on. Particles stay where they were emitted when
// the emitter moves afterwards: each keeps the world point it came from.
class ParticleSystemQuad : public Node {
public:
    enum class EmitterMode { GRAVITY };
    static constexpr float DURATION_INFINITY = -1;
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1;

    struct Particle {
        Vec2 origin;     // world point of the emitter when the particle was emitted
        Vec2 position;   // from the origin
        Vec2 direction;  // speed vector
        float radialAccel = 0;
        float tangentialAccel = 0;
        Color4F color;
        Color4F deltaColor;  // per second
        float size = 0;
        float deltaSize = 0;  // per second
        float timeToLive = 0;
        Vec2 worldPosition() const { return origin + position; }
    };

    static ParticleSystemQuad* create();
    // A new effect able to hold that many particles at once; null for a total of 0.
    static ParticleSystemQuad* createWithTotalParticles(int total);

    ParticleSystemQuad();
    ~ParticleSystemQuad() override;
    bool initWithTotalParticles(int total);

    // ---- settings
    void setEmitterMode(EmitterMode mode) { mode_ = mode; }
    EmitterMode getEmitterMode() const { return mode_; }
    void setTotalParticles(int total);
    int getTotalParticles() const { return total_; }
    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    float getEmissionRate() const { return emissionRate_; }
    void setGravity(const Vec2& gravity) { gravity_ = gravity; }
    const Vec2& getGravity() const { return gravity_; }
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeed() const { return speed_; }
    void setSpeedVar(float variance) { speedVar_ = variance; }
    float getSpeedVar() const { return speedVar_; }
    void setRadialAccel(float accel) { radialAccel_ = accel; }
    float getRadialAccel() const { return radialAccel_; }
    void setRadialAccelVar(float variance) { radialAccelVar_ = variance; }
    float getRadialAccelVar() const { return radialAccelVar_; }
    void setTangentialAccel(float accel) { tangentialAccel_ = accel; }
    float getTangentialAccel() const { return tangentialAccel_; }
    void setTangentialAccelVar(float variance) { tangentialAccelVar_ = variance; }
    float getTangentialAccelVar() const { return tangentialAccelVar_; }
    // Degrees, counter-clockwise from the x axis.
    void setAngle(float degrees) { angle_ = degrees; }
    float getAngle() const { return angle_; }
    void setAngleVar(float degrees) { angleVar_ = degrees; }
    float getAngleVar() const { return angleVar_; }
    void setPosVar(const Vec2& variance) { posVar_ = variance; }
    const Vec2& getPosVar() const { return posVar_; }
    void setLife(float seconds) { life_ = seconds; }
    float getLife() const { return life_; }
    void setLifeVar(float seconds) { lifeVar_ = seconds; }
    float getLifeVar() const { return lifeVar_; }
    void setStartSize(float size) { startSize_ = size; }
    float getStartSize() const { return startSize_; }
    void setStartSizeVar(float variance) { startSizeVar_ = variance; }
    float getStartSizeVar() const { return startSizeVar_; }
    // START_SIZE_EQUAL_TO_END_SIZE keeps each particle at its start size.
    void setEndSize(float size) { endSize_ = size; }
    float getEndSize() const { return endSize_; }
    void setEndSizeVar(float variance) { endSizeVar_ = variance; }
    float getEndSizeVar() const { return endSizeVar_; }
    void setStartColor(const Color4F& color) { startColor_ = color; }
    const Color4F& getStartColor() const { return startColor_; }
    void setStartColorVar(const Color4F& variance) { startColorVar_ = variance; }
    const Color4F& getStartColorVar() const { return startColorVar_; }
    void setEndColor(const Color4F& color) { endColor_ = color; }
    const Color4F& getEndColor() const { return endColor_; }
    void setEndColorVar(const Color4F& variance) { endColorVar_ = variance; }
    const Color4F& getEndColorVar() const { return endColorVar_; }
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    // Additive: source alpha / one.
    void setBlendAdditive(bool additive);
    bool isBlendAdditive() const { return blend_ == BlendFunc::ADDITIVE; }
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemove_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }

    // ---- state
    bool isActive() const { return active_; }
    // Stops emitting; the particles alive live out their lives.
    void stopSystem();
    // Emits again from the start, with no particle alive.
    void resetSystem();
    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& getParticles() const { return particles_; }
    // Seconds spent emitting since the start.
    float getElapsed() const { return elapsed_; }

    // One step of the effect; the node calls it every frame while it is running.
    void update(float dt) override;

    std::string describe() const override;

private:
    void addParticle();
    float spread();  // uniform in [-1, 1]

    EmitterMode mode_ = EmitterMode::GRAVITY;
    int total_ = 0;
    float duration_ = DURATION_INFINITY;
    float emissionRate_ = 0;
    Vec2 gravity_;
    float speed_ = 0, speedVar_ = 0;
    float radialAccel_ = 0, radialAccelVar_ = 0;
    float tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    float angle_ = 0, angleVar_ = 0;
    Vec2 posVar_;
    float life_ = 0, lifeVar_ = 0;
    float startSize_ = 0, startSizeVar_ = 0;
    float endSize_ = 0, endSizeVar_ = 0;
    Color4F startColor_, startColorVar_{0, 0, 0, 0};
    Color4F endColor_, endColorVar_{0, 0, 0, 0};
    Texture2D* texture_ = nullptr;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    bool autoRemove_ = false;

    bool active_ = true;
    float elapsed_ = 0;
    float emitCounter_ = 0;
    std::vector<Particle> particles_;
    // The effect's own generator: particles never draw from the process's sequence, which the
    // game's own draws depend on.
    std::minstd_rand random_{20140};
};

}  // namespace engine
