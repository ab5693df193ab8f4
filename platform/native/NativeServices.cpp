/*
 * Creates the HTTP, picture and text services, either as a bundle for a platform to install or put
 * straight into the engine's singletons.
 */
#include "platform/native/NativeServices.h"

#include "engine/platform/AppIdentity.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/services/Audio.h"
#include "engine/services/Http.h"
#include "platform/curl/CurlTransport.h"
#include "platform/sdl/render/ImageDecoder.h"
#include "platform/text/FontconfigLocator.h"
#include "platform/text/TtfTextEngine.h"

namespace native {

// Uses the text engine's own fallback list, so both name the same fonts.
void prepareServices() { text::prepareFontconfig(text::TtfTextEngine::fallbackFonts()); }

eng::PlatformServices nativeServices(const eng::AppIdentity& app)
{
    eng::PlatformServices s;
    s.http = std::make_unique<curl::CurlTransport>();
    s.pictures = std::make_unique<sdl::ImageDecoder>();
    s.text = std::make_unique<text::TtfTextEngine>(app.fontFamilies, std::make_unique<text::FontconfigLocator>());
    return s;
}

// The identity is applied before the services are built from it. The bundle's audio slot stays
// empty and no audio device is set here.
void installNativeServices(const eng::AppIdentity& app)
{
    eng::applyIdentity(app);
    eng::PlatformServices s = nativeServices(app);
    eng::HttpClient::getInstance()->setTransport(std::move(s.http));
    eng::TextureCache::getInstance()->setPictureDecoder(std::move(s.pictures));
    eng::FontManager::getInstance()->setTextEngine(std::move(s.text));
}

} // namespace native
