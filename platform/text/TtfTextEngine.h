#pragma once
// The text engine on SDL_ttf, for the window, headless and the browser page alike. A font name
// maps to font files through the locator (fontconfig on the machine), the identity's preferred
// family first; then come fallbacks for the scripts the applications' languages use. Where fonts
// come later (the browser page), `late` says which are here.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/AppIdentity.h"
#include "engine/render/TextEngine.h"
#include "platform/text/FontLocator.h"
#include "platform/text/LateFonts.h"

namespace text {

class TtfTextEngine : public eng::TextEngine {
public:
    TtfTextEngine(std::vector<eng::FontFamily> families, std::unique_ptr<FontLocator> locator,
                  std::unique_ptr<LateFonts> late = nullptr);
    eng::Size measure(const std::string& utf8, const eng::TextStyle& style) override;
    std::vector<std::string> layoutLines(const std::string& utf8, const eng::TextStyle& style) override;
    eng::RefPtr<eng::Texture> render(const std::string& utf8, const eng::TextStyle& style) override;
    std::vector<std::string> chainFor(const std::string& font) override;
    std::string fontFileFor(const std::string& utf8, const std::string& font, float size) override;
    // The (family, language) fonts that follow every font name's own, in this order.
    static const std::vector<std::pair<std::string, std::string>>& fallbackFonts();

private:
    const std::vector<FontFace>& chainOf(const std::string& name);
    std::vector<FontFace> buildChain(const std::string& name) const;

    std::vector<eng::FontFamily> families_;
    std::unique_ptr<FontLocator> locator_;
    std::unique_ptr<LateFonts> late_;
    std::map<std::string, std::vector<FontFace>> chains_;
};

} // namespace text
