/*
 * Assembles the shared parts of a popup: cover, panel and buttons. addCoveredPanel puts the cover
 * in before the panel, and addCloseButton then works from the finished panel's size. Returned
 * plain pointers are owned by the node tree.
 */
#include "widgets/PopupParts.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace widgets {

eng::Menu* addDarkCover(eng::Node* popup, std::uint8_t alpha)
{
    if (!popup)
        return nullptr;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    auto menu = eng::Menu::create();
    if (!menu)
        return nullptr;
    // Two layers darken more than one: with ordinary blending, alpha 120 lets about 53 % through
    // each, so about 28 % through both.
    for (int i = 0; i < 2; ++i) {
        auto dark = eng::LayerColor::create(eng::Color4B(0, 0, 0, alpha));
        auto item = dark ? eng::MenuItem::create(dark.get(), nullptr, nullptr) : nullptr;
        if (!item)
            return nullptr;
        item->setPosition(win.width / 2, win.height / 2);
        menu->addChild(item);
    }
    // Added only once both layers exist, so a failure leaves the popup untouched.
    popup->addChild(menu);
    return menu.get();
}

eng::RefPtr<eng::Scale9Sprite> makePopupPanel(eng::Size size, const char* file)
{
    auto panel = eng::Scale9Sprite::create(file, eng::Rect(0, 0, 48, 48), eng::Rect(18, 18, 12, 12));
    if (panel)
        panel->setPreferredSize(size);
    return panel;
}

eng::Menu* addButtonMenu(eng::Node* parent, eng::MenuItem* button, eng::Vec2 position, int z)
{
    if (!parent || !button)
        return nullptr;
    auto menu = eng::Menu::create({button});
    if (!menu)
        return nullptr;
    button->setPosition(0, 0);
    menu->setPosition(position);
    parent->addChild(menu, z);
    return menu.get();
}

eng::Scale9Sprite* addCoveredPanel(eng::Node* popup, eng::Size size, std::uint8_t alpha, float rise)
{
    if (!addDarkCover(popup, alpha))
        return nullptr;
    auto panel = makePopupPanel(size);
    if (!panel)
        return nullptr;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // A positive rise moves the panel up, as y grows upwards.
    panel->setPosition(win.width / 2, win.height / 2 + rise);
    popup->addChild(panel);
    return panel.get();
}

eng::MenuItem* addCloseButton(eng::Node* panel, int id, PressSound sound, eng::MenuCallback onPress)
{
    if (!panel)
        return nullptr;
    // A failed button needs no check here: addButtonMenu returns null for it.
    auto close = makePictureButton("menu/mainmenu_button_popupclose.png", id, sound, std::move(onPress));
    const eng::Size size = panel->getContentSize();
    // Slightly beyond the corner: a panel of 400 by 300 puts the button's centre at (404, 303).
    if (!addButtonMenu(panel, close.get(), eng::Vec2(1.01f * size.width, 1.01f * size.height)))
        return nullptr;
    return close.get();
}

} // namespace widgets
