/*
 * Assembles the consent popups' panel in two steps: makeConsentPanel creates the background with
 * its pictures and learn-more button, then addButtonRow puts the answer buttons on it. Both pass
 * the caller's callback to their buttons, which are told apart by id.
 */
#include "consent/ConsentPanel.h"

#include <vector>

#include "progress/NationSprite.h"
#include "widgets/Picture.h"
#include "widgets/PictureButton.h"

namespace consent {

namespace {

constexpr const char* kLearnMoreFile = "gdpr/gdpr_btn_learnmore.webp";

// A picture at a place given as fractions of the panel's size.
bool addPicture(eng::Sprite* panel, const char* file, float fx, float fy)
{
    // With a background 400 wide, a title at 0.37 is centred on x = 148, so the layout follows the
    // picture's size.
    const eng::Size s = panel->getContentSize();
    return widgets::addPicture(panel, localisedPicture(file), eng::Vec2(fx * s.width, fy * s.height)) != nullptr;
}

} // namespace

eng::RefPtr<eng::Sprite> makeConsentPanel(const PanelPictures& pictures, int learnMoreId, eng::MenuCallback onPress)
{
    auto panel = eng::Sprite::create(kPanelFile);
    if (!panel || !addPicture(panel, pictures.title, pictures.titleX, 0.9f) ||
        !addPicture(panel, pictures.text, 0.5f, 0.66f))
        return nullptr;
    auto learnMore =
        widgets::makePictureButton(localisedPicture(kLearnMoreFile), learnMoreId, widgets::PressSound::Silent, onPress);
    if (!learnMore)
        return nullptr;
    const eng::Size s = panel->getContentSize();
    learnMore->setPosition(0.82f * s.width, 0.41f * s.height);
    auto menu = eng::Menu::create({learnMore.get()});
    if (!menu)
        return nullptr;
    panel->addChild(menu);
    return panel;
}

std::vector<eng::MenuItem*> addButtonRow(eng::Sprite* panel, const std::vector<std::pair<const char*, int>>& buttons,
                                         float gap, const eng::MenuCallback& onPress)
{
    // Holds a reference to each button until the menu takes them over; raw alone would not keep
    // them alive between loop passes.
    std::vector<eng::RefPtr<eng::MenuItem>> items;
    std::vector<eng::MenuItem*> raw;
    for (const auto& [file, id] : buttons) {
        auto item = widgets::makePictureButton(localisedPicture(file), id, widgets::PressSound::Silent, onPress);
        // The panel has not been touched yet, so a failed button leaves no partial row behind.
        if (!item)
            return {};
        raw.push_back(item.get());
        items.push_back(item);
    }
    auto menu = eng::Menu::createWithArray(raw);
    if (!menu)
        return {};
    menu->alignItemsHorizontallyWithPadding(gap);
    const eng::Size s = panel->getContentSize();
    menu->setPosition(0.5f * s.width, 0.19f * s.height);
    panel->addChild(menu);
    // The pointers own nothing and are valid only while the menu keeps its buttons. Callers rely
    // on the order: PopupGDPRLayer binds Enter to row[1], the second button passed in.
    return raw;
}

} // namespace consent
