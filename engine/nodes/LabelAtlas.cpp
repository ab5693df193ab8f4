/*
 * Draws a string as a row of fixed-size cells cut from one picture. setString() counts the
 * characters that have a cell and sizes the node from that count, and draw() walks the same string
 * with the same test, so the drawn row fills exactly the measured width. Both go through cellOf(),
 * which must stay their common rule.
 */
#include "engine/nodes/Label.h"

#include <algorithm>

#include "engine/core/NodeRecordWriter.h"
#include "engine/render/DrawList.h"

namespace eng {

namespace {

// Cell index of a character, or -1 when the atlas has no such cell.
int cellOf(char ch, char first, int cells)
{
    // The casts keep bytes above 127 from turning negative where char is signed. With first '0',
    // '7' gives 55 - 48 = 7 and '/' gives -1, which is refused.
    const int i = int(static_cast<unsigned char>(ch)) - int(static_cast<unsigned char>(first));
    return (i >= 0 && i < cells) ? i : -1;
}

} // namespace

RefPtr<LabelAtlas> LabelAtlas::create(const std::string& text, const std::string& file, int cellWidth, int cellHeight,
                                      char firstChar)
{
    return adoptInit(new (std::nothrow) LabelAtlas(), &LabelAtlas::initWithString, text, file, cellWidth, cellHeight,
                     firstChar);
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& file, int cellWidth, int cellHeight,
                                char firstChar)
{
    if (!Node::init())
        return false;
    // Anchor (0, 0) like the classic number labels: the position is the lower-left corner.
    setAnchorPoint(Vec2(0, 0));
    file_ = file;
    texture_ = TextureCache::getInstance()->addImage(file); // logs once when missing
    cellW_ = std::max(0, cellWidth);
    cellH_ = std::max(0, cellHeight);
    first_ = firstChar;
    text_.clear();
    // Comes last because the size depends on the texture, the cell size and the first character
    // set above.
    setString(text);
    return true;
}

void LabelAtlas::setString(const std::string& text)
{
    text_ = text;
    // Without a picture or a cell width there are no cells, which also avoids dividing by zero. A
    // picture 100 wide with cells of 10 has 10 cells; from '0', "1a2" then shows 2 characters and
    // is 20 wide.
    const int cells = (texture_ && cellW_ > 0) ? texture_->width() / cellW_ : 0;
    int shown = 0;
    for (char ch : text_)
        if (cellOf(ch, first_, cells) >= 0)
            ++shown;
    setContentSize(Size(float(shown * cellW_), shown ? float(cellH_) : 0.f));
}

void LabelAtlas::describe(NodeRecordWriter& out) const
{
    Node::describe(out);
    out.writeString("text", text_);
    out.writeString("file", file_);
}

void LabelAtlas::draw(DrawList& out, const Affine& world, std::uint8_t opacity, Color3B color)
{
    if (!texture_ || cellW_ <= 0 || cellH_ <= 0)
        return;
    const int cells = texture_->width() / cellW_;
    const Color4B tint(color, opacity);
    int slot = 0;
    for (char ch : text_) {
        const int cell = cellOf(ch, first_, cells);
        if (cell < 0)
            continue; // not in the atlas: skipped, takes no room
        out.addQuad(texture_.get(), Rect(float(cell * cellW_), 0, float(cellW_), float(cellH_)), world,
                    Rect(float(slot * cellW_), 0, float(cellW_), float(cellH_)), tint);
        ++slot;
    }
}

} // namespace eng
