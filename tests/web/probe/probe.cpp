// Smoke test of the browser toolchain: the libraries built by scripts/web/build_libs.sh, WebGL
// through Emscripten's own GL headers, pictures decoded and text laid out by the browser, the
// persistent storage, fetch, and console output. Each check prints one line; the run ends with
// the harness's done line once every asynchronous part has answered.
#include <GLES2/gl2.h>
#include <emscripten.h>
#include <emscripten/fetch.h>
#include <emscripten/html5.h>
#include <json/json.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 320;
constexpr int kTimedFrames = 60;

// Shared by main(), the browser's callbacks and frame(). pictureW and textW stay 0 until there is
// something to draw, and frame() tests them for that.
struct Probe {
    // Asynchronous parts started but not yet answered: 4 when WebGL is up (two fetches, the
    // storage round trip, the picture), 3 without it. frame() cannot end the run before this is
    // back at 0.
    int pending = 0;
    int frames = 0;
    GLuint program = 0;
    GLuint buffer = 0;
    GLuint picture = 0;
    GLuint text = 0;
    int pictureW = 0, pictureH = 0;
    int textW = 0, textH = 0;
    std::vector<double> frameMs;
};
Probe probe;

void finishOne()
{
    if (--probe.pending == 0)
        std::printf("probe: all asynchronous parts answered\n");
}

// The browser side, in probe_lib.js.
extern "C" {
void decode_picture(const char* path, GLuint texture);
int render_text(const char* utf8, int px, GLuint texture);
void mount_storage();
void save_storage();
}

// A missing file gives an empty string with no error here; checkJson() then reports it as bad
// JSON.
std::string readFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void checkPlist()
{
    pugi::xml_document doc;
    pugi::xml_parse_result r = doc.load_file("/data/sample.plist");
    if (!r) {
        std::printf("plist: failed %s\n", r.description());
        return;
    }
    // pugixml answers a missing child with a null node that can be queried further, so a plist
    // without a dict prints 0 keys. The loop counts direct children only, not keys in nested
    // dictionaries.
    pugi::xml_node dict = doc.child("plist").child("dict");
    int keys = 0;
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        ++keys;
    std::printf("plist: %d keys, first %s\n", keys, dict.child_value("key"));
}

void checkJson(const std::string& text, const char* label)
{
    Json::CharReaderBuilder rb;
    std::unique_ptr<Json::CharReader> reader(rb.newCharReader());
    Json::Value v;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &v, &errors)) {
        std::printf("%s: bad json %s\n", label, errors.c_str());
        return;
    }
    Json::StreamWriterBuilder wb;
    wb["indentation"] = "";
    std::printf("%s: %s\n", label, Json::writeString(wb, v).c_str());
}

// Serves as both success and error callback, so a failed request also lowers the pending count. A
// 404, say, prints its status and skips the JSON check.
void onFetched(emscripten_fetch_t* f)
{
    const char* label = static_cast<const char*>(f->userData);
    std::printf("fetch %s: status %d, %llu bytes\n", label, f->status, f->numBytes);
    // Copied by length, since the body need not end in a null byte, and before
    // emscripten_fetch_close() frees it.
    if (f->status == 200)
        checkJson(std::string(f->data, f->numBytes), "fetched json");
    emscripten_fetch_close(f);
    finishOne();
}

void fetchFile(const char* url, const char* label)
{
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.onsuccess = onFetched;
    attr.onerror = onFetched;
    // Kept as a bare pointer until the answer comes, so the label must outlive the request; main()
    // passes string literals.
    attr.userData = const_cast<char*>(label);
    ++probe.pending;
    emscripten_fetch(&attr, url);
}

GLuint compile(GLenum kind, const char* src)
{
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok)
        std::printf("gl: shader failed\n");
    return s;
}

bool setUpGl()
{
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = false;
    attrs.antialias = false;
    attrs.majorVersion = 1;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context("#canvas", &attrs);
    if (ctx <= 0) {
        std::printf("gl: no WebGL context (%d)\n", static_cast<int>(ctx));
        return false;
    }
    emscripten_webgl_make_context_current(ctx);
    std::printf("gl: %s\n", reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    // Maps pixels with y pointing down to clip space: on 480 by 320, (0, 0) becomes (-1, 1), (240,
    // 160) becomes (0, 0) and (480, 320) becomes (1, -1).
    const char* vs = "attribute vec2 pos; attribute vec2 uv; varying vec2 v_uv; uniform vec2 size;"
                     "void main() { v_uv = uv; gl_Position = vec4(pos / size * vec2(2.0, -2.0) +"
                     " vec2(-1.0, 1.0), 0.0, 1.0); }";
    const char* fs = "precision mediump float; varying vec2 v_uv; uniform sampler2D tex;"
                     "uniform vec4 color; uniform float textured; void main() {"
                     " gl_FragColor = textured > 0.5 ? texture2D(tex, v_uv) * color : color; }";
    probe.program = glCreateProgram();
    glAttachShader(probe.program, compile(GL_VERTEX_SHADER, vs));
    glAttachShader(probe.program, compile(GL_FRAGMENT_SHADER, fs));
    // Bound locations take effect at linking, so this comes before glLinkProgram(); 0 and 1 must
    // match the attribute arrays set up below.
    glBindAttribLocation(probe.program, 0, "pos");
    glBindAttribLocation(probe.program, 1, "uv");
    glLinkProgram(probe.program);
    glUseProgram(probe.program);
    glUniform2f(glGetUniformLocation(probe.program, "size"), kWidth, kHeight);
    glGenBuffers(1, &probe.buffer);
    glBindBuffer(GL_ARRAY_BUFFER, probe.buffer);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    // Four floats per vertex make 16 bytes, with the position at offset 0 and uv at 8. The
    // pointers refer to the buffer bound now; quad() refills that same buffer, so setting them
    // once is enough.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<void*>(8));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    return true;
}

GLuint newTexture()
{
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // WebGL 1 samples a texture whose sides are not powers of two only with clamped edges and a
    // filter without mipmaps, which the defaults are not.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

void quad(float x, float y, float w, float h, const float rgba[4], GLuint texture)
{
    // Strip order: top left, top right, bottom left, bottom right, each as x, y, u, v. The red
    // quad 20, 20, 120, 80 gives (20, 20), (140, 20), (20, 100), (140, 100).
    const float v[] = {x, y, 0, 0, x + w, y, 1, 0, x, y + h, 0, 1, x + w, y + h, 1, 1};
    glBufferData(GL_ARRAY_BUFFER, sizeof v, v, GL_DYNAMIC_DRAW);
    glUniform4fv(glGetUniformLocation(probe.program, "color"), 1, rgba);
    glUniform1f(glGetUniformLocation(probe.program, "textured"), texture ? 1.0f : 0.0f);
    if (texture)
        glBindTexture(GL_TEXTURE_2D, texture);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// FNV-1a over the picture's RGBA rows, top row first, read back through a framebuffer.
unsigned pictureHash()
{
    GLuint fb = 0;
    glGenFramebuffers(1, &fb);
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, probe.picture, 0);
    // Rows of 4-byte pixels already meet the default pack alignment of 4, so no padding is added
    // and w * h * 4 bytes suffice.
    std::vector<unsigned char> px(static_cast<size_t>(probe.pictureW) * probe.pictureH * 4);
    glReadPixels(0, 0, probe.pictureW, probe.pictureH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fb);
    unsigned h = 2166136261u;
    for (unsigned char b : px) {
        h ^= b;
        h *= 16777619u;
    }
    return h;
}

void frame()
{
    double start = emscripten_get_now();
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.05f, 0.35f, 0.15f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const float red[] = {0.9f, 0.1f, 0.1f, 1};
    const float white[] = {1, 1, 1, 1};
    quad(20, 20, 120, 80, red, 0);
    if (probe.pictureW)
        quad(160, 20, probe.pictureW * 2.0f, probe.pictureH * 2.0f, white, probe.picture);
    if (probe.textW)
        quad(20, 140, static_cast<float>(probe.textW), static_cast<float>(probe.textH), white, probe.text);
    glFinish();
    probe.frameMs.push_back(emscripten_get_now() - start);
    // While an answer is outstanding the loop runs on past 60 frames, and those extra times enter
    // the median too.
    if (++probe.frames < kTimedFrames || probe.pending > 0)
        return;
    std::vector<double> ms = probe.frameMs;
    std::sort(ms.begin(), ms.end());
    // With 60 samples this is index 30 of the sorted list, the upper of the two middle values.
    std::printf("frames: %d, median draw %.3f ms\n", probe.frames, ms[ms.size() / 2]);
    emscripten_cancel_main_loop();
    std::printf("HARNESS_DONE\n");
}

} // namespace

extern "C" {

// Called from JavaScript, so EMSCRIPTEN_KEEPALIVE stops the linker from dropping it. A width of 0
// leaves nothing to hash or draw, but the pending count still goes down.
EMSCRIPTEN_KEEPALIVE void probe_picture_ready(int w, int h)
{
    // Stored first because pictureHash() reads the size from probe.
    probe.pictureW = w;
    probe.pictureH = h;
    if (w > 0)
        std::printf("picture: %dx%d hash %08x\n", w, h, pictureHash());
    finishOne();
}

EMSCRIPTEN_KEEPALIVE void probe_storage_saved(int failed)
{
    std::printf("storage: %s\n", failed ? "save failed" : "saved");
    finishOne();
}

// Middle step of the storage round trip: the single count taken before mount_storage() is given
// back in probe_storage_saved(), not here. A failed load is reported and the visit is still
// counted and saved.
EMSCRIPTEN_KEEPALIVE void probe_storage_loaded(int failed)
{
    if (failed)
        std::printf("storage: load failed\n");
    int visits = 0;
    if (FILE* f = std::fopen("/save/visits.txt", "r")) {
        if (std::fscanf(f, "%d", &visits) != 1)
            visits = 0;
        std::fclose(f);
    }
    // A file holding 4 gives visit 5; a missing file, or one without a number, gives visit 1.
    ++visits;
    std::printf("storage: visit %d\n", visits);
    if (FILE* f = std::fopen("/save/visits.txt", "w")) {
        std::fprintf(f, "%d\n", visits);
        std::fclose(f);
    }
    // Comes after fclose(), which flushes the new number into the file that is to be saved.
    save_storage();
}
}

int main()
{
    std::printf("probe: main at %.1f ms after navigation\n", emscripten_get_now());
    checkPlist();
    checkJson(readFile("/data/sample.json"), "packed json");
    fetchFile("sample.json", "present");
    fetchFile("missing.json", "missing");
    ++probe.pending;
    mount_storage();
    if (setUpGl()) {
        probe.picture = newTexture();
        ++probe.pending;
        decode_picture("/data/picture.png", probe.picture);
        probe.text = newTexture();
        int packed = render_text("Varnel 바넬 バーネル วาร์เนล वार्नेल Варнел", 28, probe.text);
        // Width sits in the high 16 bits and height in the low: 300 by 34 would arrive as
        // 19660834. The size is returned at once, so text takes no pending count.
        probe.textW = packed >> 16;
        probe.textH = packed & 0xffff;
        std::printf("text: %dx%d\n", probe.textW, probe.textH);
    }
    // A rate of 0 ties frame() to the browser's animation frames, and false lets main() return
    // while the loop goes on.
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}
