/*
 * Draws a frame through OpenGL or OpenGL ES: lists of sprites and triangles go into an off-screen
 * picture or a render target, full-screen image shaders and colour grading run over the results,
 * and the finished picture is copied to the window. The constructor builds the shader programs and
 * buffers, so a GL context must be current by then. A frame runs from BeginFrame through passes,
 * copies and image blits to EndFrame; DrawPass hands its items to DrawItems and then, if asked,
 * its picture to Grade. State holds the GL names and scratch vectors these methods share, and they
 * also rely on GL state being left as the next one expects: texture unit 0 active, the sprite
 * vertex array bound, blending and scissor off. Shutdown frees the GL objects while the context
 * still exists; after it, destroying textures and targets only clears their handles.
 */
#include "engine/render/gl_backend.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/window.hpp"
#include "engine/render/image_material.hpp"
#include "engine/render/material.hpp"

namespace engine {

namespace {

// One source for both GLSL 3.30 core and GLSL ES 3.00: only the first lines differ.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aTexCoord;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec4 uMainTexST;
out vec2 vTexCoord;
#ifndef WHITE_VERTICES
out vec4 vColor;
#endif
void main() {
    vTexCoord = aTexCoord * uMainTexST.xy + uMainTexST.zw;
#ifndef WHITE_VERTICES
    vColor = aColor;
#endif
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// One source gives several programs: Link puts the defines for a variant in front, and with none
// of them the base colour is plain white, so only vertex colour and tint show. WHITE_VERTICES must
// be set for both stages together, since it removes vColor from the output of one and the input of
// the other.
constexpr const char* kFragmentShader = R"(
in vec2 vTexCoord;
#ifndef WHITE_VERTICES
in vec4 vColor;
#endif
uniform sampler2D uMainTex;
uniform vec4 uTint;
#ifdef TV_GLITCH
uniform vec4 uGlitch;  // brightness, the offset's x and y, the tear's strength
#endif
#if defined(FROZEN) || defined(OILY)
#define COAT 1
uniform vec2 uSpriteSize;  // the cell's width and height in pixels
uniform float uCoat;       // how far frozen, or how oily, 0 to 1
uniform vec4 uCoatColor;   // the ice's colour
// The cover of the pixel at p of the picture, counting what lies outside the
// cell from lo to hi (its neighbours on the sheet) as clear.
float CoverAt(vec2 p, vec2 lo, vec2 hi, vec2 size) {
    if (any(lessThan(p, lo)) || any(greaterThan(p, hi))) return 0.0;
    return texture(uMainTex, (p + 0.5) / size).a;
}
#endif
layout(location = 0) out vec4 fragColor;
void main() {
#ifdef COAT
    // Both coats lie on the picture's own pixels: the cell this pixel is in
    // (the sheet's cells are "_SpriteSize" apart, counted from its top left),
    // and whether the pixels around it in that cell are clear, which finds the
    // outline. Clear pixels are cut out.
    vec4 base = texture(uMainTex, vTexCoord);
    if (base.a < 0.5) discard;
    vec2 size = vec2(textureSize(uMainTex, 0));
    vec2 texel = min(floor(vTexCoord * size), size - 1.0);
    vec2 cell = max(uSpriteSize, vec2(1.0));
    vec2 lo = floor(texel / cell) * cell;
    vec2 hi = lo + cell - 1.0;
    float above = CoverAt(texel + vec2(0.0, -1.0), lo, hi, size);  // rows run down the sheet
    float below = CoverAt(texel + vec2(0.0, 1.0), lo, hi, size);
    float left = CoverAt(texel + vec2(-1.0, 0.0), lo, hi, size);
    float right = CoverAt(texel + vec2(1.0, 0.0), lo, hi, size);
    float amount = clamp(uCoat, 0.0, 1.0);
    vec2 inCell = texel - lo;
#endif
#ifdef FROZEN
    // The picture goes over to the ice's colour, keeping its light and shade;
    // the outline and one pixel in thirty or so (the same ones in every frame
    // of the cell) catch the light.
    float light = dot(base.rgb, vec3(0.299, 0.587, 0.114));
    vec3 ice = uCoatColor.rgb * (0.55 + 0.9 * light);
    vec3 col = mix(base.rgb, ice, amount);
    float rim = 1.0 - min(min(above, below), min(left, right));
    float glint = fract(sin(dot(inCell, vec2(12.9898, 78.233))) * 43758.5453) > 0.97 ? 1.0 : 0.0;
    col = mix(col, vec3(0.85, 0.95, 1.0), amount * clamp(0.5 * rim + 0.7 * glint, 0.0, 1.0));
    base.rgb = col;
#elif defined(OILY)
    // Darker and browner with more oil; a wet gloss along the top of the
    // figure and in thin slanting streaks.
    vec3 col = mix(base.rgb, base.rgb * vec3(0.34, 0.26, 0.17), amount);
    float top = 1.0 - above;
    float streak = fract((inCell.x + inCell.y) / max(4.0, 0.5 * cell.x)) < 0.1 ? 1.0 : 0.0;
    col += amount * (0.3 * top + 0.12 * streak) * vec3(1.0, 0.92, 0.8);
    base.rgb = min(col, vec3(1.0));
#elif defined(TV_GLITCH)
    // In the picture's own pixels: rows two pixels tall, each torn sideways by
    // up to 1000 times the strength (the offset's x shuffles how far), and a
    // bar three pixels tall every sixteen, half as bright again, set at the
    // offset's y; the whole brightened.
    vec2 size = vec2(textureSize(uMainTex, 0));
    vec2 texel = vTexCoord * size;
    float row = floor(texel.y * 0.5);
    float shuffle = fract(sin(row * 12.9898 + uGlitch.y * 78.233) * 43758.5453) * 2.0 - 1.0;
    vec2 uv = vec2((texel.x + shuffle * uGlitch.w * 1000.0) / size.x, vTexCoord.y);
    float band = fract(texel.y / 16.0 - uGlitch.z) < 3.0 / 16.0 ? 1.5 : 1.0;
    vec4 base = texture(uMainTex, uv);
    base.rgb *= uGlitch.x * band;
#elif defined(TEXTURED)
    vec4 base = texture(uMainTex, vTexCoord);
#else
    vec4 base = vec4(1.0);
#endif
#ifdef WHITE_VERTICES
    fragColor = base * uTint;  // the vertex colour is white: one varying fewer to set up
#else
    fragColor = base * vColor * uTint;
#endif
}
)";

// A square sprite facing the camera as one point: its centre and side in world
// units, and its texture coordinates at its top-left corner on screen with their
// change to the bottom-right. The viewport may be wider than the pass by a margin
// (see DrawItems), which the clip-space scale undoes.
constexpr const char* kPointVertexShader = R"(
layout(location = 0) in vec4 aCentreSide;
layout(location = 1) in vec4 aCorner;
uniform mat4 uViewProjection;
uniform vec3 uPointScale;  // pixels a world unit, then the clip-space scale of x and y
flat out vec4 vCorner;
void main() {
    vCorner = aCorner;
    gl_PointSize = aCentreSide.w * uPointScale.x;
    vec4 p = uViewProjection * vec4(aCentreSide.xyz, 1.0);
    gl_Position = vec4(p.xy * uPointScale.yz, p.zw);
}
)";

// gl_PointCoord runs from 0,0 at the point's top left to 1,1 at its bottom right, so the corner
// plus that fraction of the change gives the texture coordinate. There is no vertex colour here,
// which is why only batches of white vertices may go out as points.
constexpr const char* kPointFragmentShader = R"(
flat in vec4 vCorner;
uniform sampler2D uMainTex;
uniform vec4 uMainTexST;
uniform vec4 uTint;
layout(location = 0) out vec4 fragColor;
void main() {
    vec2 uv = (vCorner.xy + gl_PointCoord * vCorner.zw) * uMainTexST.xy + uMainTexST.zw;
    fragColor = texture(uMainTex, uv) * uTint;
}
)";

// The grading pass: the camera's picture, copied aside, drawn back through a
// colour lookup strip (16 slices of 16 x 16, blue across the slices).
constexpr const char* kGradeVertexShader = R"(
layout(location = 0) in vec2 aPosition;
out vec2 vTexCoord;
void main() {
    vTexCoord = aPosition * 0.5 + 0.5;
    gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

// Lookup blends two slices by hand because blue is spread over separate squares of the strip. With
// blue at 0.5, b is 7.5, so slices 7 and 8 are read and mixed half and half. Red and green land
// between 0.5 and 15.5 within a slice, on or between texel centres, so linear filtering does not
// bleed in from the neighbouring slice. At blue 1 both reads use slice 15.
constexpr const char* kGradeFragmentShader = R"(
in vec2 vTexCoord;
uniform sampler2D uSource;
uniform sampler2D uLookup;
uniform sampler2D uMask;
uniform float uBlend;
uniform int uHasMask;
layout(location = 0) out vec4 fragColor;
vec3 Lookup(vec3 c) {
    float b = c.b * 15.0;
    float b0 = floor(b);
    float b1 = min(b0 + 1.0, 15.0);
    vec2 inSlice = vec2(c.r * 15.0 + 0.5, c.g * 15.0 + 0.5);
    vec3 a = texture(uLookup, vec2((b0 * 16.0 + inSlice.x) / 256.0, inSlice.y / 16.0)).rgb;
    vec3 d = texture(uLookup, vec2((b1 * 16.0 + inSlice.x) / 256.0, inSlice.y / 16.0)).rgb;
    return mix(a, d, b - b0);
}
void main() {
    vec4 src = texture(uSource, vTexCoord);
    float m = uBlend;
    if (uHasMask != 0) m *= texture(uMask, vTexCoord).r;
    fragColor = vec4(mix(src.rgb, Lookup(clamp(src.rgb, 0.0, 1.0)), m), src.a);
}
)";

// The image shaders: each draws a whole picture ("_MainTex") through the
// full-screen quad of the grading pass and reads its other parameters from the
// material by their own names. "uTexel" is one over the source's size.
constexpr const char* kImageHeader = R"(
in vec2 vTexCoord;
uniform sampler2D _MainTex;
uniform vec2 uTexel;
layout(location = 0) out vec4 fragColor;
)";

// The body is joined to the GLSL version header and kImageHeader before compiling, so it may use
// what they declare and must not declare it again.
struct ImageShaderSource {
    ImageShader kind;
    const char* body;
};

// Copy has to stay first, since BlitImage falls back on the first program when no kind matches.
// The uniform names are the keys looked up in the material, and BlitImage fills in only sampler2D,
// float and vec4, so a parameter of another type would keep its zero. As an example of the row
// pattern in Interference, a spacing of 3 and a band of 1 give a period of 4, and with offset 0
// rows 0, 4, 8 and so on darken.
constexpr ImageShaderSource kImageShaders[] = {
    {ImageShader::Copy, R"(
void main() { fragColor = texture(_MainTex, vTexCoord); }
)"},
    // Grey in the displacement picture leaves a pixel where it is; red and
    // green move it sideways and up.
    {ImageShader::Refraction, R"(
uniform sampler2D _RefractTex;
void main() {
    vec2 d = texture(_RefractTex, vTexCoord).rg - 0.5;
    fragColor = texture(_MainTex, vTexCoord + d * 0.05);
}
)"},
    {ImageShader::MouthDistortion, R"(
uniform sampler2D _InterferenceTex;
uniform float _PixelWidth;
uniform float _PixelHeight;
void main() {
    vec2 d = texture(_InterferenceTex, vTexCoord).rg - 0.5;
    vec2 cell = vec2(max(_PixelWidth, 1.0), max(_PixelHeight, 1.0));
    fragColor = texture(_MainTex, vTexCoord + floor(d * 32.0) / cell);
}
)"},
    // Every `spacing + bandThickness` rows, counted from the offset, the first
    // `bandThickness` darken by the intensity.
    {ImageShader::Interference, R"(
uniform highp float _Speed;
uniform highp float _Offset;
uniform float _Intensity;
uniform float _Spacing;
uniform float _BandThickness;
void main() {
    vec4 c = texture(_MainTex, vTexCoord);
    highp float period = max(floor(_Spacing) + floor(_BandThickness), 1.0);
    highp float row = mod(floor(gl_FragCoord.y) + floor(_Offset), period);
    if (row < floor(_BandThickness)) c.rgb *= 1.0 - _Intensity;
    fragColor = c;
}
)"},
    // The lower half wavers sideways and warms, most a quarter of the way up.
    {ImageShader::HeatHaze, R"(
uniform float _HazeTime;
uniform float _HazeStrength;
void main() {
    float h = vTexCoord.y;
    float s = h < 0.5 ? sin(h * 6.2831853) * _HazeStrength : 0.0;
    vec2 uv = vTexCoord;
    uv.x += sin(h * 70.0 + _HazeTime * 4.0) * 0.004 * s;
    vec4 c = texture(_MainTex, uv);
    c.rgb = min(c.rgb + vec3(0.10, 0.04, 0.0) * s, vec3(1.0));
    fragColor = c;
}
)"},
    // Colours within "depthCutOff" of "selColor" become "targetColor".
    {ImageShader::SelectiveColor, R"(
uniform vec4 selColor;
uniform vec4 targetColor;
uniform float depthCutOff;
void main() {
    vec4 c = texture(_MainTex, vTexCoord);
    if (distance(c.rgb, selColor.rgb) <= depthCutOff) c.rgb = targetColor.rgb;
    fragColor = c;
}
)"},
    {ImageShader::Grayscale, R"(
void main() {
    vec4 c = texture(_MainTex, vTexCoord);
    fragColor = vec4(vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114))), c.a);
}
)"},
    {ImageShader::Blur, R"(
uniform vec4 _BlurOffsets;
void main() {
    vec2 o = _BlurOffsets.xy;
    fragColor = 0.25 * (texture(_MainTex, vTexCoord + vec2(o.x, o.y)) +
                        texture(_MainTex, vTexCoord + vec2(-o.x, o.y)) +
                        texture(_MainTex, vTexCoord + vec2(o.x, -o.y)) +
                        texture(_MainTex, vTexCoord + vec2(-o.x, -o.y)));
}
)"},
    // Each channel's part above the threshold, the average of four taps half a
    // pixel of the source apart (so a picture drawn smaller keeps thin lights).
    {ImageShader::BloomBright, R"(
uniform float _Threshold;
void main() {
    vec2 h = uTexel * 0.5;
    vec3 c = 0.25 * (texture(_MainTex, vTexCoord + vec2(h.x, h.y)).rgb +
                     texture(_MainTex, vTexCoord + vec2(-h.x, h.y)).rgb +
                     texture(_MainTex, vTexCoord + vec2(h.x, -h.y)).rgb +
                     texture(_MainTex, vTexCoord + vec2(-h.x, -h.y)).rgb);
    fragColor = vec4(max(c - vec3(_Threshold), vec3(0.0)), 1.0);
}
)"},
    {ImageShader::BloomCombine, R"(
uniform sampler2D _BloomTex;
uniform float _Intensity;
void main() {
    vec4 c = texture(_MainTex, vTexCoord);
    vec3 glow = texture(_BloomTex, vTexCoord).rgb * _Intensity;
    fragColor = vec4(min(c.rgb + glow, vec3(1.0)), c.a);
}
)"},
    // Untouched within 0.45 of the middle (the half diagonal being 1), down to
    // 0.55 of the colour in the corners.
    {ImageShader::Vignette, R"(
void main() {
    vec4 c = texture(_MainTex, vTexCoord);
    float d = length((vTexCoord - 0.5) * 2.0) / 1.41421356;
    c.rgb *= 1.0 - 0.45 * smoothstep(0.45, 1.0, d);
    fragColor = c;
}
)"},
};

// One parameter found by asking the linked program, with the GL type that decides how BlitImage
// sets it and the name that serves as the material's key.
struct ImageUniform {
    GLint location = -1;
    GLenum type = 0;
    std::string name;
};

// The texel size is kept apart from the list because it comes from the source texture, not from
// the material.
struct ImageProgram {
    ImageShader kind = ImageShader::Copy;
    GLuint id = 0;
    GLint texel = -1;
    std::vector<ImageUniform> uniforms;  // the material's, by name
};

// A location stays -1 when the variant lacks that uniform or does not use it. GL ignores a write
// to location -1, so DrawItems can set the common uniforms without asking which program is bound.
struct Program {
    GLuint id = 0;
    GLint viewProjection = -1, mainTexST = -1, mainTex = -1, tint = -1;
    GLint pointScale = -1;                             // the point program's alone
    GLint glitch = -1;                                 // the glitch program's alone
    GLint spriteSize = -1, coat = -1, coatColor = -1;  // the coat programs' alone
};

// Returns a shader the caller has to delete. On failure the shader is deleted here and the
// driver's log, cut to what fits the buffer, travels in the exception.
GLuint Compile(GLenum type, const std::string& source) {
    GLuint sh = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(sh, 1, &text, nullptr);
    glCompileShader(sh);
    GLint ok = 0;
    glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(sh, sizeof log, nullptr, log);
        glDeleteShader(sh);
        throw std::runtime_error(std::string("Shader does not compile: ") + log);
    }
    return sh;
}

// The header goes in front of both stages because the #version line must come first in a GLSL
// source, and so that the two stages see the same defines.
Program Link(const std::string& header, const char* vertex = kVertexShader,
             const char* fragment = kFragmentShader) {
    GLuint vs = Compile(GL_VERTEX_SHADER, header + vertex);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, header + fragment);
    Program p;
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    glLinkProgram(p.id);
    // A shader attached to a program is only marked for deletion, and goes when the program does,
    // so deleting it here leaves the program whole and nobody has to remember the shader names.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
        glDeleteProgram(p.id);
        throw std::runtime_error(std::string("Shader does not link: ") + log);
    }
    p.viewProjection = glGetUniformLocation(p.id, "uViewProjection");
    p.mainTexST = glGetUniformLocation(p.id, "uMainTexST");
    p.mainTex = glGetUniformLocation(p.id, "uMainTex");
    p.tint = glGetUniformLocation(p.id, "uTint");
    p.pointScale = glGetUniformLocation(p.id, "uPointScale");
    p.glitch = glGetUniformLocation(p.id, "uGlitch");
    p.spriteSize = glGetUniformLocation(p.id, "uSpriteSize");
    p.coat = glGetUniformLocation(p.id, "uCoat");
    p.coatColor = glGetUniformLocation(p.id, "uCoatColor");
    return p;
}

// Works on the texture bound to the active unit, so bind first. Setting the minifying filter is a
// must: GL's default expects mipmaps, and these textures have only level 0, which would make them
// incomplete and unreadable in a shader.
void SetFilter(FilterMode f, TextureWrap w = TextureWrap::Clamp) {
    GLint mode = f == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode);
    const GLint wrap = w == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Uniform locations for the grading program, looked up once in the constructor and used by Grade.
struct GradeProgram {
    GLuint id = 0;
    GLint source = -1, lookup = -1, mask = -1, blend = -1, hasMask = -1;
};

// Does the same work as Link but returns the bare program, for the full-screen shaders whose
// uniforms differ from those of the sprite programs.
GLuint LinkSources(const std::string& header, const char* vs, const char* fs) {
    GLuint v = Compile(GL_VERTEX_SHADER, header + vs);
    GLuint f = Compile(GL_FRAGMENT_SHADER, header + fs);
    GLuint id = glCreateProgram();
    glAttachShader(id, v);
    glAttachShader(id, f);
    glLinkProgram(id);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(id, sizeof log, nullptr, log);
        glDeleteProgram(id);
        throw std::runtime_error(std::string("Shader does not link: ") + log);
    }
    return id;
}

// The vertex stream of a pass starts each item on a multiple of four, so the
// runs of quads can share one index pattern.
std::size_t QuadAligned(std::size_t n) {
    // Adding 3 and clearing the two low bits rounds up: 5 becomes 8, while 0 and 8 stay as they
    // are.
    return (n + 3) & ~std::size_t{3};
}

// Consecutive items that go out as one draw call.
struct Batch {
    // May be null; DrawItems then draws as UnlitTexture with the white texture, a white tint and
    // unscaled texture coordinates.
    const Material* material = nullptr;
    // True only when the vertices are marked white and the material's shader is one of the three
    // plain textured kinds. It allows the cheaper program, the drawing as points and the skipping
    // of blending.
    bool white = false;
    bool quads = false;
    bool points = false;         // every quad a square facing the camera: drawn as points
    std::size_t firstOrder = 0;  // its items: order[firstOrder] up to order[endOrder]
    std::size_t endOrder = 0;
    std::size_t firstVertex =
        0;  // in the pass's stream; quads: a multiple of four; points: a point
    std::size_t vertexCount = 0;  // quads: up to the end of the last one; points: how many
    std::size_t firstIndex = 0;   // others: into the pass's own indices
    std::size_t indexCount = 0;
    // DrawItems widens the viewport by this much on each side while it draws the batch.
    float pointMargin = 0.0f;  // points: half the largest side, in pixels
};

// Copied byte for byte into the point buffer and read there as two vec4 attributes, so the order
// and the types of these eight floats must match the attribute setup in the constructor and the
// inputs of kPointVertexShader.
struct PointSprite {
    float x, y, z, side;  // centre and side in world units
    float u, v, du, dv;   // texture coordinates at the top-left corner on screen, and their change
};

// How the pass's camera shows the world, when a world square shows as a square
// with its sides along the screen's: pixels a world unit, and whether screen x
// and y run against world x and y.
struct SquareView {
    // DrawItems does not try points at all while this is 0.
    float pixelsPerUnit = 0.0f;  // 0: squares do not stay squares
    bool mirrorX = false, mirrorY = false;
};

// Clip space is two units wide, so half the viewport turns a clip scale into pixels. With m[0] at
// 0.1 and a viewport 800 pixels wide, a world unit is 0.1 * 800 * 0.5 = 40 pixels, and the height
// has to give 40 as well for a square to stay square.
SquareView SquareViewOf(const CameraPass& pass) {
    // Element m[4 * column + row]: m[1] and m[4] mix x and y, while m[3], m[7], m[11] and m[15]
    // make up w. The terms that move x and y with depth, m[8] and m[9], need no test, because a
    // quad accepted by AsPoint has one z and shifts as a whole.
    const float* m = pass.viewProjection;  // column-major
    // No rotation and no perspective: clip x follows world x alone, clip y world y alone.
    if (m[1] != 0 || m[4] != 0 || m[3] != 0 || m[7] != 0 || m[11] != 0 || m[15] != 1) return {};
    const float sx = std::abs(m[0]) * static_cast<float>(pass.viewportWidth) * 0.5f;
    const float sy = std::abs(m[5]) * static_cast<float>(pass.viewportHeight) * 0.5f;
    // Written as a negated comparison so that NaN is turned away along with 0. The two scales come
    // from separate roundings, hence a relative tolerance: at 40 pixels a unit they may differ by
    // 0.0004.
    if (!(sx > 0) || std::abs(sx - sy) > sx * 1e-5f) return {};
    return {sx, m[0] < 0, m[5] < 0};
}

// A quad (lower-left, lower-right, upper-right, upper-left as it was made) as a
// point, when it is a square along the axes whose texture runs along them too and
// whose side in pixels a point can have.
bool AsPoint(const Vertex* q, const SquareView& view, float largestSide, PointSprite& out) {
    // The comparisons are exact on purpose. A quad that is turned, even slightly, fails them and
    // stays two triangles, since a point cannot be rotated.
    if (q[0].y != q[1].y || q[2].y != q[3].y || q[0].x != q[3].x || q[1].x != q[2].x) return false;
    if (q[0].z != q[1].z || q[0].z != q[2].z || q[0].z != q[3].z) return false;
    if (q[0].v != q[1].v || q[2].v != q[3].v || q[0].u != q[3].u || q[1].u != q[2].u) return false;
    // Both keep their sign: a sprite mirrored by negative scale has a negative width or height,
    // which is used below to pick the corner that shows at the top left.
    const float w = q[1].x - q[0].x, h = q[3].y - q[0].y;
    const float side = std::abs(w);
    if (side != std::abs(h)) return false;
    const float pixels = side * view.pixelsPerUnit;
    // Beyond the driver's largest size a point would be clamped and drawn too small. The negated
    // test also rejects NaN.
    if (!(pixels >= 1.0f) || pixels > largestSide) return false;
    // Which of the quad's columns shows on the left, which of its rows on top.
    const bool firstLeft = (w > 0) != view.mirrorX;
    const bool lastTop = (h > 0) != view.mirrorY;
    // Example: a sprite flipped in x has w below 0, so with an unmirrored view firstLeft is false
    // and the left edge takes the u of corner 1. If u runs from 0 at corner 0 to 1 at corner 1,
    // uLeft is 1 and the change is -1, which makes the point read its texture backwards, as the
    // quad would.
    const float uLeft = firstLeft ? q[0].u : q[1].u, uRight = firstLeft ? q[1].u : q[0].u;
    const float vTop = lastTop ? q[3].v : q[0].v, vBottom = lastTop ? q[0].v : q[3].v;
    out = {(q[0].x + q[1].x) * 0.5f,
           (q[0].y + q[3].y) * 0.5f,
           q[0].z,
           side,
           uLeft,
           vTop,
           uRight - uLeft,
           vBottom - vTop};
    return true;
}

// Binds a streamed buffer, grows it to hold `bytes` when it must and maps them.
// Invalidating lets a driver still drawing from the old contents give fresh
// memory. Null when the driver cannot map it.
void* MapStream(GLuint buffer, std::size_t& capacity, std::size_t bytes) {
    // The buffer is left bound, and the callers count on that when they unmap it or fall back on
    // glBufferSubData. They call only with bytes above 0, because mapping an empty range is a GL
    // error.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity) {
        // At least doubling keeps reallocations rare: a buffer of 1000 bytes asked for 1200 grows
        // to 2000.
        capacity = std::max(bytes, capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    // Invalidating leaves the old contents undefined, so whatever a draw call will read has to be
    // written anew after each mapping.
    return glMapBufferRange(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes),
                            GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT);
}

// Long draws go out in pieces of this many quads or points, and the driver is
// told to start on what it has each time this many have gone out since it last
// was: a software renderer then rasterises one piece while it sets up the next.
constexpr std::size_t kPieceSprites = 4096;

}  // namespace

// Holds the GL names, which need explicit deletion in Shutdown, and vectors that are cleared
// rather than freed so that later passes reuse their memory.
struct GlBackend::State {
    Program textured, texturedWhite, flat, pointProgram, glitch, frozen, oily;
    std::vector<ImageProgram> images;
    GLuint grey = 0;  // what an image shader reads for a picture it was not given
    GradeProgram grade;
    // The vertex array and buffer hold one full-screen quad, used by Grade and by BlitImage. The
    // copy is a texture made at the first graded pass.
    GLuint gradeVao = 0, gradeVbo = 0, gradeCopy = 0;
    int gradeCopyW = 0, gradeCopyH = 0;
    // The vertex array remembers which index buffer is bound to it, so DrawItems switches between
    // ibo and quadIbo while this array is bound.
    GLuint vao = 0, vbo = 0, ibo = 0, quadIbo = 0;
    std::size_t vboBytes = 0;      // the vertex buffer's size
    std::size_t quadCapacity = 0;  // quads the shared index pattern covers
    // Written to by DrawItems in place of the mapped memory and then uploaded in one go.
    std::vector<Vertex> fallback;  // the stream, when the buffer cannot be mapped
    GLuint pointVao = 0, pointVbo = 0;
    std::size_t pointVboBytes = 0;
    std::vector<PointSprite> points;  // the pass's square sprites, in drawing order
    float largestPoint = 0.0f;        // the largest side of a point the driver draws, in pixels
    // Quads and points gone out since the driver was last told to start.
    std::size_t sinceFlush = 0;
    std::vector<Batch> batches;
    GLuint white = 0;
    // The frame is drawn here and copied to the window at the end.
    GLuint screenFbo = 0, screenColor = 0;
    // The size of the storage behind screenFbo, 0 until the first BeginFrame. EndFrame and
    // ReadPixels use it instead of the window's current size, which may have changed since the
    // frame began.
    int screenW = 0, screenH = 0;
    // Indices of the batches that are not quads, rebuilt for each pass and already shifted to the
    // pass's vertex stream.
    std::vector<std::uint32_t> indices;
    // Counted from BeginFrame on. A batch counts once even when it goes out in several pieces.
    int drawCalls = 0;
    // Cleared by Shutdown. The destroy methods look at it so that textures and targets may outlive
    // the GL objects without calling into GL.
    bool alive = true;
};

// epoxy gives the version as ten times the major number plus the minor, so 33 reads as 3.3.
std::string GlBackend::DeviceDescription() const {
    const int version = epoxy_gl_version();
    return std::string(epoxy_is_desktop_gl() ? "OpenGL " : "OpenGL ES ") +
           std::to_string(version / 10) + "." + std::to_string(version % 10);
}

// The version is checked before anything is compiled, so that an old context gives a plain message
// and not a shader error.
GlBackend::GlBackend(Window& window) : s_(std::make_unique<State>()), window_(window) {
    const bool desktop = epoxy_is_desktop_gl();
    const int version = epoxy_gl_version();
    if (desktop ? version < 33 : version < 30)
        throw std::runtime_error("OpenGL 3.3 (or OpenGL ES 3.0) is needed; this context offers " +
                                 std::to_string(version / 10) + "." + std::to_string(version % 10));
    // GLSL ES has no default precision for floats in fragment shaders, so the ES header must name
    // one. Desktop GLSL needs no such line.
    const std::string header =
        desktop ? "#version 330 core\n" : "#version 300 es\nprecision mediump float;\n";
    // The define alone picks the branch in the shared fragment shader; the flat program below is
    // linked with none, which leaves a white base and no texture read.
    s_->textured = Link(header + "#define TEXTURED 1\n");
    s_->texturedWhite = Link(header + "#define TEXTURED 1\n#define WHITE_VERTICES 1\n");
    s_->flat = Link(header);
    s_->glitch = Link(header + "#define TV_GLITCH 1\n");
    s_->frozen = Link(header + "#define FROZEN 1\n");
    s_->oily = Link(header + "#define OILY 1\n");
    s_->pointProgram = Link(header, kPointVertexShader, kPointFragmentShader);
    GradeProgram& g = s_->grade;
    g.id = LinkSources(header, kGradeVertexShader, kGradeFragmentShader);
    g.source = glGetUniformLocation(g.id, "uSource");
    g.lookup = glGetUniformLocation(g.id, "uLookup");
    g.mask = glGetUniformLocation(g.id, "uMask");
    g.blend = glGetUniformLocation(g.id, "uBlend");
    g.hasMask = glGetUniformLocation(g.id, "uHasMask");
    // The parameters are read back from the linked program instead of being listed a second time,
    // so a new shader needs only its entry in kImageShaders as long as its uniforms are of the
    // types BlitImage handles.
    for (const ImageShaderSource& src : kImageShaders) {
        ImageProgram ip;
        ip.kind = src.kind;
        ip.id =
            LinkSources(header, kGradeVertexShader, (std::string(kImageHeader) + src.body).c_str());
        ip.texel = glGetUniformLocation(ip.id, "uTexel");
        GLint count = 0;
        // Only uniforms that affect the result are reported as active, so one that a shader
        // declares but does not use is absent from the list and is not asked of the material.
        glGetProgramiv(ip.id, GL_ACTIVE_UNIFORMS, &count);
        for (GLint i = 0; i < count; ++i) {
            char name[64] = {};
            GLint size = 0;
            GLenum type = 0;
            glGetActiveUniform(ip.id, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type,
                               name);
            // uTexel is set by BlitImage from the source's size, so it must not be looked up in
            // the material.
            if (name[0] == 'u' && std::strcmp(name, "uTexel") == 0) continue;
            ip.uniforms.push_back({glGetUniformLocation(ip.id, name), type, name});
        }
        s_->images.push_back(std::move(ip));
    }
    // Lower left, lower right, upper left, upper right: the order a triangle strip needs to fill
    // clip space with four vertices.
    const float quad[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenVertexArrays(1, &s_->gradeVao);
    glBindVertexArray(s_->gradeVao);
    glGenBuffers(1, &s_->gradeVbo);
    glBindBuffer(GL_ARRAY_BUFFER, s_->gradeVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The call stores the buffer bound at this moment in the vertex array, so binding other array
    // buffers later does not disturb the quad.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);

    glGenVertexArrays(1, &s_->vao);
    glBindVertexArray(s_->vao);
    glGenBuffers(1, &s_->vbo);
    glGenBuffers(1, &s_->ibo);
    glGenBuffers(1, &s_->quadIbo);
    glBindBuffer(GL_ARRAY_BUFFER, s_->vbo);
    // This binding, unlike that of the array buffer, belongs to the vertex array itself; that is
    // why the array has to be bound before an index buffer is.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s_->ibo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised, so a byte of 255 arrives in the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));

    glGenVertexArrays(1, &s_->pointVao);
    glBindVertexArray(s_->pointVao);
    glGenBuffers(1, &s_->pointVbo);
    glBindBuffer(GL_ARRAY_BUFFER, s_->pointVbo);
    glEnableVertexAttribArray(0);
    // One vertex a sprite: the first four floats are the centre and side, the next four the
    // texture corner and its change.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(PointSprite),
                          reinterpret_cast<void*>(offsetof(PointSprite, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(PointSprite),
                          reinterpret_cast<void*>(offsetof(PointSprite, u)));
    // Desktop GL takes a point's size from the shader only when asked; ES always does.
    if (desktop) glEnable(GL_PROGRAM_POINT_SIZE);
    // The driver fills in the smallest and the largest size. AsPoint turns away anything above the
    // second.
    GLfloat pointSizes[2] = {0, 0};
    glGetFloatv(desktop ? GL_POINT_SIZE_RANGE : GL_ALIASED_POINT_SIZE_RANGE, pointSizes);
    s_->largestPoint = pointSizes[1];
    glBindVertexArray(s_->vao);

    // One white pixel takes the place of a picture that a batch or a grading pass does not have:
    // multiplying by it changes nothing.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &s_->white);
    glBindTexture(GL_TEXTURE_2D, s_->white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    SetFilter(FilterMode::Point);
    // 128 of 255 is about 0.502, so a displacement shader that subtracts 0.5 gets about 0.002.
    // MouthDistortion floors 0.002 * 32 to 0, and Refraction shifts by about 0.0001 of the
    // picture.
    const std::uint8_t grey[4] = {128, 128, 128, 128};
    glGenTextures(1, &s_->grey);
    glBindTexture(GL_TEXTURE_2D, s_->grey);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, grey);
    SetFilter(FilterMode::Point);
    // What overlaps is settled by drawing order alone, so the order given to DrawPass is the order
    // seen on screen.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);  // mirrored quads turn their backs
}

GlBackend::~GlBackend() {
    Shutdown();
}

// Needs the context that made the objects to be current. Calling it early is fine: alive makes a
// second call, such as the one from the destructor, return at once.
void GlBackend::Shutdown() {
    if (!s_->alive) return;
    s_->alive = false;
    glDeleteProgram(s_->textured.id);
    glDeleteProgram(s_->texturedWhite.id);
    glDeleteProgram(s_->flat.id);
    glDeleteProgram(s_->glitch.id);
    glDeleteProgram(s_->frozen.id);
    glDeleteProgram(s_->oily.id);
    glDeleteProgram(s_->pointProgram.id);
    glDeleteBuffers(1, &s_->pointVbo);
    glDeleteVertexArrays(1, &s_->pointVao);
    glDeleteProgram(s_->grade.id);
    glDeleteBuffers(1, &s_->gradeVbo);
    glDeleteVertexArrays(1, &s_->gradeVao);
    // Made only on first use, so it may still be 0 here, as may the screen framebuffer and its
    // storage when no frame was begun.
    if (s_->gradeCopy) glDeleteTextures(1, &s_->gradeCopy);
    glDeleteBuffers(1, &s_->vbo);
    glDeleteBuffers(1, &s_->ibo);
    glDeleteBuffers(1, &s_->quadIbo);
    glDeleteVertexArrays(1, &s_->vao);
    glDeleteTextures(1, &s_->white);
    glDeleteTextures(1, &s_->grey);
    for (const ImageProgram& ip : s_->images) glDeleteProgram(ip.id);
    if (s_->screenFbo) glDeleteFramebuffers(1, &s_->screenFbo);
    if (s_->screenColor) glDeleteRenderbuffers(1, &s_->screenColor);
}

// Read from the window at each call, so a resize is noticed by the next BeginFrame.
int GlBackend::ScreenWidth() const {
    return window_.width();
}
int GlBackend::ScreenHeight() const {
    return window_.height();
}

// Blocks until the driver has carried out all the commands given so far, unlike the glFlush in
// DrawItems, which only gets them started.
void GlBackend::Finish() {
    glFinish();
}

int GlBackend::drawCalls() const {
    return s_->drawCalls;
}

// The handle is stored before the upload because UpdateTexture binds the texture through it. The
// caller gives the name back with DestroyTexture.
void GlBackend::CreateTexture(Texture& texture, const Image& pixels) {
    GLuint id = 0;
    glGenTextures(1, &id);
    texture.handle = id;
    UpdateTexture(texture, pixels);
}

// Gives level 0 new storage of the image's size on each call, so the new picture may have other
// dimensions than the old one. The texture is left bound to the active unit.
void GlBackend::UpdateTexture(Texture& texture, const Image& pixels) {
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture.handle));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up top row first, so texture coordinate v counts down from the image's top.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width, pixels.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels.rgba.data());
    SetFilter(texture.filterMode, texture.wrap);
}

// Zeroing the handle makes a second call do nothing.
void GlBackend::DestroyTexture(Texture& texture) {
    GLuint id = static_cast<GLuint>(texture.handle);
    if (id && s_->alive) glDeleteTextures(1, &id);
    texture.handle = 0;
}

// The target's texture must already have its handle and storage, since the framebuffer draws
// straight into it. The handle is set only after the completeness check, so a failed call leaves
// the target's old value alone.
void GlBackend::CreateRenderTarget(RenderTarget& target) {
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           static_cast<GLuint>(target.texture->handle), 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Unbinding comes before the status test so that the failing path, too, leaves no half-made
    // framebuffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteFramebuffers(1, &fbo);
        throw std::runtime_error("Render target \"" + target.name + "\" cannot be drawn into");
    }
    target.handle = fbo;
}

// Frees the framebuffer only; the texture behind it is left to DestroyTexture.
void GlBackend::DestroyRenderTarget(RenderTarget& target) {
    GLuint fbo = static_cast<GLuint>(target.handle);
    if (fbo && s_->alive) glDeleteFramebuffers(1, &fbo);
    target.handle = 0;
}

void GlBackend::BeginFrame() {
    // A window may report a size of 0, and a framebuffer with empty storage is not complete, so
    // each side is at least one pixel.
    const int w = std::max(1, ScreenWidth()), h = std::max(1, ScreenHeight());
    // The names are made once and kept; a change of size only replaces the storage behind them.
    // The last condition covers the first frame.
    if (w != s_->screenW || h != s_->screenH || !s_->screenFbo) {
        if (!s_->screenFbo) glGenFramebuffers(1, &s_->screenFbo);
        if (!s_->screenColor) glGenRenderbuffers(1, &s_->screenColor);
        glBindRenderbuffer(GL_RENDERBUFFER, s_->screenColor);
        // A renderbuffer is enough because this picture is only drawn into, copied and read back,
        // not sampled. Grade, which has to sample it, makes its own copy.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, s_->screenFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  s_->screenColor);
        s_->screenW = w;
        s_->screenH = h;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, s_->screenFbo);
    glViewport(0, 0, w, h);
    // glClear is limited by the scissor, so it must be off for the whole picture to be cleared.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    s_->drawCalls = 0;
}

// The values in order are indices into list.items, drawn from first to last. Grading comes after
// the items because it works on the finished picture of the pass.
void GlBackend::DrawPass(const CameraPass& pass, const DrawList& list,
                         std::span<const std::uint32_t> order) {
    glBindFramebuffer(GL_FRAMEBUFFER,
                      pass.target ? static_cast<GLuint>(pass.target->handle) : s_->screenFbo);
    glViewport(pass.viewportX, pass.viewportY, pass.viewportWidth, pass.viewportHeight);
    if (pass.clear) {
        // glClear ignores the viewport but obeys the scissor, so this keeps the clearing to the
        // camera's own rectangle and spares other cameras' pictures on the same target.
        glEnable(GL_SCISSOR_TEST);
        glScissor(pass.viewportX, pass.viewportY, pass.viewportWidth, pass.viewportHeight);
        glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    if (!order.empty()) DrawItems(pass, list, order);
    if (pass.gradingBlend > 0.0f && pass.gradingLookup) Grade(pass);
}

// Relies on DrawPass having bound the target and set the viewport, and on DrawItems having put the
// viewport back. The picture is copied first because reading a texture while drawing into it gives
// undefined results.
void GlBackend::Grade(const CameraPass& pass) {
    const int w = pass.viewportWidth, h = pass.viewportHeight;
    if (w <= 0 || h <= 0) return;
    glActiveTexture(GL_TEXTURE0);
    if (!s_->gradeCopy) glGenTextures(1, &s_->gradeCopy);
    glBindTexture(GL_TEXTURE_2D, s_->gradeCopy);
    if (w != s_->gradeCopyW || h != s_->gradeCopyH) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The copy is drawn back at the same size, one texel to a pixel, so the nearest texel is
        // the exact one.
        SetFilter(FilterMode::Point);
        s_->gradeCopyW = w;
        s_->gradeCopyH = h;
    }
    // The picture so far, as the pass drew it.
    glBindFramebuffer(GL_READ_FRAMEBUFFER,
                      pass.target ? static_cast<GLuint>(pass.target->handle) : s_->screenFbo);
    // Reads from the framebuffer bound for reading, taking the pass's rectangle into the copy's
    // origin.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, pass.viewportX, pass.viewportY, w, h);
    const GradeProgram& g = s_->grade;
    glUseProgram(g.id);
    glUniform1i(g.source, 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(pass.gradingLookup->handle));
    glUniform1i(g.lookup, 1);
    glActiveTexture(GL_TEXTURE2);
    // The shader skips the mask when uHasMask is 0, but a sampler should still have a complete
    // texture bound.
    glBindTexture(GL_TEXTURE_2D,
                  pass.gradingMask ? static_cast<GLuint>(pass.gradingMask->handle) : s_->white);
    glUniform1i(g.mask, 2);
    glUniform1i(g.hasMask, pass.gradingMask ? 1 : 0);
    glUniform1f(g.blend, pass.gradingBlend);
    // The graded colour has to replace the one below it; blending would mix the two by alpha.
    glDisable(GL_BLEND);
    glBindVertexArray(s_->gradeVao);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    s_->drawCalls += 1;
    // Other methods bind textures without choosing a unit first, so unit 0 is made active again,
    // and the sprite vertex array is bound again for the same reason.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(s_->vao);
}

// Copies the pass's rectangle over the whole of the other target, scaling with the nearest pixel
// when the sizes differ. It ends with the window's framebuffer bound, so whatever draws next must
// bind its own, as DrawPass and BlitImage do.
void GlBackend::CopyPass(const CameraPass& pass, RenderTarget& into) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER,
                      pass.target ? static_cast<GLuint>(pass.target->handle) : s_->screenFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(into.handle));
    glBlitFramebuffer(pass.viewportX, pass.viewportY, pass.viewportX + pass.viewportWidth,
                      pass.viewportY + pass.viewportHeight, 0, 0, into.width, into.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// A destination wins over a pass; with neither, nothing is drawn. A pass limits the drawing to its
// viewport on its own target. The source must not be the texture being drawn into, since GL leaves
// that undefined.
void GlBackend::BlitImage(const Texture& source, RenderTarget* destination, const CameraPass* pass,
                          const ImageMaterial* material) {
    if (destination) {
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(destination->handle));
        glViewport(0, 0, destination->width, destination->height);
    } else if (pass) {
        glBindFramebuffer(GL_FRAMEBUFFER,
                          pass->target ? static_cast<GLuint>(pass->target->handle) : s_->screenFbo);
        glViewport(pass->viewportX, pass->viewportY, pass->viewportWidth, pass->viewportHeight);
    } else {
        return;
    }
    const ImageShader kind = material ? material->shader() : ImageShader::Copy;
    // Starts at the first program, Copy, so a kind without an entry still shows the picture
    // unchanged.
    const ImageProgram* program = &s_->images.front();
    for (const ImageProgram& ip : s_->images)
        if (ip.kind == kind) program = &ip;
    glUseProgram(program->id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(source.handle));
    // Applied on each blit because the settings live in the GL texture, while the fields may have
    // changed since the upload.
    SetFilter(source.filterMode, source.wrap);
    // The sizes are held to at least 1 to avoid dividing by 0. A source 256 wide gives 1/256.
    glUniform2f(program->texel, 1.0f / static_cast<float>(std::max(1, source.width)),
                1.0f / static_cast<float>(std::max(1, source.height)));
    // Unit 0 belongs to the source, so the others count up from 1: in BloomCombine _BloomTex gets
    // unit 1.
    int unit = 1;
    for (const ImageUniform& u : program->uniforms) {
        if (u.type == GL_SAMPLER_2D) {
            if (u.name == "_MainTex") {
                glUniform1i(u.location, 0);
                continue;
            }
            const Texture* t = material ? material->GetTexture(u.name) : nullptr;
            glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
            glBindTexture(GL_TEXTURE_2D, t ? static_cast<GLuint>(t->handle) : s_->grey);
            if (t) SetFilter(t->filterMode, t->wrap);
            glUniform1i(u.location, unit++);
        } else if (u.type == GL_FLOAT) {
            glUniform1f(u.location, material ? material->GetFloat(u.name) : 0.0f);
        } else if (u.type == GL_FLOAT_VEC4) {
            const Vector4 v = material ? material->GetVector(u.name) : Vector4{};
            glUniform4f(u.location, v.x, v.y, v.z, v.w);
        }
    }
    // The result overwrites what the destination held, alpha included.
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(s_->gradeVao);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    s_->drawCalls += 1;
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(s_->vao);
    // Leaves the screen's picture bound whatever the destination was, so a render target just
    // written is no longer being drawn into when something samples it next.
    glBindFramebuffer(GL_FRAMEBUFFER, s_->screenFbo);
}

// Works in steps that depend on each other: group the items into batches, decide which batches
// become points and lay out the rest, fill the buffers to that layout, then issue the draws. The
// buffers are complete before the first draw, so each is written at most once a pass.
void GlBackend::DrawItems(const CameraPass& pass, const DrawList& list,
                          std::span<const std::uint32_t> order) {
    // The batches first: consecutive items of one material and kind.
    auto& batches = s_->batches;
    batches.clear();
    for (std::size_t o = 0; o < order.size(); ++o) {
        const DrawItem& it = list.items[order[o]];
        // An empty item neither starts nor ends a batch, so equal items on both sides of it still
        // go out together.
        if (it.vertexCount == 0) continue;
        // The shaders of their own never draw as points.
        const bool white = it.whiteVertices && it.material &&
                           (it.material->shader() == ShaderKind::UnlitTexture ||
                            it.material->shader() == ShaderKind::UnlitTinted ||
                            it.material->shader() == ShaderKind::Additive);
        // Only neighbours are joined. Items with materials A, A, B, A make three batches, since
        // moving the last A forward would change what covers what.
        if (batches.empty() || batches.back().material != it.material ||
            batches.back().white != white || batches.back().quads != it.quads) {
            Batch b;
            b.material = it.material;
            b.white = white;
            b.quads = it.quads;
            b.firstOrder = o;
            batches.push_back(b);
        }
        batches.back().endOrder = o + 1;
    }
    // The buffers must not be mapped at a size of 0, and there would be nothing to draw.
    if (batches.empty()) return;

    // A batch of white quads that are all squares facing the camera goes out as
    // points, one a sprite instead of two triangles and four vertices; the others
    // take their place in the vertex stream, so the vertices can be written once,
    // in drawing order, straight into the buffer.
    const SquareView view = SquareViewOf(pass);
    auto& points = s_->points;
    auto& idx = s_->indices;
    points.clear();
    idx.clear();
    std::size_t total = 0, quads = 0;
    for (Batch& b : batches) {
        // Without the white test, a vertex colour would be lost, as a point sprite carries none.
        if (b.quads && b.white && view.pixelsPerUnit > 0) {
            const std::size_t first = points.size();
            float largest = 0.0f;
            bool all = true;
            // Stops at the first quad that cannot be a point: a batch is drawn wholly one way or
            // the other, which keeps its drawing order.
            for (std::size_t o = b.firstOrder; all && o < b.endOrder; ++o) {
                const DrawItem& it = list.items[order[o]];
                const Vertex* v = list.vertices.data() + it.firstVertex;
                for (std::uint32_t q = 0; all && q + 4 <= it.vertexCount; q += 4) {
                    PointSprite p;
                    all = AsPoint(v + q, view, s_->largestPoint, p);
                    if (all) {
                        points.push_back(p);
                        largest = std::max(largest, p.side);
                    }
                }
            }
            if (all) {
                b.points = true;
                // Counts in the point buffer, not in the vertex stream, so the continue below
                // leaves total as it is.
                b.firstVertex = first;
                b.vertexCount = points.size() - first;
                // A largest side of 2 units at 40 pixels a unit gives a margin of 40 pixels. It is
                // rounded up so that the centre of a sprite still partly in view falls within the
                // widened viewport.
                b.pointMargin = std::ceil(largest * view.pixelsPerUnit * 0.5f);
                continue;
            }
            // Takes back the sprites this batch had added before one failed, so the next point
            // batch starts where this one did.
            points.resize(first);
        }
        b.firstVertex = QuadAligned(total);
        b.firstIndex = idx.size();
        for (std::size_t o = b.firstOrder; o < b.endOrder; ++o) {
            const DrawItem& it = list.items[order[o]];
            const std::size_t at = QuadAligned(total);
            if (!it.quads) {
                // Indices in the list count from its first vertex, so the item's old start is
                // taken off and its new one added. Index 102 of an item that began at 100 and now
                // sits at 8 becomes 10. When the old start is larger the subtraction wraps, and
                // the unsigned addition wraps back.
                const auto base = static_cast<std::uint32_t>(at) - it.firstVertex;
                for (std::uint32_t k = it.firstIndex; k < it.firstIndex + it.indexCount; ++k)
                    idx.push_back(list.indices[k] + base);
                b.indexCount += it.indexCount;
            }
            total = at + it.vertexCount;
        }
        b.vertexCount = total - b.firstVertex;
        // The shared pattern starts at vertex 0 of the stream, so it must reach the end of the
        // last quad batch, not just cover the longest one. With total at 22 it has to cover 24 / 4
        // = 6 quads.
        if (b.quads) quads = std::max(quads, QuadAligned(total) / 4);
    }

    if (total > 0) {
        glBindVertexArray(s_->vao);
        const std::size_t bytes = total * sizeof(Vertex);
        auto* out = static_cast<Vertex*>(MapStream(s_->vbo, s_->vboBytes, bytes));
        // Mapping can fail; the vertices are then gathered in memory and uploaded below, which
        // works because MapStream has already given the buffer its storage.
        if (!out) {
            s_->fallback.resize(total);
            out = s_->fallback.data();
        }
        std::size_t at = 0;
        // Has to repeat the layout of the loop above step for step, rounding up before each item
        // and skipping the point batches; otherwise the firstVertex and the indices worked out
        // there would point at other vertices.
        for (const Batch& b : batches) {
            if (b.points) continue;
            for (std::size_t o = b.firstOrder; o < b.endOrder; ++o) {
                const DrawItem& it = list.items[order[o]];
                at = QuadAligned(at);
                std::copy_n(list.vertices.data() + it.firstVertex, it.vertexCount, out + at);
                at += it.vertexCount;
            }
        }
        // A mapped buffer must be unmapped before a draw call reads from it; the fallback is
        // uploaded instead.
        if (out == s_->fallback.data())
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), out);
        else
            glUnmapBuffer(GL_ARRAY_BUFFER);
    }
    if (!points.empty()) {
        const std::size_t bytes = points.size() * sizeof(PointSprite);
        // The sprites already lie together in memory, so a failed mapping needs no second vector
        // here.
        if (void* out = MapStream(s_->pointVbo, s_->pointVboBytes, bytes)) {
            std::memcpy(out, points.data(), bytes);
            glUnmapBuffer(GL_ARRAY_BUFFER);
        } else {
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), points.data());
        }
    }

    // The pattern is the same in every pass, so it is uploaded again only when it has to grow, and
    // then at least doubles.
    if (quads > s_->quadCapacity) {
        // Quad q is vertices 4q to 4q + 3: 4q, 4q+1, 4q+2 and 4q, 4q+2, 4q+3.
        s_->quadCapacity = std::max(quads, s_->quadCapacity * 2);
        std::vector<std::uint32_t> pattern(s_->quadCapacity * 6);
        for (std::size_t q = 0; q < s_->quadCapacity; ++q) {
            const auto v = static_cast<std::uint32_t>(q * 4);
            const std::uint32_t six[6] = {v, v + 1, v + 2, v, v + 2, v + 3};
            std::copy_n(six, 6, pattern.data() + q * 6);
        }
        // The index buffer binding is stored in the bound vertex array, so binding without this
        // line could change another array's.
        glBindVertexArray(s_->vao);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s_->quadIbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(pattern.size() * sizeof(std::uint32_t)),
                     pattern.data(), GL_STATIC_DRAW);
    }
    if (!idx.empty()) {
        glBindVertexArray(s_->vao);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s_->ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)), idx.data(),
                     GL_STREAM_DRAW);
    }
    glActiveTexture(GL_TEXTURE0);
    // Mirrors GL's own blend switch to spare needless calls; both start as off.
    bool blending = false;
    glDisable(GL_BLEND);

    // Tells the driver to start on what it has once enough has gone out.
    auto issued = [this](std::size_t sprites) {
        // The count carries over from batch to batch and pass to pass: after 3000 sprites, another
        // 3000 bring it to 6000, which is past 4096, so the driver is started and the count begins
        // again.
        s_->sinceFlush += sprites;
        if (s_->sinceFlush >= kPieceSprites) {
            glFlush();
            s_->sinceFlush = 0;
        }
    };
    for (const Batch& b : batches) {
        const Material* m = b.material;
        ShaderKind kind = m ? m->shader() : ShaderKind::UnlitTexture;
        // The points test comes first because a point batch needs the program that matches its
        // buffer's layout. Such a batch is white, so its material is one of the textured kinds and
        // no special effect is lost.
        const Program& p = b.points                           ? s_->pointProgram
                           : kind == ShaderKind::FlatColor    ? s_->flat
                           : kind == ShaderKind::TVGlitch     ? s_->glitch
                           : kind == ShaderKind::FrozenCutout ? s_->frozen
                           : kind == ShaderKind::OilyCutout   ? s_->oily
                           : b.white                          ? s_->texturedWhite
                                                              : s_->textured;
        glUseProgram(p.id);
        if (kind == ShaderKind::TVGlitch && m) {
            // The order in which these are packed must match the shader: x is the brightness, y
            // and z are the offset, w is the strength.
            const Vector4 o = m->GetVector("_GlitchOffset");
            glUniform4f(p.glitch, m->GetFloat("_Brightness"), o.x, o.y,
                        m->GetFloat("_DistortStrength"));
        }
        if ((kind == ShaderKind::FrozenCutout || kind == ShaderKind::OilyCutout) && m) {
            const Vector4 cell = m->GetVector("_SpriteSize");
            glUniform2f(p.spriteSize, cell.x, cell.y);
            const bool frozen = kind == ShaderKind::FrozenCutout;
            // Both coats share one program interface, and the material's key alone differs. The
            // ice colour is set for both, but the oily shader does not use it.
            glUniform1f(p.coat, m->GetFloat(frozen ? "_Frozen" : "_Oily"));
            const Color ice = m->GetColor("_FrozenCol");
            glUniform4f(p.coatColor, ice.r, ice.g, ice.b, ice.a);
        }
        // The matrix is already column-major, as GL expects, so it is not transposed.
        glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, pass.viewProjection);
        Color tint = m ? m->ShaderTint() : Color::white();
        glUniform4f(p.tint, tint.r, tint.g, tint.b, tint.a);
        Vector2 sc = m ? m->mainTextureScale() : Vector2{1, 1};
        Vector2 of = m ? m->mainTextureOffset() : Vector2{};
        glUniform4f(p.mainTexST, sc.x, sc.y, of.x, of.y);
        const Texture* tex = m ? m->mainTexture() : nullptr;
        // Without a texture the white pixel is bound, leaving only vertex colour and tint to show.
        glBindTexture(GL_TEXTURE_2D, tex ? static_cast<GLuint>(tex->handle) : s_->white);
        glUniform1i(p.mainTex, 0);
        // An opaque texture through opaque white vertices and tint covers what is
        // below it: blending would give its own colour back, so it is skipped.
        const bool opaque = b.white && tex && tex->opaque && tint.a >= 1.0f &&
                            (kind == ShaderKind::UnlitTexture || kind == ShaderKind::UnlitTinted);
        // Equal means the switch is wrong, since blending should be the opposite of opaque. At the
        // start both are false for a see-through batch, so blending is turned on; a following
        // opaque batch finds both true and turns it off.
        if (blending == opaque) {
            blending = !opaque;
            if (blending)
                glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
        }
        // Additive sprites add their colour, weighted by alpha, to what is there. The others treat
        // alpha separately so that a target keeps its cover: alpha 0.5 over 1 gives 0.5 + 0.5 = 1,
        // where the colour's factors would give 0.25 + 0.5 = 0.75.
        if (kind == ShaderKind::Additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
        if (b.points) {
            // A point whose centre leaves the viewport may be dropped whole, so the
            // viewport is widened by half the largest side and the scissor keeps
            // the picture to the pass.
            const int margin = static_cast<int>(b.pointMargin);
            const int w = pass.viewportWidth, h = pass.viewportHeight;
            glViewport(pass.viewportX - margin, pass.viewportY - margin, w + 2 * margin,
                       h + 2 * margin);
            glEnable(GL_SCISSOR_TEST);
            glScissor(pass.viewportX, pass.viewportY, w, h);
            // Shrinks clip space by as much as the viewport grew. With a width of 800 and a margin
            // of 40 the factor is 800 / 880, so a centre at clip x 1 still lands at pixel 800 of
            // the pass and not at 840.
            glUniform3f(p.pointScale, view.pixelsPerUnit,
                        static_cast<float>(w) / static_cast<float>(w + 2 * margin),
                        static_cast<float>(h) / static_cast<float>(h + 2 * margin));
            glBindVertexArray(s_->pointVao);
            // 10000 points go out as 4096, 4096 and 1808.
            for (std::size_t done = 0; done < b.vertexCount; done += kPieceSprites) {
                const std::size_t n = std::min(kPieceSprites, b.vertexCount - done);
                glDrawArrays(GL_POINTS, static_cast<GLint>(b.firstVertex + done),
                             static_cast<GLsizei>(n));
                issued(n);
            }
            // Undoes the changes made for points; the batches that follow, and Grade after them,
            // expect the pass's own viewport, no scissor and the sprite vertex array.
            glBindVertexArray(s_->vao);
            glDisable(GL_SCISSOR_TEST);
            glViewport(pass.viewportX, pass.viewportY, w, h);
        } else if (b.quads) {
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s_->quadIbo);
            const std::size_t count = b.vertexCount / 4;
            for (std::size_t done = 0; done < count; done += kPieceSprites) {
                const std::size_t n = std::min(kPieceSprites, count - done);
                // Turns the batch's place in the stream into one in the pattern: a batch from
                // vertex 8 starts at quad 2, which is index 12 and byte 48. This works only
                // because quad batches begin on a multiple of four.
                const std::size_t first = (b.firstVertex / 4 + done) * 6;
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(first * sizeof(std::uint32_t)));
                issued(n);
            }
        } else {
            // The quad batches bind another index buffer to the same vertex array, so it is chosen
            // anew for each batch.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s_->ibo);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(b.firstIndex * sizeof(std::uint32_t)));
            // Six indices make up one quad, so plain triangles are counted towards the next flush
            // on the same scale.
            issued(b.indexCount / 6);
        }
        s_->drawCalls += 1;
    }
    // Brings GL back to the state the other methods, and the next pass, start from.
    glDisable(GL_BLEND);
}

// Copies the picture to the window at the size it was drawn at and only then swaps, since the swap
// shows what the window's back buffer holds. The off-screen picture survives, so ReadPixels still
// works afterwards.
void GlBackend::EndFrame() {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s_->screenFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, s_->screenW, s_->screenH, 0, 0, s_->screenW, s_->screenH,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    window_.SwapBuffers();
}

// With no target it reads the frame's own picture. Its size is 0 before the first BeginFrame,
// which is what the exception catches. The call waits until the pending drawing is done.
Image GlBackend::ReadPixels(const RenderTarget* target) {
    int w = target ? target->width : s_->screenW;
    int h = target ? target->height : s_->screenH;
    if (w <= 0 || h <= 0) throw std::logic_error("Nothing has been drawn yet to read back");
    Image img(w, h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER,
                      target ? static_cast<GLuint>(target->handle) : s_->screenFbo);
    // Asks for rows without padding, matching the tightly packed image they are written into.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    img.FlipRows();  // GL gives the bottom row first
    return img;
}

}  // namespace engine
