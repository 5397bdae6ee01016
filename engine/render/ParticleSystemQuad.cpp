/*
 * Simulates an emitter's particles on the CPU and queues them as one batch of textured quads.
 * readFile() fills config_ and finds the picture. update() then emits through addParticle(), ages
 * and moves particles through advance(), and reports the end of a run, while draw() turns the live
 * ones into quads_. The first count_ entries of particles_ are the live ones, in no lasting order,
 * and both vectors are kept at totalParticles entries.
 */
#include "render/ParticleSystemQuad.h"

#include <GLES2/gl2.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

#include "core/Base64.h"
#include "core/Log.h"
#include "render/AssetFile.h"
#include "render/Image.h"
#include "render/PropertyList.h"
#include "render/Renderer.h"
#include "render/TextureCache.h"
#include "storage/FileUtils.h"

namespace k2d {

namespace {

constexpr const char* kTag = "ParticleSystem";
constexpr float kDegrees = std::numbers::pi_v<float> / 180.f;
constexpr int kMaxParticles = 10000;

// The channel name goes between prefix and suffix: "startColorVariance" with an empty suffix reads
// "startColorVarianceRed" and its three siblings.
Color4F readColor(const PlistValue& d, const char* prefix, const char* suffix)
{
    const std::string p(prefix);
    const std::string s(suffix);
    return {d[p + "Red" + s].asFloat(), d[p + "Green" + s].asFloat(), d[p + "Blue" + s].asFloat(),
            d[p + "Alpha" + s].asFloat()};
}

// Keeps the slash, so a file name can be appended directly: "fx/star.plist" gives "fx/", and
// "star.plist" gives an empty string.
std::string directoryOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// An embedded picture: base64 of the image file, usually gzip- or zlib-compressed.
bool decodeEmbedded(const std::string& text, std::vector<uint8_t>& out)
{
    std::vector<uint8_t> raw = base64::decode(text, base64::Stranger::Skip);
    // 1f 8b opens a gzip stream, and a low nibble of 8 in the first byte is zlib's mark for
    // deflate. Plain pictures are not mistaken for either: PNG starts with 0x89 and JPEG with
    // 0xFF.
    const bool compressed = raw.size() > 2 && ((raw[0] == 0x1f && raw[1] == 0x8b) || (raw[0] & 0x0f) == 8);
    if (!compressed) {
        out = std::move(raw);
        return !out.empty();
    }
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 32) != Z_OK) { // 32: a gzip or a zlib header
        return false;
    }
    stream.next_in = raw.data();
    stream.avail_in = static_cast<uInt>(raw.size());
    uint8_t chunk[16384];
    int status = Z_OK;
    // Each pass appends what fitted in the chunk. Input that is cut short ends the loop too,
    // because inflate() reports an error once it can make no progress; the result is then false,
    // though out may already hold part of the data.
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
    }
    inflateEnd(&stream);
    return status == Z_STREAM_END && !out.empty();
}

Color4F clampColor(Color4F c)
{
    return {std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f),
            std::clamp(c.a, 0.f, 1.f)};
}

// The bytes of a particle file, read once per place it is found and then kept: effects
// build their emitters again each time they play, and a move must not wait on the disk.
// A file that a download puts in front of the packaged one is found at its own place.
std::unordered_map<std::string, std::vector<uint8_t>>& particleFilesRead()
{
    static std::unordered_map<std::string, std::vector<uint8_t>> read;
    return read;
}

// The returned pointer stays good while other files are added, since an unordered_map does not
// move its elements, but not past clearFileCache(). A failed read is not remembered, so the next
// call tries again.
const std::vector<uint8_t>* particleFileBytes(const std::string& file)
{
    auto& read = particleFilesRead();
    const std::string path = FileUtils::getInstance().fullPathForFilename(file);
    if (const auto found = read.find(path); found != read.end())
        return &found->second;
    std::vector<uint8_t> bytes;
    // Without a full path there is no key to tell this file from another, so its bytes are not
    // kept.
    if (!readAssetFile(file, bytes) || path.empty())
        return nullptr;
    return &read.emplace(path, std::move(bytes)).first->second;
}

} // namespace

// A file rewritten at the same path is read afresh only after this call.
void ParticleSystemQuad::clearFileCache()
{
    particleFilesRead().clear();
}

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& file)
{
    return makeNode<ParticleSystemQuad>(file);
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int count)
{
    return makeNode<ParticleSystemQuad>(count);
}

bool ParticleSystemQuad::init(int totalParticles)
{
    if (!Node::init() || totalParticles < 0) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setTotalParticles(totalParticles);
    return true;
}

// init(0) sets up the node with no particles; readFile() sizes the vectors once it knows the
// count. file_ is set only when both succeed.
bool ParticleSystemQuad::init(const std::string& file)
{
    if (!init(0) || !readFile(file)) {
        return false;
    }
    file_ = file;
    return true;
}

bool ParticleSystemQuad::readFile(const std::string& file)
{
    const std::vector<uint8_t>* bytes = particleFileBytes(file);
    if (!bytes) {
        logWarn(kTag, "missing particle file %s", file.c_str());
        return false;
    }
    std::string error;
    const PlistValue d = PlistValue::parse(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), error);
    // A missing maxParticles reads as 0 and is refused here as well. The parser has then left no
    // error text, which is why the log line supplies its own.
    if (!d.isDict() || d["maxParticles"].asInt(0) <= 0) {
        logWarn(kTag, "particle file %s is malformed: %s", file.c_str(),
                error.empty() ? "no maxParticles" : error.c_str());
        return false;
    }
    ParticleConfig& c = config_;
    // A value other than 1, or none at all, means gravity mode.
    c.mode = d["emitterType"].asInt(0) == 1 ? ParticleConfig::Mode::Radius : ParticleConfig::Mode::Gravity;
    c.duration = d["duration"].asFloat(ParticleConfig::kDurationInfinity);
    c.life = d["particleLifespan"].asFloat();
    c.lifeVar = d["particleLifespanVariance"].asFloat();
    c.angle = d["angle"].asFloat();
    c.angleVar = d["angleVariance"].asFloat();
    c.sourcePositionVar = {d["sourcePositionVariancex"].asFloat(), d["sourcePositionVariancey"].asFloat()};
    c.startSize = d["startParticleSize"].asFloat();
    c.startSizeVar = d["startParticleSizeVariance"].asFloat();
    // A missing final size gives the marker that tells addParticle() to leave the size constant.
    c.endSize = d["finishParticleSize"].asFloat(ParticleConfig::kSameAsStart);
    c.endSizeVar = d["finishParticleSizeVariance"].asFloat();
    c.startColor = readColor(d, "startColor", "");
    c.startColorVar = readColor(d, "startColorVariance", "");
    c.endColor = readColor(d, "finishColor", "");
    c.endColorVar = readColor(d, "finishColorVariance", "");
    c.startSpin = d["rotationStart"].asFloat();
    c.startSpinVar = d["rotationStartVariance"].asFloat();
    c.endSpin = d["rotationEnd"].asFloat();
    c.endSpinVar = d["rotationEndVariance"].asFloat();
    c.gravity = {d["gravityx"].asFloat(), d["gravityy"].asFloat()};
    c.speed = d["speed"].asFloat();
    c.speedVar = d["speedVariance"].asFloat();
    c.radialAccel = d["radialAcceleration"].asFloat();
    c.radialAccelVar = d["radialAccelVariance"].asFloat();
    c.tangentialAccel = d["tangentialAcceleration"].asFloat();
    c.tangentialAccelVar = d["tangentialAccelVariance"].asFloat();
    c.rotationIsDir = d["rotationIsDir"].asBool();
    // Radius mode runs from maxRadius at birth to minRadius at death.
    c.startRadius = d["maxRadius"].asFloat();
    c.startRadiusVar = d["maxRadiusVariance"].asFloat();
    c.endRadius = d["minRadius"].asFloat();
    c.endRadiusVar = d["minRadiusVariance"].asFloat();
    c.rotatePerSecond = d["rotatePerSecond"].asFloat();
    c.rotatePerSecondVar = d["rotatePerSecondVariance"].asFloat();

    // Must come before the emission rate, which is derived from the clamped total.
    setTotalParticles(std::min(d["maxParticles"].asInt(), kMaxParticles));
    // A file without a rate gets one that keeps the system full: 200 particles living 4 seconds
    // give 50 a second. A life of 0 gives rate 0, at which update() emits nothing.
    c.emissionRate = d.has("emissionRate") ? d["emissionRate"].asFloat()
                     : c.life > 0.f        ? static_cast<float>(c.totalParticles) / c.life
                                           : 0.f;
    if (d.has("positionType")) {
        // Clamped before the cast, so a 7 in the file becomes 2.
        positionType_ = static_cast<PositionType>(std::clamp(d["positionType"].asInt(), 0, 2));
    }
    setBlendFunc({static_cast<uint32_t>(d["blendFuncSource"].asInt(GL_ONE)),
                  static_cast<uint32_t>(d["blendFuncDestination"].asInt(GL_ONE_MINUS_SRC_ALPHA))});

    // A system without its picture would draw bare squares, so it is not made. The texture
    // cache and the image decoder name a picture that is there but unreadable; a picture
    // that is nowhere is named here.
    setTexture(nullptr);
    // Set when the cache or decoder has already logged the failure, so that one bad picture does
    // not give two warnings.
    bool reported = false;
    const std::string textureName = d["textureFileName"].asString();
    if (!textureName.empty()) {
        TextureCache& textures = TextureCache::getInstance();
        const std::string beside = directoryOf(file) + textureName;
        // The particle file's own directory is tried before the bare name, and a cached texture
        // before the disk. A picture that exists but fails to load ends the search; the embedded
        // one, if present, is then the last resort.
        for (const std::string& path : {beside, textureName}) {
            if (Texture2D* cached = textures.getTextureForKey(path)) {
                setTexture(cached);
                break;
            }
            if (assetExists(path)) {
                setTexture(textures.addImage(path));
                reported = !texture_;
                break;
            }
        }
    }
    if (!texture_ && d.has("textureImageData")) {
        // The key is made from the particle file's name, so a second emitter from the same file
        // finds the texture in the cache and skips decoding.
        const std::string key = file + "#textureImageData";
        TextureCache& textures = TextureCache::getInstance();
        Texture2D* texture = textures.getTextureForKey(key);
        std::vector<uint8_t> encoded;
        Image image;
        if (!texture && decodeEmbedded(d["textureImageData"].asString(), encoded)) {
            reported = !image.decode(encoded.data(), encoded.size(), key);
            if (!reported) {
                texture = textures.addImage(image, key); // straight alpha: premultiplied on upload
            }
        }
        setTexture(texture);
    }
    if (!texture_) {
        if (!reported) {
            logWarn(kTag, "particle file %s has no usable texture%s%s", file.c_str(),
                    textureName.empty() ? "" : ": cannot find ", textureName.c_str());
        }
        return false;
    }
    return true;
}

// Both vectors change size together because draw() writes one quad for each live particle at most.
// Shrinking below count_ drops the particles at the end.
void ParticleSystemQuad::setTotalParticles(int count)
{
    config_.totalParticles = std::clamp(count, 0, kMaxParticles);
    particles_.resize(static_cast<size_t>(config_.totalParticles));
    quads_.resize(static_cast<size_t>(config_.totalParticles));
    count_ = std::min(count_, config_.totalParticles);
}

void ParticleSystemQuad::setTexture(Texture2D* texture)
{
    texture_ = texture;
}

void ParticleSystemQuad::setBlendFunc(const BlendFunc& blend)
{
    blend_ = blend;
    // draw() already multiplies the colours by alpha. Blending with GL_SRC_ALPHA as well would
    // apply it twice, turning an alpha of 0.5 into a weight of 0.25.
    if (blend_.src == GL_SRC_ALPHA) {
        blend_.src = GL_ONE;
    }
}

// Drops live particles at once and starts a new run, so the finish can be reported again.
void ParticleSystemQuad::resetSystem()
{
    active_ = true;
    finishNotified_ = false;
    ranThisRun_ = false;
    elapsed_ = 0.f;
    emitCounter_ = 0.f;
    count_ = 0;
}

// Ends emission only: live particles play out in update(), which reports the finish when the last
// one is gone.
void ParticleSystemQuad::stopSystem()
{
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0.f;
}

void ParticleSystemQuad::onEnter()
{
    Node::onEnter();
    // Again on every entry: a pooled system removed with cleanup comes back alive.
    scheduleUpdate();
}

float ParticleSystemQuad::random11()
{
    return std::uniform_real_distribution<float>(-1.f, 1.f)(random_);
}

// The emitter's place in the space particles are anchored to: the world for Free, the parent for
// Relative. Grouped particles follow the node, so zero serves. addParticle() stores this value and
// draw() compares it with the current one, so both must get it from here.
Vec2 ParticleSystemQuad::emitterOrigin() const
{
    switch (positionType_) {
    case PositionType::Free:
        return convertToWorldSpace(Vec2::ZERO);
    case PositionType::Relative:
        return getPosition();
    case PositionType::Grouped:
        break;
    }
    return Vec2::ZERO;
}

// The caller must make sure that count_ is below totalParticles; there is no check here.
void ParticleSystemQuad::addParticle(Vec2 origin)
{
    const ParticleConfig& c = config_;
    Particle& p = particles_[static_cast<size_t>(count_++)];
    // The slot may hold a dead particle, and the deltas not assigned below have to start at 0.
    p = {};
    p.timeToLive = std::max(0.f, c.life + c.lifeVar * random11());
    p.pos = {c.sourcePositionVar.x * random11(), c.sourcePositionVar.y * random11()};
    p.startPos = origin;
    const auto vary = [this](const Color4F& base, const Color4F& var) {
        return clampColor({base.r + var.r * random11(), base.g + var.g * random11(),
                           base.b + var.b * random11(), base.a + var.a * random11()});
    };
    const Color4F start = vary(c.startColor, c.startColorVar);
    const Color4F end = vary(c.endColor, c.endColorVar);
    p.color = start;
    // Guards the divisions below. A particle born with no time left is removed later in the same
    // update().
    const float life = p.timeToLive > 0.f ? p.timeToLive : 1.f;
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};
    p.size = std::max(0.f, c.startSize + c.startSizeVar * random11());
    if (c.endSize != ParticleConfig::kSameAsStart) {
        p.deltaSize = (std::max(0.f, c.endSize + c.endSizeVar * random11()) - p.size) / life;
    }
    p.rotation = c.startSpin + c.startSpinVar * random11();
    p.deltaRotation = (c.endSpin + c.endSpinVar * random11() - p.rotation) / life;
    const float a = (c.angle + c.angleVar * random11()) * kDegrees;
    if (c.mode == ParticleConfig::Mode::Gravity) {
        const float speed = c.speed + c.speedVar * random11();
        p.dir = Vec2(std::cos(a), std::sin(a)) * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVar * random11();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * random11();
        if (c.rotationIsDir) {
            // Negated because draw() negates rotation again: a particle moving straight up gets
            // -90 here and is drawn turned 90 degrees counter-clockwise.
            p.rotation = -std::atan2(p.dir.y, p.dir.x) / kDegrees;
        }
    } else {
        p.radius = c.startRadius + c.startRadiusVar * random11();
        p.angle = a;
        // Holds radians a second, since advance() adds it to p.angle, which is in radians.
        p.degreesPerSecond = (c.rotatePerSecond + c.rotatePerSecondVar * random11()) * kDegrees;
        if (c.endRadius != ParticleConfig::kSameAsStart) {
            p.deltaRadius = (c.endRadius + c.endRadiusVar * random11() - p.radius) / life;
        }
    }
}

// Moves one particle by dt. In gravity mode the velocity changes before the position, so a new
// acceleration already counts in this step.
void ParticleSystemQuad::advance(Particle& p, float dt) const
{
    if (config_.mode == ParticleConfig::Mode::Gravity) {
        Vec2 radial;
        // At the emitter itself there is no outward direction, and dividing by a zero length would
        // spoil the position for good; radial stays zero instead.
        if (p.pos.x != 0.f || p.pos.y != 0.f) {
            radial = p.pos / p.pos.length();
        }
        // The outward direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1).
        const Vec2 tangential = Vec2(-radial.y, radial.x) * p.tangentialAccel;
        p.dir += (radial * p.radialAccel + tangential + config_.gravity) * dt;
        p.pos += p.dir * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // The position is rebuilt from angle and radius, replacing the one set at birth. Angle 0
        // with radius 10 gives (-10, 0).
        p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
    }
    // Staying within 0 to 1 keeps the byte conversion in draw() in range when a step overshoots
    // the end colour.
    p.color = clampColor({p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt,
                          p.color.b + p.deltaColor.b * dt, p.color.a + p.deltaColor.a * dt});
    p.size = std::max(0.f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystemQuad::update(float dt)
{
    // Remembers that the run really started, so a system stopped before its first update does not
    // report a finish.
    ranThisRun_ = ranThisRun_ || active_;
    if (active_ && config_.emissionRate > 0.f) {
        const float rate = 1.f / config_.emissionRate;
        // No emission time is saved up while the system is full; otherwise a burst would follow as
        // soon as slots came free.
        if (count_ < config_.totalParticles) {
            emitCounter_ += dt;
        }
        const Vec2 origin = emitterOrigin();
        // The remainder carries over to the next frame. At 50 a second rate is 0.02, so a counter
        // of 0.05 emits two particles and leaves 0.01.
        while (count_ < config_.totalParticles && emitCounter_ > rate) {
            addParticle(origin);
            emitCounter_ -= rate;
        }
        elapsed_ += dt;
        if (config_.duration != ParticleConfig::kDurationInfinity && config_.duration < elapsed_) {
            stopSystem();
        }
    }
    for (int i = 0; i < count_;) {
        Particle& p = particles_[static_cast<size_t>(i)];
        p.timeToLive -= dt;
        if (p.timeToLive > 0.f) {
            advance(p, dt);
            ++i;
        } else {
            // The last live particle fills the gap, and i stays put so that the moved one is also
            // aged in this pass.
            p = particles_[static_cast<size_t>(--count_)];
        }
    }
    if (!active_ && count_ == 0 && ranThisRun_ && !finishNotified_) {
        // Set before the callback, so a callback that calls resetSystem() can clear it for another
        // run.
        finishNotified_ = true;
        // Removal from the parent may release the last reference; this one keeps the node alive
        // until the callback has returned.
        const RefPtr<ParticleSystemQuad> keep(this);
        if (autoRemoveOnFinish_) {
            removeFromParent();
        }
        if (onFinished_) {
            onFinished_(this);
        }
    }
}

void ParticleSystemQuad::draw(Renderer& renderer, const Mat4& transform, uint32_t /*flags*/)
{
    if (!texture_ || count_ == 0) {
        return;
    }
    // Particles keep the place they were emitted at; shift them into the node's space.
    const Vec2 now = emitterOrigin();
    Mat4 toNode;
    if (positionType_ == PositionType::Free) {
        toNode = getWorldToNodeTransform();
    } else if (positionType_ == PositionType::Relative) {
        toNode = getParentToNodeTransform();
    }
    const Vec2 anchor = getAnchorPointInPoints();
    const Tex2F uv[4] = {{0.f, 1.f}, {1.f, 1.f}, {0.f, 0.f}, {1.f, 0.f}};
    const uint8_t opacity = getDisplayedOpacity();
    quadCount_ = 0;
    for (int i = 0; i < count_; ++i) {
        const Particle& p = particles_[static_cast<size_t>(i)];
        Vec2 at = p.pos;
        if (positionType_ != PositionType::Grouped) {
            const Vec2 shift = p.startPos - now;
            // Only the rotation and scale part of the matrix is used, as shift is a difference
            // between two points and must not be translated. If an unrotated, unscaled node has
            // moved from x 100 to 110, older particles are drawn 10 units to its left.
            at += Vec2(toNode.m[0] * shift.x + toNode.m[4] * shift.y,
                       toNode.m[1] * shift.x + toNode.m[5] * shift.y);
        }
        at += anchor;
        const float half = p.size * 0.5f;
        const float a = -p.rotation * kDegrees;
        const float cr = std::cos(a) * half;
        const float sr = std::sin(a) * half;
        // Node opacity joins the particle's alpha, and the colour is premultiplied by the product:
        // red 1 at alpha 0.5 and full opacity gives 127 in both red and alpha.
        const float alpha = p.color.a * static_cast<float>(opacity) / 255.f;
        const Color4B color(
            static_cast<uint8_t>(p.color.r * alpha * 255.f), static_cast<uint8_t>(p.color.g * alpha * 255.f),
            static_cast<uint8_t>(p.color.b * alpha * 255.f), static_cast<uint8_t>(alpha * 255.f));
        V2F_C4B_T2F_Quad& q = quads_[static_cast<size_t>(quadCount_++)];
        // The square's corners rotated about its centre, in the order of uv and vertex. Size 32
        // without rotation gives cr 16 and sr 0, so the first corner lies at (-16, -16) from the
        // centre.
        const Vec2 corners[4] = {at + Vec2(-cr + sr, -sr - cr), at + Vec2(cr + sr, sr - cr),
                                 at + Vec2(-cr - sr, -sr + cr), at + Vec2(cr - sr, sr + cr)};
        V2F_C4B_T2F* vertex[4] = {&q.bl, &q.br, &q.tl, &q.tr};
        for (int k = 0; k < 4; ++k) {
            vertex[k]->vertices = corners[k];
            vertex[k]->colors = color;
            vertex[k]->texCoords = uv[k];
        }
    }
    command_.init(texture_.get(), nullptr, blend_, quads_.data(), static_cast<size_t>(quadCount_), transform);
    renderer.addCommand(&command_);
}

} // namespace k2d
