// Renderer: takes the frame's commands while the scene is visited, then draws them in
// order of arrival with the one sprite batcher: quads of the same texture, program and
// blend become one draw call. A quad joins the batch before it or, looking back over a
// few batches, an earlier one of its kind when it overlaps none of the batches in
// between, so that every pixel is still drawn over in the order of arrival; clips and
// custom commands end the look-back. Quads of a small texture are drawn from its shared
// page (TexturePages.h), their texture coordinates mapped onto it, so that small textures
// of different files batch together. All buffers are made at init and reused, so a
// steady frame allocates nothing.
//
// It also holds the stencil stack of clipping nodes, draws the custom geometry of
// nodes that make their own (drawVertices), keeps the frame statistics and reads
// pixels back for tests and screenshots. It sits between the drawable nodes and
// GLDevice; the Director owns one and drives beginFrame / render / endFrame.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/Color.h"
#include "core/Geometry.h"
#include "render/FrameStats.h"
#include "render/Image.h"
#include "render/RenderCommand.h"
#include "render/VertexTypes.h"

namespace k2d {

class ShaderProgram;
class Texture2D;

enum class Primitive { Triangles, TriangleStrip, TriangleFan };

class Renderer {
public:
    static constexpr size_t kMaxBatchQuads = 16384; // 16-bit indices
    static constexpr int kMaxStencilLayers = 8;
    // How many batches a quad looks back over for one of its texture, program and blend,
    // and how many of their commands' boxes it may test before it takes them as covering it.
    static constexpr size_t kMergeLookBack = 16;
    static constexpr size_t kMergeBoxTests = 64;

    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Makes the GL buffers; needs a current context. False (logged) otherwise.
    bool init();

    // Where design units land: the viewport in framebuffer pixels and the projection
    // from design units to clip space.
    void setViewport(int x, int y, int width, int height);
    void setProjection(const Mat4& projection) { projection_ = projection; }
    [[nodiscard]] const Mat4& getProjection() const { return projection_; }
    void clear(Color4F color);

    void beginFrame();
    void addCommand(QuadCommand* command);
    void addCommand(CustomCommand* command);
    // Draws every queued command, then forgets them.
    void render();
    void endFrame();
    [[nodiscard]] const FrameStats& getFrameStats() const { return lastStats_; }

    // --- while commands run (from a CustomCommand's function) ---

    // Draws vertices in the given transform's space. A null program takes the default
    // for the texture (PositionTextureColor, or PositionColor without a texture).
    void drawVertices(Primitive primitive, const V2F_C4B_T2F* vertices, size_t count, Texture2D* texture,
                      ShaderProgram* program, BlendFunc blend, const Mat4& transform);
    // For custom drawing that issues its own GL calls through render/.
    void addDrawStats(uint32_t drawCalls, uint32_t vertices);

    // Clipping: begin, then the stencil's own commands, then stencilDrawn, then the
    // clipped content, then endStencil. Nested clips intersect. An alpha threshold
    // below 1 keeps only the stencil's pixels whose alpha is above it. Past the
    // stencil's 8 layers the content is drawn unclipped (logged once).
    void beginStencil(bool inverted, float alphaThreshold);
    void stencilDrawn();
    void endStencil();

    // Framebuffer pixels (origin bottom left, as GL counts) as an image whose first
    // row is the top one. Flushes pending drawing first.
    [[nodiscard]] Image readPixels(int x, int y, int width, int height);
    // The whole viewport.
    [[nodiscard]] Image readViewport();

private:
    // Where a batch's or a command's quads lie in design units, edges included.
    struct Bounds {
        float minX;
        float minY;
        float maxX;
        float maxY;
        [[nodiscard]] bool overlaps(const Bounds& other) const;
        void unite(const Bounds& other);
    };
    struct Batch {
        uint32_t texture;
        ShaderProgram* program;
        BlendFunc blend;
        uint32_t quadCount;
        Bounds bounds;      // of all its runs
        uint32_t lastRun;   // the latest of its runs
        uint32_t firstQuad; // set when the batches are laid out for drawing
        uint32_t placed;    // of its quads, those already written there
    };
    // Quads of one command that went into one batch, in order of arrival.
    struct Run {
        uint32_t firstQuad; // in quads_
        uint32_t quadCount;
        uint32_t batch;
        uint32_t previousInBatch;
        Bounds bounds;
    };

    void queueQuads(const QuadCommand& command);
    // Writes the quads in design units to `target` and returns their box.
    static Bounds transformQuads(const Mat4& m, const V2F_C4B_T2F_Quad* source, size_t count,
                                 V2F_C4B_T2F_Quad* target);
    // Moves the quads' texture coordinates onto their texture's page.
    static void mapOntoPage(const PageMapping& mapping, V2F_C4B_T2F_Quad* quads, size_t count);
    static void mapOntoPage(const PageMapping& mapping, V2F_C4B_T2F& vertex);
    [[nodiscard]] size_t batchFor(uint32_t texture, ShaderProgram* program, BlendFunc blend,
                                  const Bounds& bounds) const;
    [[nodiscard]] bool covers(const Batch& batch, const Bounds& bounds, size_t& testsLeft) const;
    // Where each batch starts; the quads in the order of the batches.
    const V2F_C4B_T2F_Quad* layOutQuads();
    void flush();
    ShaderProgram* resolveProgram(ShaderProgram* program, bool textured);
    void applyStencilTest(int depth);

    bool ready_ = false;
    uint32_t vertexBuffer_ = 0;
    uint32_t indexBuffer_ = 0;
    uint32_t generation_ = 0;
    Mat4 projection_;
    int viewport_[4] = {0, 0, 0, 0};

    std::vector<RenderCommand*> commands_;
    std::vector<V2F_C4B_T2F_Quad> quads_; // in order of arrival
    size_t quadCount_ = 0;
    std::vector<V2F_C4B_T2F_Quad> batchOrder_; // the same in order of batches, once a quad went back
    bool wentBack_ = false;
    std::vector<V2F_C4B_T2F> pageVertices_; // drawVertices' own, mapped onto a page
    std::vector<Batch> batches_;
    std::vector<Run> runs_;

    static constexpr int kMaxClipDepth = 32;
    std::array<bool, kMaxClipDepth> clipOwnsBit_{}; // per open clip: it has a stencil bit
    int stencilDepth_ = 0;                          // clipping nodes open, including those past the limit
    int stencilLayers_ = 0;                         // of them, those that own a stencil bit
    float alphaTest_ = 1.f;                         // below 1 while a stencil with a threshold is drawn
    bool overflowLogged_ = false;

    FrameStats stats_;
    FrameStats lastStats_;
    std::chrono::steady_clock::time_point frameStart_;
};

} // namespace k2d
