#pragma once
// The text engine on SDL_ttf and fontconfig, for the window and headless alike. A font name
// maps to installed fonts through fontconfig, the identity's preferred family first; then
// come fallbacks for the scripts the applications' languages use.
#include <map>
#include <vector>

#include "engine/platform/AppIdentity.h"
#include "engine/render/TextEngine.h"

namespace sdl {

class TtfTextEngine : public eng::TextEngine {
public:
    explicit TtfTextEngine(std::vector<eng::FontFamily> families = {});
    eng::Size measure(const std::string& utf8, const eng::TextStyle& style) override;
    std::vector<std::string> layoutLines(const std::string& utf8, const eng::TextStyle& style) override;
    eng::RefPtr<eng::Texture> render(const std::string& utf8, const eng::TextStyle& style) override;
    std::vector<std::string> chainFor(const std::string& font) override;
    std::string fontFileFor(const std::string& utf8, const std::string& font, float size) override;

    struct Face {
        std::string file;
        int index = 0;
        bool operator==(const Face&) const = default;
    };

private:
    const std::vector<Face>& chainOf(const std::string& name);
    std::vector<Face> buildChain(const std::string& name) const;

    std::vector<eng::FontFamily> families_;
    std::map<std::string, std::vector<Face>> chains_;
};

} // namespace sdl
