#pragma once
// The stage select: the stages as cards, sixteen to a page in a 4 x 4 grid, the star total at
// the top and the page controls at the bottom. An open card starts its stage; a swipe or the
// arrow buttons turn pages; the back button and the back key return to the main menu.
#include "engine/core/Events.h"
#include "engine/core/Scene.h"
#include "widgets/FocusWalk.h"
#include "widgets/TextFit.h"

namespace eng {
class Label;
class MenuItem;
} // namespace eng

class StageCardLayer;

class StageSelectScene : public eng::Layer {
public:
    static constexpr int kCardsPerPage = 16;
    // Button identifiers, held in each item's user-data slot.
    enum ButtonId { Button_DoubleLeft = 0, Button_Left, Button_DoubleRight, Button_Right, Button_Back };

    static eng::RefPtr<eng::Scene> scene();
    static eng::RefPtr<StageSelectScene> create();
    bool init() override;
    const char* typeName() const override { return "StageSelectScene"; }

    void showStageCard(int page);
    void MenuCallback(eng::Ref* sender);
    // Whether the touch lies inside the rectangle of the node's size centred on its position.
    static bool MenuForTouch(eng::Touch* touch, eng::Node* node);

    bool onTouchBegin(eng::Touch* touch, eng::Event* event);
    void onTouchMove(eng::Touch* touch, eng::Event* event);
    void onTouchEnd(eng::Touch* touch, eng::Event* event);
    void onKeyRelease(eng::KeyCode key, eng::Event* event);

    // Pages of a table of `stages` stages (1 when there is none), the page shown first with
    // `cleared` stages cleared (the one holding the last cleared stage, at most the last page),
    // and the number of cards on a page.
    static int pageCountFor(int stages);
    static int firstPageFor(int cleared, int stages);
    static int cardsOnPage(int page, int stages);

    // Read-only views for tests.
    int getCurrentPage() const { return currentPage; }
    StageCardLayer* cardInSlot(int slot) const;
    eng::Label* getPageLabel() const { return pageLabel; }
    eng::Label* getStarLabel() const { return starLabel; }
    eng::MenuItem* pageButton(ButtonId id) const;

protected:
    StageSelectScene() = default;

private:
    void turnTo(int page);
    void updatePageButtons();
    void startStage(int stage);
    // A finished tap on the card of that slot: its stage starts, a locked card lets go.
    void pressCard(int slot);
    // What the keys walk over: the buttons and the stage cards.
    std::vector<widgets::FocusTarget> focusTargets();

    int currentPage = 1;
    int pageCount = 1;
    eng::Label* pageLabel = nullptr;
    eng::Label* starLabel = nullptr;
    widgets::FittedText pageFit; // the page label kept inside its plate as the page changes
    eng::MenuItem* doubleLeftItem = nullptr;
    eng::MenuItem* leftItem = nullptr;
    eng::MenuItem* doubleRightItem = nullptr;
    eng::MenuItem* rightItem = nullptr;
    eng::MenuItem* backItem = nullptr;
    eng::Vec2 touchStart{-1, -1};
    StageCardLayer* stageCards[kCardsPerPage] = {};
    int selectedCard = -1;
    eng::ListenerHandle keyListener;
    eng::ListenerHandle touchListener;
};
