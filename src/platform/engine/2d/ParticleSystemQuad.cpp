/*
 * Simulates a particle emitter step by step. initWithTotalParticles() sets the cap and schedules
 * update(), which first emits the particles that are due, then ages and moves the living ones, and
 * last takes a finished node out of its parent. addParticle() draws a particle's life, speed, size
 * and colours once, so later changes to those settings reach new particles only; gravity_ is read
 * again at each step. The order of particles_ changes as particles expire.
 */
#include "platform/engine/2d/ParticleSystemQuad.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/engine/2d/Texture2D.h"

namespace engine {

namespace {

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// The life must not be 0. An alpha going from 1 to 0 over 2 seconds gives -0.5 per second.
Color4F perSecond(const Color4F& from, const Color4F& to, float life) {
    return Color4F((to.r - from.r) / life, (to.g - from.g) / life, (to.b - from.b) / life, (to.a - from.a) / life);
}

}  // namespace

ParticleSystemQuad* ParticleSystemQuad::create() {
    return createWithTotalParticles(150);
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int total) {
    auto* system = new ParticleSystemQuad();
    if (!system->initWithTotalParticles(total)) {
        // Deleted directly, because it has not been handed to autorelease() yet.
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystemQuad::ParticleSystemQuad() = default;

ParticleSystemQuad::~ParticleSystemQuad() {
    if (texture_) texture_->release();
}

bool ParticleSystemQuad::initWithTotalParticles(int total) {
    if (total <= 0) return false;
    setTotalParticles(total);
    duration_ = DURATION_INFINITY;
    active_ = true;
    scheduleUpdate();
    return true;
}

void ParticleSystemQuad::setTotalParticles(int total) {
    total_ = std::max(0, total);
    // Room for the full total is reserved up front, so emitting does not reallocate. Lowering the
    // total cuts particles from the end of the vector, which are not necessarily the oldest.
    particles_.reserve(static_cast<std::size_t>(total_));
    if (static_cast<int>(particles_.size()) > total_) particles_.resize(static_cast<std::size_t>(total_));
}

void ParticleSystemQuad::setTexture(Texture2D* texture) {
    assignRetained(texture_, texture);
}

void ParticleSystemQuad::setBlendAdditive(bool additive) {
    blend_ = additive ? BlendFunc::ADDITIVE : BlendFunc::ALPHA_PREMULTIPLIED;
}

void ParticleSystemQuad::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

// The generator is not seeded again, so a restarted effect goes on with new draws instead of
// repeating its first run.
void ParticleSystemQuad::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

float ParticleSystemQuad::spread() {
    return std::uniform_real_distribution<float>(-1.0f, 1.0f)(random_);
}

// Every spread() call advances random_, so adding or dropping a draw here shifts the values of all
// later particles.
void ParticleSystemQuad::addParticle() {
    Particle p;
    p.timeToLive = std::max(0.0f, life_ + lifeVar_ * spread());
    p.origin = convertToWorldSpaceAR(Vec2::ZERO);
    p.position = Vec2(posVar_.x * spread(), posVar_.y * spread());

    Color4F start(
        clamp01(startColor_.r + startColorVar_.r * spread()), clamp01(startColor_.g + startColorVar_.g * spread()),
        clamp01(startColor_.b + startColorVar_.b * spread()), clamp01(startColor_.a + startColorVar_.a * spread()));
    Color4F end(clamp01(endColor_.r + endColorVar_.r * spread()), clamp01(endColor_.g + endColorVar_.g * spread()),
                clamp01(endColor_.b + endColorVar_.b * spread()), clamp01(endColor_.a + endColorVar_.a * spread()));
    p.color = start;
    // Avoids a division by zero. A particle with a life of 0 expires in the same update() that
    // emitted it, so the rates made from this 1 are not used.
    float life = p.timeToLive > 0 ? p.timeToLive : 1;
    p.deltaColor = perSecond(start, end, life);

    p.size = std::max(0.0f, startSize_ + startSizeVar_ * spread());
    // Without this branch deltaSize stays 0 and the size is constant. Otherwise a size going from
    // 20 to 5 over 3 seconds gives -5 per second.
    if (endSize_ != START_SIZE_EQUAL_TO_END_SIZE) {
        float endSize = std::max(0.0f, endSize_ + endSizeVar_ * spread());
        p.deltaSize = (endSize - p.size) / life;
    }

    float radians = (angle_ + angleVar_ * spread()) * static_cast<float>(M_PI) / 180.0f;
    float speed = speed_ + speedVar_ * spread();
    p.direction = Vec2(std::cos(radians), std::sin(radians)) * speed;
    p.radialAccel = radialAccel_ + radialAccelVar_ * spread();
    p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * spread();
    particles_.push_back(p);
}

void ParticleSystemQuad::update(float dt) {
    if (active_ && emissionRate_ > 0) {
        float interval = 1.0f / emissionRate_;
        // Time is not saved up while the effect is full, or freed places would be refilled in a
        // burst. At 50 particles a second the interval is 0.02: a step of 0.05 from a counter of 0
        // emits two and carries 0.01 over.
        if (getParticleCount() < total_) emitCounter_ += dt;
        while (getParticleCount() < total_ && emitCounter_ > interval) {
            addParticle();
            emitCounter_ -= interval;
        }
        elapsed_ += dt;
        if (duration_ != DURATION_INFINITY && duration_ < elapsed_) stopSystem();
    }

    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle fills the gap, and i stays put so that the moved one still gets
            // its step.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        // Radial acceleration points away from the emission point, tangential across it.
        Vec2 radial;
        // At the emission point itself there is no outward direction; radial stays zero and only
        // gravity acts.
        if (p.position.x != 0 || p.position.y != 0) radial = p.position / p.position.length();
        Vec2 tangential(-radial.y, radial.x);
        Vec2 acceleration = radial * p.radialAccel + tangential * p.tangentialAccel + gravity_;
        p.direction += acceleration * dt;
        p.position += p.direction * dt;
        // Both end colours were clamped when drawn and the particle goes before its life is up, so
        // apart from rounding the colour stays between them.
        p.color = Color4F(p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                          p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt);
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        ++i;
    }

    // An endless effect gets here only after stopSystem().
    if (!active_ && particles_.empty() && autoRemove_ && getParent()) {
        unscheduleUpdate();
        // Kept until the end of the frame: the scheduler is still calling this node.
        retain();
        autorelease();
        removeFromParentAndCleanup(true);
    }
}

std::string ParticleSystemQuad::describe() const {
    char text[96];
    std::snprintf(text, sizeof text, " particles=%d/%d%s", getParticleCount(), total_, active_ ? " active" : "");
    return Node::describe() + text;
}

}  // namespace engine
