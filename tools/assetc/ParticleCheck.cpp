// The particle keys, their ranges and the texture rule.
#include "assetc/ParticleCheck.h"

#include <cmath>
#include <cstdio>
#include <span>

namespace assetc {

namespace {

// Checks a particle dictionary against tables of required numeric keys, then against rules that a
// plain range cannot express. checkParticle runs the table shared by both emitter types first,
// because the later steps read emitterType and the blend factors without testing for null or type
// again. The emitter type then picks the second table, and the texture is looked at last. The
// first problem found is returned and ends the check; nullopt means the particle passed.
struct NumericKey {
    const char* key;
    double low;
    double high;
};

// Both limits are inclusive. For emitterType and the two blend keys the range is only a coarse
// filter, and checkParticle narrows it afterwards.
constexpr NumericKey kEveryEmitter[] = {
    {"emitterType", 0, 1},
    {"maxParticles", 1, 2000},
    {"duration", -1, 3600},
    {"particleLifespan", 0, 60},
    {"particleLifespanVariance", 0, 60},
    {"angle", -3600, 3600},
    {"angleVariance", 0, 3600},
    {"sourcePositionVariancex", 0, 4096},
    {"sourcePositionVariancey", 0, 4096},
    {"startParticleSize", 0, 2048},
    {"startParticleSizeVariance", 0, 2048},
    {"finishParticleSize", -1, 2048},
    {"finishParticleSizeVariance", 0, 2048},
    {"startColorRed", 0, 1},
    {"startColorGreen", 0, 1},
    {"startColorBlue", 0, 1},
    {"startColorAlpha", 0, 1},
    {"startColorVarianceRed", 0, 1},
    {"startColorVarianceGreen", 0, 1},
    {"startColorVarianceBlue", 0, 1},
    {"startColorVarianceAlpha", 0, 1},
    {"finishColorRed", 0, 1},
    {"finishColorGreen", 0, 1},
    {"finishColorBlue", 0, 1},
    {"finishColorAlpha", 0, 1},
    {"finishColorVarianceRed", 0, 1},
    {"finishColorVarianceGreen", 0, 1},
    {"finishColorVarianceBlue", 0, 1},
    {"finishColorVarianceAlpha", 0, 1},
    {"blendFuncSource", 0, 0x0308},
    {"blendFuncDestination", 0, 0x0308},
};

// Emitter type 0 throws particles under gravity, type 1 turns them about the source.
constexpr NumericKey kGravityEmitter[] = {
    {"gravityx", -100000, 100000},
    {"gravityy", -100000, 100000},
    {"speed", 0, 100000},
    {"speedVariance", 0, 100000},
    {"radialAcceleration", -100000, 100000},
    {"tangentialAcceleration", -100000, 100000},
};
constexpr NumericKey kRadiusEmitter[] = {
    {"maxRadius", 0, 4096},           {"maxRadiusVariance", 0, 4096},       {"minRadius", 0, 4096},
    {"rotatePerSecond", -3600, 3600}, {"rotatePerSecondVariance", 0, 3600},
};

// GL_ZERO, GL_ONE and GL_SRC_COLOR (0x300) to GL_SRC_ALPHA_SATURATE (0x308).
bool isBlendFactor(double v)
{
    // 0x302 passes; 2 lies inside the table's range of 0 to 0x308 but is rejected here, and 770.5
    // fails the floor test because a factor must be whole.
    return v == 0 || v == 1 || (v >= 0x300 && v <= 0x308 && v == std::floor(v));
}

// Each listed key must be present, as no default is filled in. Keys outside the table are not
// reported, so extra entries in the file do no harm to the check.
Failure checkKeys(const Plist& particle, const std::string& file, std::span<const NumericKey> keys)
{
    for (const NumericKey& k : keys) {
        const Plist* value = particle.find(k.key);
        if (!value)
            return BuildError{file, std::string("lacks the key '") + k.key + "'"};
        if (!value->isNumber())
            return BuildError{file, std::string("'") + k.key + "' must be a number"};
        const double v = value->number();
        // NaN compares false with both limits, so without the isfinite test it would pass as being
        // in range.
        if (!std::isfinite(v) || v < k.low || v > k.high) {
            char reason[160];
            std::snprintf(reason, sizeof reason, "'%s' is %g, outside %g to %g", k.key, v, k.low, k.high);
            return BuildError{file, reason};
        }
    }
    return std::nullopt;
}

} // namespace

Failure checkParticle(const Plist& particle, const std::string& file,
                      const std::function<bool(const std::string&)>& textureExists)
{
    if (!particle.isDict())
        return BuildError{file, "must hold one dictionary"};
    if (auto failure = checkKeys(particle, file, kEveryEmitter))
        return failure;
    // No null test is needed: checkKeys has just shown that the key exists and holds a number.
    const double type = particle.find("emitterType")->number();
    // The table's range of 0 to 1 still admits 0.5, which names no emitter type.
    if (type != 0 && type != 1)
        return BuildError{file, "'emitterType' must be 0 (gravity) or 1 (radius)"};
    if (auto failure = checkKeys(particle, file,
                                 type == 0 ? std::span<const NumericKey>(kGravityEmitter)
                                           : std::span<const NumericKey>(kRadiusEmitter)))
        return failure;
    for (const char* key : {"blendFuncSource", "blendFuncDestination"}) {
        if (!isBlendFactor(particle.find(key)->number()))
            return BuildError{file, std::string("'") + key + "' is not a GL blend factor"};
    }

    const Plist* embedded = particle.find("textureImageData");
    // Non-empty embedded image data is enough by itself: textureFileName is then neither required
    // nor looked up. An empty string or a value of another type falls through to the file name.
    if (embedded && embedded->isString() && !embedded->string().empty())
        return std::nullopt;
    const Plist* texture = particle.find("textureFileName");
    if (!texture || !texture->isString() || texture->string().empty())
        return BuildError{file, "names no texture ('textureFileName')"};
    if (!textureExists(texture->string()))
        return BuildError{file, "its texture '" + texture->string() + "' is not in the package"};
    return std::nullopt;
}

} // namespace assetc
