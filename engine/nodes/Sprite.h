#pragma once
// A picture. Its content size is the picture's pixel size; a picture that cannot be
// loaded gives an empty 0 x 0 sprite and one log line.
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Texture.h"

namespace eng {

class Sprite : public Node {
public:
    static RefPtr<Sprite> create(const std::string& file);
    static RefPtr<Sprite> createWithTexture(Texture* texture); // shares the texture
    static RefPtr<Sprite> create();                            // empty
    bool initWithFile(const std::string& file);
    bool initWithTexture(Texture* texture);
    const char* typeName() const override { return "Sprite"; }
    void describe(NodeRecordWriter& out) const override;
    void draw(DrawList& out, const Affine& world, std::uint8_t opacity, Color3B color) override;

    Texture* getTexture() const { return texture_.get(); }
    void setTexture(Texture* t); // resets the content size to the texture's
    const std::string& getFile() const { return file_; }
    void setFlippedX(bool f)
    {
        flipX_ = f;
        FrameChange::mark();
    }

protected:
    RefPtr<Texture> texture_;
    std::string file_;
    bool flipX_ = false;
};

// A picture cut in nine by a centre rectangle so that it stretches to any size.
class Scale9Sprite : public Node {
public:
    // rect: the part of the picture used (0 size = whole); capInsets: the centre rectangle in
    // pixels of that part, top-left origin (0 size = the middle third). The edges keep their
    // size and the centre stretches to the content (preferred) size; anchor (0.5, 0.5).
    static RefPtr<Scale9Sprite> create(const std::string& file, Rect rect, Rect capInsets);
    static RefPtr<Scale9Sprite> create(const std::string& file, Rect capInsets);
    bool initWithFile(const std::string& file, Rect rect, Rect capInsets);
    const char* typeName() const override { return "Scale9Sprite"; }
    void describe(NodeRecordWriter& out) const override;
    void setPreferredSize(Size s) { setContentSize(s); }
    Size getPreferredSize() const { return getContentSize(); }
    void draw(DrawList& out, const Affine& world, std::uint8_t opacity, Color3B color) override;

protected:
    RefPtr<Texture> texture_;
    std::string file_;
    Rect rect_, insets_;
};

} // namespace eng
