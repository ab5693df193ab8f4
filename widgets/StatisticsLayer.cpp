/*
 * Builds a popup of game statistics and removes it again. openOver() attaches one layer per opener
 * under a fixed tag, and init() puts a dark cover, a panel and a close button in place before
 * addFigures() and addPictures() fill the panel. The figures are read from the shared game control
 * and streak records while the panel is built, so an open popup does not follow later changes. The
 * close button and the back key both end in close().
 */
#include "widgets/StatisticsLayer.h"

#include <cstdio>
#include <string>

#include "app/bridge/hNetworkMessage.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "progress/DailyDeal.h"
#include "progress/GamesWords.h"
#include "progress/StatisticsWords.h"
#include "progress/Streaks.h"
#include "progress/hGameControl.h"
#include "widgets/FocusWalk.h"
#include "widgets/KeyTriggers.h"
#include "widgets/PictureButton.h"
#include "widgets/PopupParts.h"
#include "widgets/StatisticsPictures.h"
#include "widgets/TextFit.h"

namespace {

constexpr const char* kFont = "Helvetica";
constexpr float kRow = 31;
// Title colour for headings, text colour for row names, value colour for figures, and the dim one
// for the note shown in place of the bars.
const eng::Color3B kTitle{120, 72, 30};
const eng::Color3B kText{70, 52, 34};
const eng::Color3B kValue{40, 92, 150};
const eng::Color3B kDim{150, 140, 130};

int currentLanguage()
{
    // Without a host the texts use language 0.
    const hNetworkMessage* host = hNetworkMessage::SharedInstance();
    return host ? host->languageCode.load() : 0;
}

// Adds one line of text, shrunk to fit `width`, and returns null when no label can be made.
// anchorX says which part of the text sits at `at`: 0 its left end, 0.5 its middle, 1 its right
// end. The returned pointer is not an owning one; the parent keeps the label.
eng::Label* addText(eng::Node* parent, const std::string& text, float size, eng::Vec2 at, float width,
                    eng::Color3B color, float anchorX)
{
    // The box and the font floor grow with the size: at 20 the box is 32 high and the text may
    // shrink to 11. One line is allowed, so a long translation gets smaller instead of running
    // into the next row.
    const widgets::TextPlace place{eng::Size(width, size * 1.6f), size * 0.55f, 1};
    auto label = widgets::makeFittedLabel(text, kFont, size, place);
    if (!label)
        return nullptr;
    label->setAnchorPoint(eng::Vec2(anchorX, 0.5f));
    label->setColor(color);
    label->setPosition(at);
    parent->addChild(label);
    return label.get();
}

} // namespace

// Writes into the caller's buffer and returns it, so the text lives as long as that buffer. Hours
// are taken modulo 100 to stay at two digits: 3723 seconds gives 01:02:03, and 360000 gives
// 00:00:00.
const char* statisticsTimeText(int seconds, char (&out)[16])
{
    // As the classic result writes a time.
    if (seconds < 0)
        std::snprintf(out, sizeof out, "--:--:--");
    else
        std::snprintf(out, sizeof out, "%02d:%02d:%02d", seconds / 3600 % 100, seconds / 60 % 60, seconds % 60);
    return out;
}

StatisticsLayer* StatisticsLayer::openOver(eng::Node* opener)
{
    if (!opener)
        return nullptr;
    // The tag finds a popup that is already open, so a second request returns it instead of
    // stacking another; the cast guards against a different child with the same tag.
    if (auto* open = dynamic_cast<StatisticsLayer*>(opener->getChildByTag(kTag)))
        return open;
    auto layer = create();
    if (!layer) {
        eng::logWarn("stats", "the statistics screen could not be set up");
        return nullptr;
    }
    // The high order draws the popup over the opener's other children with lower orders.
    opener->addChild(layer, 1000, kTag);
    return layer.get();
}

eng::RefPtr<StatisticsLayer> StatisticsLayer::create() { return eng::makeRef<StatisticsLayer>(); }

// Returns false as soon as the cover, panel, close button or key listener cannot be made. Texts
// and pictures are optional: one that fails is left out and the popup still opens.
bool StatisticsLayer::init()
{
    if (!eng::Layer::init())
        return false;
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    if (!widgets::addDarkCover(this, 150))
        return false;
    auto panel = widgets::makePopupPanel(eng::Size(kPanelWidth, kPanelHeight));
    if (!panel)
        return false;
    panel->setPosition(win.width / 2, win.height / 2);
    // Within a short window the whole panel still shows.
    if (win.height < kPanelHeight + 40)
        panel->setScale(win.height / (kPanelHeight + 40));
    addChild(panel);
    // A plain pointer is enough, since the panel is a child of this layer.
    panel_ = panel.get();

    const int language = currentLanguage();
    // Besides the insets, 60 units are kept free of the title, 30 on each side as it is centred.
    addText(panel.get(), statsWord(StatsWord::Title, language), 32, eng::Vec2(kPanelWidth / 2, kPanelHeight - 44),
            kPanelWidth - 2 * kInset - 60, kTitle, 0.5f);
    eng::MenuItem* closeButton = widgets::addCloseButton(panel.get(), kCloseButton, widgets::PressSound::Click,
                                                         [this](eng::MenuItem*) { close(); });
    if (!closeButton)
        return false;
    widgets::walkFocus(this, closeButton);

    addFigures(panel.get(), language);
    addPictures(panel.get(), language);

    auto listener = eng::KeyListener::create();
    if (!listener)
        return false;
    // Every key stops here: the opener must not act on the back key that closes this.
    listener->onKeyPress = [](eng::KeyCode, eng::Event* event) { event->stopPropagation(); };
    // Closing waits for the release, so that this listener is still there to stop it; closing on
    // the press would leave the release of the same key to the opener.
    listener->onKeyRelease = [this](eng::KeyCode key, eng::Event* event) {
        event->stopPropagation();
        if (key == eng::KeyCode::Back)
            close();
    };
    eng::Director::getInstance()->getInputDispatcher()->addNodeListener(listener.get(), this);
    return true;
}

// Lays the rows out from the top down, name at the left inset and value at the right one. Without
// a game control the wins and losses read 0 and the best time reads as unknown.
void StatisticsLayer::addFigures(eng::Node* panel, int language)
{
    const hGameControl* control = hGameControl::shareInstance();
    const stats::Streaks& s = stats::Streaks::shared();
    char best[16], average[16];
    // A best time not yet known is passed as -1, which the formatter writes as dashes.
    statisticsTimeText(control && control->bestTimeKnown ? control->bestTime : -1, best);
    statisticsTimeText(s.averageWinSeconds(), average);
    const struct {
        const char* name;
        std::string value;
    } rows[] = {
        {statsWord(StatsWord::GamesPlayed, language), std::to_string(s.gamesPlayed())},
        {statsWord(StatsWord::Wins, language), std::to_string(control ? control->winCount : 0)},
        {statsWord(StatsWord::Losses, language), std::to_string(control ? control->loseCount : 0)},
        {gamesWord(GamesWord::BestTime, language), best},
        {statsWord(StatsWord::AverageTime, language), average},
        {statsWord(StatsWord::WinStreak, language), std::to_string(s.winStreak())},
        {statsWord(StatsWord::BestStreak, language), std::to_string(s.bestWinStreak())},
        {statsWord(StatsWord::DailyStreak, language), std::to_string(s.dailyStreak(daily::todayCode()))},
    };
    // Names take 68% and values 30% of the 380 units between the insets, so the two cannot meet
    // even when both are full.
    const float width = kPanelWidth - 2 * kInset;
    float y = kPanelHeight - 100;
    for (const auto& row : rows) {
        addText(panel, row.name, 21, eng::Vec2(kInset, y), width * 0.68f, kText, 0);
        addText(panel, row.value, 22, eng::Vec2(kPanelWidth - kInset, y), width * 0.3f, kValue, 1);
        // Eight rows from 590 in steps of 31 leave y at 342 for the star row. The caption of the
        // bars is centred at 308, so another row needs the picture areas moved.
        y -= kRow;
    }
    // Whether today's deal is won: a lit star, as the stage results mark what is reached.
    addText(panel, statsWord(StatsWord::DealOfTheDay, language), 21, eng::Vec2(kInset, y), width * 0.68f, kText, 0);
    const bool wonToday = s.isDayWon(daily::todayCode());
    if (auto star = eng::Sprite::create(wonToday ? "result/result_img_smallstarenable.png"
                                                 : "result/result_img_smallstardisable.png")) {
        star->setPosition(kPanelWidth - kInset - 12, y);
        panel->addChild(star);
    }
}

eng::Rect StatisticsLayer::barsArea() { return eng::Rect(kInset, 132, kPanelWidth - 2 * kInset, 160); }

eng::Rect StatisticsLayer::stripArea() { return eng::Rect(kInset, 48, kPanelWidth - 2 * kInset, 40); }

// Places each picture at its area's lower-left corner, with a caption above it. The areas come
// from barsArea() and stripArea(), so captions and pictures move together when those change.
void StatisticsLayer::addPictures(eng::Node* panel, int language)
{
    const eng::Rect bars = barsArea(), strip = stripArea();
    const float width = bars.size.width;
    const float barsTop = bars.origin.y + bars.size.height;
    addText(panel, statsWord(StatsWord::RecentWins, language), 20, eng::Vec2(kInset, barsTop + 16), width, kTitle, 0);
    const stats::Streaks& s = stats::Streaks::shared();
    // No node comes back when there are no recent times, and the note then takes the middle of the
    // empty area.
    if (auto node = widgets::makeTimeBars(s.recentTimes(), bars.size)) {
        node->setPosition(bars.origin);
        panel->addChild(node);
    } else {
        addText(panel, statsWord(StatsWord::NoWinsYet, language), 19, eng::Vec2(kPanelWidth / 2, bars.midY()), width,
                kDim, 0.5f);
    }

    const hGameControl* control = hGameControl::shareInstance();
    const int stages = control ? control->stageCount : 0;
    const float captionY = strip.origin.y + strip.size.height + 18;
    addText(panel, statsWord(StatsWord::StagesStars, language), 20, eng::Vec2(kInset, captionY), width * 0.6f, kTitle,
            0);
    // Each stage can give three stars, so 40 stages read as "/ 120".
    const std::string total = std::to_string(control ? control->totalStars : 0) + " / " + std::to_string(3 * stages);
    addText(panel, total, 19, eng::Vec2(kPanelWidth - kInset, captionY), width * 0.4f, kValue, 1);
    // Stands in for the results when there is no game control; with 0 stages the strip is then a
    // single empty cell.
    static const std::vector<int> none;
    if (auto node = widgets::makeStageStrip(control ? control->stageResults : none, stages, strip.size)) {
        node->setPosition(strip.origin);
        panel->addChild(node);
    }
}

void StatisticsLayer::close()
{
    // Removing the layer from its parent may drop the last reference to it, so this one keeps the
    // object alive until the call has returned.
    eng::RefPtr<StatisticsLayer> keep(this);
    removeFromParent();
}
