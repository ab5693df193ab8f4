#pragma once
// What the game loads from assets/, with the sizes its layouts are made for, and small
// helpers to read the files in the tests.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace assets_test {

enum class Fit { Exact, About };

struct Picture {
    std::string path; // relative to the assets folder
    int w, h;
    Fit fit;
};

// Every picture the game names, from the asset manifest.
std::vector<Picture> pictures();

// The language numbers of the word tables (0 English .. 15 Turkish).
constexpr int kLanguages = 16;
// The families of localised pictures: base name under language/ and the English size.
struct LocalisedBase {
    const char* name;
    int w, h;
};
const std::vector<LocalisedBase>& localisedBases();
// Pictures with words that the game loads by a fixed name, with the English size; each has a
// version "language/STEM_L.EXT" for every language L from 1 to 15.
const std::vector<Picture>& localisedFixedPictures();
// The language version of a fixed-name picture as the pack names it.
std::string languageVersion(const std::string& path, int language);

std::string assetPath(const std::string& rel);
bool fileExists(const std::string& rel);
std::string readFile(const std::string& rel);

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The picture decoded and converted to RGBA32 (byte order R, G, B, A), or null.
Surface loadRGBA(const std::string& rel);

struct Rgba {
    unsigned char r, g, b, a;
    bool operator==(const Rgba& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
};
Rgba pixel(const SDL_Surface* s, int x, int y);

} // namespace assets_test
