/*
 * Places a sprite in a parent; the file overload makes the sprite and passes it to the other.
 */
#include "widgets/Picture.h"

#include <utility>

#include "engine/nodes/Sprite.h"

namespace widgets {

eng::Sprite* addPicture(eng::Node* parent, const std::string& file, eng::Vec2 at, int z)
{
    return addPicture(parent, eng::Sprite::create(file), at, z);
}

eng::Sprite* addPicture(eng::Node* parent, eng::RefPtr<eng::Sprite> picture, eng::Vec2 at, int z)
{
    if (!parent || !picture)
        return nullptr;
    picture->setPosition(at);
    parent->addChild(picture.get(), z);
    // The returned pointer owns nothing: it is good while the parent, or another holder, keeps the
    // picture.
    return picture.get();
}

} // namespace widgets
