#include "consent/PopupGDPRLayer.h"

#include <algorithm>
#include <vector>

#include "consent/ConsentPanel.h"
#include "consent/GdprManager.h"
#include "engine/core/Director.h"
#include "engine/nodes/Menu.h"
#include "widgets/FocusWalk.h"
#include "widgets/KeyTriggers.h"
#include "widgets/PictureButton.h"
#include "widgets/PopupParts.h"
#include "widgets/Screens.h"

namespace {

constexpr float kRowGap = 30;

} // namespace

eng::RefPtr<PopupGDPRLayer> PopupGDPRLayer::create() { return eng::makeRef<PopupGDPRLayer>(); }

bool PopupGDPRLayer::init()
{
    if (!eng::Layer::init())
        return false;
    // The first page has no Enter default, and Enter does not reach a popup under this one
    // either (the options' close, say). The back key goes on to the main menu, which closes
    // this popup.
    // The walk comes first: with its ring shown, Enter presses the focused button.
    widgets::walkFocus(this);
    auto keys = eng::KeyListener::create();
    if (!keys)
        return false;
    keys->onKeyRelease = [this](eng::KeyCode key, eng::Event* event) {
        if (key == eng::KeyCode::Enter && getChildByTag(kFirstPageTag))
            event->stopPropagation();
    };
    eng::Director::getInstance()->getInputDispatcher()->addNodeListener(keys, this);
    viewPopupGDPR();
    return getChildByTag(kFirstPageTag) != nullptr;
}

eng::Sprite* PopupGDPRLayer::addPage(int tag, const char* title, float titleX, const char* text)
{
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    eng::Menu* cover = widgets::addDarkCover(this, 120);
    auto panel = consent::makeConsentPanel({title, titleX, text}, kLearnMore,
                                           [this](eng::MenuItem* sender) { MenuCallback(sender); });
    if (!cover || !panel)
        return nullptr;
    cover->setTag(tag);
    // At 0.3 of the height a tall background would reach below the screen: it rises just enough.
    const float halfHeight = panel->getContentSize().height / 2;
    const float y = std::min(std::max(0.3f * win.height, halfHeight), win.height - halfHeight);
    panel->setPosition(win.width / 2, y);
    addChild(panel, 0, tag);
    return panel.get();
}

void PopupGDPRLayer::viewPopupGDPR()
{
    eng::Sprite* panel = addPage(kFirstPageTag, "gdpr/gdpr_text_title.webp", 0.37f, "gdpr/gdpr_text_content.webp");
    if (!panel)
        return;
    consent::addButtonRow(panel,
                          {{"gdpr/gdpr_btn_readagree.webp", kReadAndAgree}, {"gdpr/gdpr_btn_disagree.webp", kDisagree}},
                          kRowGap, [this](eng::MenuItem* sender) { MenuCallback(sender); });
}

void PopupGDPRLayer::viewNoticeGDPR()
{
    // The old page must go first, or both would be on screen and the Enter block in init() would
    // stay active.
    removeChildrenByTag(kFirstPageTag);
    eng::Sprite* panel = addPage(kNoticePageTag, "gdpr/gdpr_text_titlenotice.webp", 0.5f, "gdpr/gdpr_text_notice.webp");
    if (!panel)
        return;
    const std::vector<eng::MenuItem*> row =
        consent::addButtonRow(panel, {{"gdpr/gdpr_btn_yes.webp", kWithdraw}, {"gdpr/gdpr_btn_no.webp", kKeep}}, kRowGap,
                              [this](eng::MenuItem* sender) { MenuCallback(sender); });
    // Enter keeps consent (the harmless answer); withdrawing takes its own button.
    if (row.size() == 2)
        widgets::pressOnKey(this, eng::KeyCode::Enter, row[1]);
}

void PopupGDPRLayer::MenuCallback(eng::MenuItem* sender)
{
    widgets::playPressSound();
    if (!sender)
        return;
    switch (sender->getUserData()) {
    case kReadAndAgree:
        // Closing changes nothing in the manager: the consent already given simply stands.
        // removeFromParent() comes last because it may drop the last reference to this layer.
        removeChildrenByTag(kFirstPageTag);
        removeFromParent();
        break;
    case kDisagree:
        viewNoticeGDPR();
        break;
    case kWithdraw:
        // The withdrawal is recorded before the application is told to end.
        if (GdprManager* manager = GdprManager::getInstance())
            manager->setDisAgree();
        screens::endApplication();
        break;
    case kKeep:
        removeChildrenByTag(kNoticePageTag);
        removeFromParent();
        break;
    case kLearnMore:
        if (GdprManager* manager = GdprManager::getInstance())
            manager->goDetailView();
        break;
    default:
        break;
    }
}
