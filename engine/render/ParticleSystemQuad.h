// ParticleSystemQuad: a particle emitter read from a property-list particle file (the
// usual keys: maxParticles, duration, emitterType, angle, speed, gravity, radial and
// tangential acceleration, life, sizes, colours, spins, radii, blend factors and
// textureFileName beside the file), simulated every frame and drawn as one batch of
// textured quads.
//
// Gravity mode throws particles out with a speed and pulls them; radius mode turns
// them about the emitter while their radius changes. Free particles stay where they
// were emitted in the scene, relative ones in the emitter's parent, grouped ones move
// with the emitter. When a system has run, stopped emitting and its last particle has
// died it is finished: it removes itself when asked to, then calls its finished callback
// (once a run; resetSystem starts a new run). One stopped before it ever ran waits.
#pragma once

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/Color.h"
#include "core/RefPtr.h"
#include "render/RenderCommand.h"
#include "render/Texture2D.h"
#include "render/VertexTypes.h"
#include "scene/Node.h"

namespace k2d {

// An emitter's settings, as the particle file gives them. Angles in degrees, colours
// straight alpha, sizes in points; a finish size of -1 keeps the start size.
struct ParticleConfig {
    enum class Mode { Gravity, Radius };
    static constexpr float kDurationInfinity = -1.f;
    static constexpr float kSameAsStart = -1.f;

    Mode mode = Mode::Gravity;
    int totalParticles = 0;
    float duration = kDurationInfinity;
    float emissionRate = 0.f; // per second; the file's maxParticles / life when absent
    float life = 0.f, lifeVar = 0.f;
    float angle = 0.f, angleVar = 0.f;
    Vec2 sourcePositionVar;
    float startSize = 0.f, startSizeVar = 0.f;
    float endSize = kSameAsStart, endSizeVar = 0.f;
    Color4F startColor, startColorVar{0.f, 0.f, 0.f, 0.f};
    Color4F endColor, endColorVar{0.f, 0.f, 0.f, 0.f};
    float startSpin = 0.f, startSpinVar = 0.f;
    float endSpin = 0.f, endSpinVar = 0.f;
    // Gravity mode.
    Vec2 gravity;
    float speed = 0.f, speedVar = 0.f;
    float radialAccel = 0.f, radialAccelVar = 0.f;
    float tangentialAccel = 0.f, tangentialAccelVar = 0.f;
    bool rotationIsDir = false;
    // Radius mode.
    float startRadius = 0.f, startRadiusVar = 0.f;
    float endRadius = kSameAsStart, endRadiusVar = 0.f;
    float rotatePerSecond = 0.f, rotatePerSecondVar = 0.f;
};

class ParticleSystemQuad : public Node {
public:
    enum class PositionType { Free, Relative, Grouped };
    using FinishedCallback = std::function<void(ParticleSystemQuad* system)>;

    // Null, with one log line, when the file is missing or malformed.
    static ParticleSystemQuad* create(const std::string& file);
    static ParticleSystemQuad* createWithTotalParticles(int count);
    bool init(const std::string& file);
    bool init(int totalParticles);
    // Forgets the particle files read so far, so the next system reads its file again
    // (tests, and files changed in place).
    static void clearFileCache();

    [[nodiscard]] std::string getDescription() const override { return "ParticleSystem"; }

    // Starts a new run: clears the particles and emits again from the start.
    void resetSystem();
    // Stops emitting; living particles play out.
    void stopSystem();
    [[nodiscard]] bool isActive() const { return active_; }
    [[nodiscard]] bool isFull() const { return count_ == config_.totalParticles; }
    [[nodiscard]] int getParticleCount() const { return count_; }
    [[nodiscard]] int getTotalParticles() const { return config_.totalParticles; }
    void setTotalParticles(int count);

    [[nodiscard]] ParticleConfig& config() { return config_; }
    [[nodiscard]] const ParticleConfig& config() const { return config_; }
    void setDuration(float seconds) { config_.duration = seconds; }
    [[nodiscard]] float getDuration() const { return config_.duration; }
    void setEmissionRate(float perSecond) { config_.emissionRate = perSecond; }
    [[nodiscard]] float getEmissionRate() const { return config_.emissionRate; }

    void setTexture(Texture2D* texture);
    [[nodiscard]] Texture2D* getTexture() const { return texture_.get(); }
    // Factors as GL names them, as for a straight-alpha picture; the system draws
    // premultiplied, so a source factor of source alpha is taken as one.
    void setBlendFunc(const BlendFunc& blend);
    [[nodiscard]] const BlendFunc& getBlendFunc() const { return blend_; }
    void setPositionType(PositionType type) { positionType_ = type; }
    [[nodiscard]] PositionType getPositionType() const { return positionType_; }
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
    [[nodiscard]] bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    void setFinishedCallback(FinishedCallback callback) { onFinished_ = std::move(callback); }
    // The particle file it was made from ("" when made in code).
    [[nodiscard]] const std::string& getFile() const { return file_; }
    // Seeds the system's own generator (particles never draw from the game's).
    void seed(unsigned value) { random_.seed(value); }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
    ParticleSystemQuad() = default;

private:
    template <typename T, typename... Args>
    friend T* makeNode(Args&&...);

    struct Particle {
        Vec2 pos;
        Vec2 startPos;
        Color4F color;
        Color4F deltaColor;
        float size = 0.f, deltaSize = 0.f;
        float rotation = 0.f, deltaRotation = 0.f;
        float timeToLive = 0.f;
        // Gravity mode.
        Vec2 dir;
        float radialAccel = 0.f, tangentialAccel = 0.f;
        // Radius mode.
        float angle = 0.f, degreesPerSecond = 0.f, radius = 0.f, deltaRadius = 0.f;
    };

    bool readFile(const std::string& file);
    void addParticle(Vec2 origin);
    void advance(Particle& p, float dt) const;
    [[nodiscard]] Vec2 emitterOrigin() const;
    float random11();

    ParticleConfig config_;
    std::vector<Particle> particles_;
    std::vector<V2F_C4B_T2F_Quad> quads_;
    int count_ = 0;
    int quadCount_ = 0;
    bool active_ = true;
    bool finishNotified_ = false;
    bool ranThisRun_ = false; // a system stopped before it ever ran has not finished a run
    float elapsed_ = 0.f;
    float emitCounter_ = 0.f;
    RefPtr<Texture2D> texture_;
    BlendFunc blend_ = BlendFunc::ALPHA_PREMULTIPLIED;
    PositionType positionType_ = PositionType::Free;
    bool autoRemoveOnFinish_ = false;
    FinishedCallback onFinished_;
    std::string file_;
    std::minstd_rand random_{20261229u};
    QuadCommand command_;
};

} // namespace k2d
