/*
 * Builds menu items from one picture and switches them between live and greyed out. The click is
 * wrapped into the item's callback, so whatever activates the item, a tap or a key, plays it too.
 */
#include "widgets/PictureButton.h"

#include <utility>

#include "engine/nodes/Sprite.h"
#include "progress/hSound.h"

namespace widgets {

eng::RefPtr<eng::MenuItem> makePictureButton(const std::string& file, int id, PressSound sound,
                                             eng::MenuCallback onPress, eng::Color3B pressedTint)
{
    // Two sprites of the same file, because the tint below must colour the pressed one alone.
    auto normal = eng::Sprite::create(file);
    auto pressed = eng::Sprite::create(file);
    if (!normal || !pressed)
        return nullptr;
    pressed->setColor(pressedTint);
    eng::MenuCallback callback = std::move(onPress);
    if (sound == PressSound::Click)
        callback = [then = std::move(callback)](eng::MenuItem* sender) {
            // Sounds before the callback and even when there is none.
            playPressSound();
            if (then)
                then(sender);
        };
    auto item = eng::MenuItem::create(normal, pressed, std::move(callback));
    if (!item)
        return nullptr;
    item->setUserData(id);
    return item;
}

void playPressSound()
{
    if (hSound* sound = hSound::sharedInstand())
        sound->Sound_Effect(kPressSound);
}

void setButtonLive(eng::MenuItem* button, bool live)
{
    if (!button)
        return;
    button->setEnabled(live);
    // White is the neutral tint, which brings back the picture's own colours.
    button->setColor(live ? eng::Color3B::WHITE : kPressedGrey);
}

} // namespace widgets
