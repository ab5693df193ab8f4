/*
 * Draws a list of quads, rectangles and clips with GLES 2, in list order. Neighbouring quads that
 * share a texture gather in one batch, which goes to GL when the texture or the clip is about to
 * change, when it is full, and at the end of the frame. When only part of the frame changed, the
 * scissor keeps drawing inside the damaged box and the rest of the kept buffer stays. init must
 * have succeeded before render draws anything.
 */
#include "platform/web/GlRenderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace web {

namespace {

constexpr const char* kTag = "render";
// 16383 quads of 4 corners number their vertices 0 to 65531, within what a 16-bit index can hold.
constexpr std::size_t kQuadsPerDraw = 16383; // 16-bit indices

// Positions arrive in clip space already; addQuad has done the mapping.
const char* kVertexShader = R"(
attribute vec2 aPos;
attribute vec2 aUv;
attribute vec4 aColor;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_Position = vec4(aPos, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

const char* kFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uTexture, vUv) * vColor;
}
)";

GLuint compile(GLenum kind, const char* source)
{
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        eng::logError(kTag, "shader does not compile: %s", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

void deleteTexture(unsigned t) { glDeleteTextures(1, &t); }

GLuint newTexture()
{
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Pictures of any size (WebGL 1 samples those only without mipmaps and repeat).
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

} // namespace

GlRenderer::~GlRenderer()
{
    textures_.clear(deleteTexture);
    if (white_)
        glDeleteTextures(1, &white_);
    if (vertexBuffer_)
        glDeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_)
        glDeleteBuffers(1, &indexBuffer_);
    if (program_)
        glDeleteProgram(program_);
}

// Builds what outlasts a frame: the program, the fixed index buffer, the vertex buffer's name and
// the white texel. Needs a current GL context.
bool GlRenderer::init()
{
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader), fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs)
        return false;
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Deletion only marks an attached shader; GL frees it with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        eng::logError(kTag, "the drawing program does not link");
        return false;
    }
    aPos_ = glGetAttribLocation(program_, "aPos");
    aUv_ = glGetAttribLocation(program_, "aUv");
    aColor_ = glGetAttribLocation(program_, "aColor");

    // The same index pattern serves every batch, so it is built once at full length. Quad 1 gets
    // 4, 5, 6, 4, 6, 7: two triangles sharing a diagonal.
    std::vector<std::uint16_t> indices;
    indices.reserve(kQuadsPerDraw * 6);
    for (std::size_t q = 0; q < kQuadsPerDraw; ++q) {
        const auto b = std::uint16_t(q * 4);
        for (std::uint16_t i :
             {b, std::uint16_t(b + 1), std::uint16_t(b + 2), b, std::uint16_t(b + 2), std::uint16_t(b + 3)})
            indices.push_back(i);
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint16_t)), indices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer_);

    // Rectangles are quads of one white texel.
    white_ = newTexture();
    const std::uint8_t texel[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    return true;
}

// The GL texture for a picture, uploaded only when its cached copy is out of date; 0 when the
// pixels do not fill its size. It may leave another texture bound than the waiting batch needs,
// which is why flush binds the batch's own again.
unsigned GlRenderer::textureFor(const eng::Texture* t)
{
    if (!t || t->width() <= 0 || t->height() <= 0 ||
        t->pixels().size() < std::size_t(t->width()) * std::size_t(t->height()) * 4)
        return 0;
    auto& up = textures_.use(*t);
    if (textures_.isCurrent(up, *t))
        return up.handle;
    if (!up.handle)
        up.handle = newTexture();
    else
        glBindTexture(GL_TEXTURE_2D, up.handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // At the same size the storage is refilled in place, without a new allocation.
    if (up.width == t->width() && up.height == t->height())
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t->width(), t->height(), GL_RGBA, GL_UNSIGNED_BYTE, t->pixels().data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t->width(), t->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t->pixels().data());
    eng::UploadCache<unsigned>::uploaded(up, *t);
    return up.handle;
}

// Draws what has gathered, with the clip and blending set at that moment; whatever changes those
// must flush first.
void GlRenderer::flush()
{
    if (batch_.empty())
        return;
    glBindTexture(GL_TEXTURE_2D, batchTexture_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batch_.size() * sizeof(Vertex)), batch_.data(), GL_STREAM_DRAW);
    glVertexAttribPointer(GLuint(aPos_), 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glVertexAttribPointer(GLuint(aUv_), 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(GLuint(aColor_), 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    // Four corners become six indices: 8 vertices are 2 quads and take 12.
    glDrawElements(GL_TRIANGLES, GLsizei(batch_.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
    batch_.clear();
}

// Adds one quad to the batch; plain draws it in its colour alone through the white texel. Corners
// are mapped here, with the frame_ of this moment, so a later change of frame_ does not move them.
void GlRenderer::addQuad(const eng::DrawItem& item, bool plain)
{
    const eng::Texture* t = plain ? nullptr : item.texture;
    unsigned texture = white_;
    if (t) {
        texture = textureFor(t);
        if (!texture)
            return;
    } else if (!plain && item.texture) {
        return;
    }
    if (item.color.a == 0)
        return;
    // A batch has one texture, and earlier quads must stay below later ones, so a new texture
    // sends the old batch first.
    if (texture != batchTexture_ || batch_.size() / 4 >= kQuadsPerDraw) {
        flush();
        batchTexture_ = texture;
    }
    eng::TexCoords tc;
    if (t)
        tc = eng::texCoords(item.source, t->width(), t->height());
    // Corners: bottom-left, bottom-right, top-right, top-left; the source has a top-left origin.
    const float uv[4][2] = {{tc.u0, tc.v1}, {tc.u1, tc.v1}, {tc.u1, tc.v0}, {tc.u0, tc.v0}};
    float ndc[4][2];
    if (!snappedCorners(item, t != nullptr, ndc))
        for (int i = 0; i < 4; ++i) {
            const eng::Vec2 p = frame_.toPixels(item.corners[i]);
            // Pixels count down from the top, while GL's range runs upwards from -1 to 1: in 800 x
            // 600, pixel (200, 150) becomes (-0.5, 0.5).
            ndc[i][0] = p.x / float(width_) * 2 - 1;
            ndc[i][1] = 1 - p.y / float(height_) * 2;
        }
    for (int i = 0; i < 4; ++i)
        batch_.push_back(
            Vertex{ndc[i][0], ndc[i][1], uv[i][0], uv[i][1], item.color.r, item.color.g, item.color.b, item.color.a});
}

// An upright, unmirrored rectangle (with a whole-pixel source, when textured) lands on whole
// pixels as the native software renderer puts it: a label at half a pixel is drawn crisp, and
// like the native frame, rather than smeared.
bool GlRenderer::snappedCorners(const eng::DrawItem& item, bool textured, float ndc[4][2]) const
{
    const eng::QuadPixels q(frame_, item.corners);
    // Turned, mirrored or skewed quads keep their exact corners.
    if (!q.isUpright() || !q.isParallelogram())
        return false;
    if (textured && !eng::isWholePixelRect(item.source))
        return false;
    const eng::PixelBox box = eng::wholePixelBox(q);
    const int right = box.x + box.w, bottom = box.y + box.h;
    const float left = float(box.x) / float(width_) * 2 - 1, r = float(right) / float(width_) * 2 - 1;
    const float top = 1 - float(box.y) / float(height_) * 2, b = 1 - float(bottom) / float(height_) * 2;
    // The same corner order as uv in addQuad, or the picture would come out mirrored or turned.
    const float corners[4][2] = {{left, b}, {r, b}, {r, top}, {left, top}};
    for (int i = 0; i < 4; ++i) {
        ndc[i][0] = corners[i][0];
        ndc[i][1] = corners[i][1];
    }
    return true;
}

// The same pixel box as the native renderer's clip.
void GlRenderer::pushClip(const eng::Rect& d)
{
    // Quads gathered so far belong under the old clip.
    flush();
    clips_.push(frame_, d);
    applyClip();
}

void GlRenderer::popClip()
{
    if (!clips_.top())
        return;
    flush();
    clips_.pop();
    applyClip();
}

// Sets the scissor to the top clip, cut down to the damaged box while drawing in part; with
// neither, the test is off.
void GlRenderer::applyClip()
{
    const eng::PixelBox* box = clips_.top();
    eng::PixelBox cut;
    if (partial_) {
        cut = box ? eng::intersect(damageBox_, *box) : damageBox_;
        box = &cut;
    }
    if (!box) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // An empty clip becomes a zero-sized scissor, which lets nothing through; GL refuses negative
    // sizes.
    const eng::PixelBox& b = box->empty() ? eng::PixelBox{0, 0, 0, 0} : *box;
    glEnable(GL_SCISSOR_TEST);
    // With a height of 600, a box at y 100 that is 50 high starts at row 450.
    glScissor(b.x, height_ - (b.y + b.h), b.w, b.h); // GL counts rows from the bottom
}

// True when a frame was drawn; false when the program or a size is unusable, or when nothing
// changed.
bool GlRenderer::render(const eng::DrawList& list, eng::Size designSize, int width, int height)
{
    if (!program_ || designSize.width <= 0 || designSize.height <= 0 || width <= 0 || height <= 0)
        return false;
    damageBox_ = damage_.update(list, designSize, width, height);
    if (damageBox_.empty())
        return false; // the kept drawing buffer shows this frame already
    // Must be set before applyClip, or the clear would wipe the kept parts of the frame.
    partial_ = !damage_.wasWhole();
    textures_.beginRender();
    width_ = width;
    height_ = height;
    frame_ = eng::FrameMapping::fitted(designSize, width, height);
    glViewport(0, 0, width, height);
    applyClip(); // the damaged box, when drawn in part (the clear respects it)
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program_);
    glEnableVertexAttribArray(GLuint(aPos_));
    glEnableVertexAttribArray(GLuint(aUv_));
    glEnableVertexAttribArray(GLuint(aColor_));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the canvas stays opaque: a quarter-opaque quad gives 0.25
    // + 0.75 = 1, where the colour factors would give 0.8125 and could let the page show through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // GL gives no texture the name 0, so the first quad always sets the batch's texture.
    batchTexture_ = 0;
    clips_.clear();
    if (eng::designViewport(designSize, eng::Size(float(width), float(height))).letterboxed) {
        eng::DrawItem backdrop;
        if (eng::letterboxBackdrop(list, designSize, &backdrop)) {
            // The covering mapping holds for the backdrop alone; the fitted one must be back
            // before pushClip, which maps through frame_.
            const eng::FrameMapping fitted = frame_;
            frame_ = eng::FrameMapping::covering(designSize, width, height);
            addQuad(backdrop, false);
            flush();
            frame_ = fitted;
        }
        pushClip(eng::Rect(0, 0, designSize.width, designSize.height)); // nothing spills into the bars
    }
    for (const eng::DrawItem& item : list.items()) {
        switch (item.kind) {
        case eng::DrawItem::Kind::Quad:
            addQuad(item, false);
            break;
        case eng::DrawItem::Kind::Rect:
            addQuad(item, true);
            break;
        case eng::DrawItem::Kind::PushClip:
            pushClip(item.clip);
            break;
        case eng::DrawItem::Kind::PopClip:
            popClip();
            break;
        }
    }
    // The last batch goes out while its clip still holds and before endRender, which is handed the
    // means to delete textures.
    flush();
    clips_.clear();
    partial_ = false;
    glDisable(GL_SCISSOR_TEST);
    textures_.endRender(deleteTexture);
    return true;
}

} // namespace web
