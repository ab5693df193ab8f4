#pragma once
// The consent popup over the main menu, opened from the options while consent is in effect:
// a first page (keep consent, or go on to withdraw it) and a notice page (withdraw, which
// ends the application, or keep it). Enter presses only the notice page's "no", which keeps
// consent; nothing gives or withdraws consent without its own button.
#include "engine/core/Scene.h"

namespace eng {
class MenuItem;
class Sprite;
} // namespace eng

class PopupGDPRLayer : public eng::Layer {
public:
    PopupGDPRLayer() = default; // through create()
    static eng::RefPtr<PopupGDPRLayer> create();
    bool init() override;
    const char* typeName() const override { return "PopupGDPRLayer"; }

    void viewPopupGDPR();
    void viewNoticeGDPR();
    void MenuCallback(eng::MenuItem* sender);

    // Child tags of the two pages' elements.
    static constexpr int kFirstPageTag = 0;
    static constexpr int kNoticePageTag = 1;
    // Button ids.
    static constexpr int kReadAndAgree = 0;
    static constexpr int kDisagree = 1;
    static constexpr int kWithdraw = 2;
    static constexpr int kKeep = 3;
    static constexpr int kLearnMore = 4;

private:
    // The dim layers and the panel of a page, each child tagged `tag`; the panel, or null.
    eng::Sprite* addPage(int tag, const char* title, float titleX, const char* text);
};
