/*
 * Builds one of two read-only lists on a panel, achievements or best scores, chosen by the kind
 * given at creation. Init sets up the back key, background, panel, title and close button, then
 * hands the panel to one of two builders, which read the shared games record and place rows
 * downwards from the panel's top. The texts are made once, so a later change in the record does
 * not alter a screen already built. The close button and the back key meet in the same closing
 * step, which replaces the scene with the main menu.
 */
#include "menus/GamesServiceScreens.h"

#include <cstdio>

#include "app/bridge/hNetworkMessage.h"
#include "engine/core/Director.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "progress/GamesServiceRecord.h"
#include "progress/GamesWords.h"
#include "progress/hGameControl.h"
#include "widgets/FocusWalk.h"
#include "widgets/KeyTriggers.h"
#include "widgets/PictureButton.h"
#include "widgets/PopupParts.h"
#include "widgets/ScreenInput.h"
#include "widgets/Screens.h"
#include "widgets/TextFit.h"

namespace {

constexpr const char* kFont = "Helvetica";
constexpr float kInset = 28;          // text inset from the panel's sides
constexpr float kTitleTop = 50;       // title centre below the panel's top
constexpr float kListTop = 110;       // first row's centre below the panel's top
constexpr float kAchievementRow = 58; // an achievement: its name over its date
constexpr float kScoreRow = 34;       // a score line
// Dark text on the light popup panel, as the other popups have it.
const eng::Color3B kTitle{120, 72, 30};
const eng::Color3B kText{70, 52, 34};
const eng::Color3B kReachedDate{46, 128, 58};
const eng::Color3B kDim{160, 160, 160};
const eng::Color3B kNewMark{214, 84, 40};
constexpr const char* kStarOn = "result/result_img_smallstarenable.png";
constexpr const char* kStarOff = "result/result_img_smallstardisable.png";
constexpr float kStarColumn = 34; // the names start right of the star

int currentLanguage()
{
    const hNetworkMessage* host = hNetworkMessage::SharedInstance();
    // Without a host the language falls back to code 0.
    return host ? host->languageCode.load() : 0;
}

// A one-line text that fits `width` (smaller when it must), anchored at its left or right end.
eng::Label* addText(eng::Node* parent, const std::string& text, float size, eng::Vec2 at, float width,
                    eng::Color3B color, float anchorX = 0)
{
    // Box height and smallest font both follow the wanted size: size 15 gets a box 24 high and may
    // shrink to 9.
    const widgets::TextPlace place{eng::Size(width, size * 1.6f), size * 0.6f, 1};
    auto label = widgets::makeFittedLabel(text, kFont, size, place);
    if (!label)
        return nullptr;
    label->setAnchorPoint(eng::Vec2(anchorX, 0.5f));
    label->setColor(color);
    label->setPosition(at);
    // From here the parent holds the label, so the plain pointer returned stays valid only as long
    // as the parent keeps it.
    parent->addChild(label);
    return label.get();
}

std::string clockText(int seconds)
{
    char text[40];
    // 3725 seconds give 01:02:05. Hours wrap at 100 to keep two digits, so 360000 seconds read
    // 00:00:00.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / 3600 % 100, seconds / 60 % 60, seconds % 60);
    return text;
}

} // namespace

std::string gamesDateText(std::time_t at)
{
    // Zero and negative times count as no date.
    if (at <= 0)
        return "";
    std::tm local{};
    // localtime_r fills the caller's own struct instead of a shared buffer, and returns null when
    // the time cannot be converted.
    if (!localtime_r(&at, &local))
        return "";
    char text[40];
    // tm_year counts from 1900 and tm_mon from 0, so 127, 0, 2 is written as 2027-01-02.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return text;
}

eng::RefPtr<eng::Scene> GamesServiceLayer::achievementsScene()
{
    return screens::sceneHolding(create(Kind::Achievements).get());
}

eng::RefPtr<eng::Scene> GamesServiceLayer::rankingScene() { return screens::sceneHolding(create(Kind::Ranking).get()); }

eng::RefPtr<GamesServiceLayer> GamesServiceLayer::create(Kind kind)
{
    return eng::adoptInit(new (std::nothrow) GamesServiceLayer(), &GamesServiceLayer::initWithKind, kind);
}

bool GamesServiceLayer::initWithKind(Kind kind)
{
    if (!eng::Layer::init())
        return false;
    // typeName reads this field, so until it is set a ranking layer gives the achievements name.
    kind_ = kind;
    keyListener = widgets::listenForKeyReleases([this](eng::KeyCode key, eng::Event*) {
        if (key == eng::KeyCode::Back)
            close();
    });
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // A missing background is tolerated. The panel below is not, since the title, close button and
    // rows are all its children.
    if (auto bg = eng::Sprite::create("menu/main_img_bg.png")) {
        bg->setPosition(win.width / 2, win.height / 2);
        addChild(bg);
    }
    eng::Scale9Sprite* panel = widgets::addCoveredPanel(this, eng::Size(kPanelWidth, kPanelHeight));
    if (!panel)
        return false;

    const int language = currentLanguage();
    const GamesWord title = kind == Kind::Achievements ? GamesWord::AchievementsTitle : GamesWord::RankingTitle;
    // The title may be 440 - 56 - 60 = 324 wide; centred on x 220 it stays between 58 and 382.
    addText(panel, gamesWord(title, language), 32, eng::Vec2(kPanelWidth / 2, kPanelHeight - kTitleTop),
            kPanelWidth - 2 * kInset - 60, kTitle, 0.5f);

    // This button plays its own click, because close() makes no sound.
    eng::MenuItem* closeButton =
        widgets::addCloseButton(panel, kCloseButton, widgets::PressSound::Click, [this](eng::MenuItem*) { close(); });
    if (!closeButton)
        return false;
    widgets::walkFocus(this, closeButton);

    if (kind == Kind::Achievements)
        buildAchievements(panel, language);
    else
        buildRanking(panel, language);
    return true;
}

void GamesServiceLayer::buildAchievements(eng::Node* panel, int language)
{
    const games::Record& record = games::Record::shared();
    const float width = kPanelWidth - 2 * kInset;
    for (int n = 0; n < games::kAchievementCount; ++n) {
        // Positions are in the panel's own space with y growing upwards: the first row is centred
        // at 660 - 110 = 550, the next at 492.
        const float y = kPanelHeight - kListTop - n * kAchievementRow;
        const bool reached = record.isReached(n);
        if (auto star = eng::Sprite::create(reached ? kStarOn : kStarOff)) {
            // The star is centred at 28 + 17 - 4 = 41, while the names start at 62 whether or not
            // the star's picture loaded.
            star->setPosition(kInset + kStarColumn / 2 - 4, y);
            panel->addChild(star);
        }
        const float x = kInset + kStarColumn;
        addText(panel, achievementName(n, language), 21, eng::Vec2(x, y + 9), width - kStarColumn,
                reached ? kText : kDim);
        // An achievement not yet reached shows a phrase where the date would be, and both of its
        // lines are dimmed.
        const std::string when =
            reached ? gamesDateText(record.reachedAt(n)) : std::string(gamesWord(GamesWord::NotReached, language));
        addText(panel, when, 15, eng::Vec2(x + 4, y - 14), width - kStarColumn - 4, reached ? kReachedDate : kDim);
    }
}

void GamesServiceLayer::buildRanking(eng::Node* panel, int language)
{
    const games::Record& record = games::Record::shared();
    const float width = kPanelWidth - 2 * kInset;
    // A running position: each heading, score or placeholder moves it down, so the parts below
    // follow the length of the lists above.
    float y = kPanelHeight - kListTop;
    // Indexed by the board's numeric value, so the order here must match games::Board.
    const GamesWord names[games::kBoardCount] = {GamesWord::ClassicWinsBoard, GamesWord::StarsBoard};
    for (int b = 0; b < games::kBoardCount; ++b) {
        const auto board = static_cast<games::Board>(b);
        addText(panel, gamesWord(names[b], language), 23, eng::Vec2(kInset, y), width, kTitle);
        y -= kScoreRow;
        const std::vector<games::Score> scores = record.scores(board);
        // Compared only inside the loop below, so its value does not matter for an empty board.
        const games::Score newest = record.newest(board);
        if (scores.empty()) {
            addText(panel, gamesWord(GamesWord::NoScoreYet, language), 17, eng::Vec2(kInset + 12, y), width - 12, kDim);
            y -= kScoreRow;
        }
        // The number shown is the index plus one, so the ranking relies on the order in which the
        // record returns its scores. The position steps down together with the index.
        for (std::size_t i = 0; i < scores.size(); ++i, y -= kScoreRow) {
            const games::Score& s = scores[i];
            // Value and time must both match, so an older score with the same value is not marked
            // as the newest.
            const bool isNewest = s.value == newest.value && s.at == newest.at;
            addText(panel, std::to_string(i + 1) + ".  " + std::to_string(s.value), 19, eng::Vec2(kInset + 12, y), 150,
                    kText);
            addText(panel, gamesDateText(s.at), 17, eng::Vec2(kInset + 170, y), 120, kText);
            if (isNewest)
                addText(panel, gamesWord(GamesWord::Newest, language), 17, eng::Vec2(kPanelWidth - kInset, y), 90,
                        kNewMark, 1);
        }
        // Half a row separates the boards. An empty first board takes 34 + 34 + 17 = 85, which
        // puts the next heading at 465 instead of 550.
        y -= kScoreRow / 2;
    }
    const hGameControl* control = hGameControl::shareInstance();
    // Keeps an unknown best time apart from a real one: it is shown as dashes, not as zero.
    const bool known = control && control->bestTimeKnown;
    // The name gets 0.6 of the width and the time 0.35, anchored at opposite ends, so the two
    // cannot meet.
    addText(panel, gamesWord(GamesWord::BestTime, language), 23, eng::Vec2(kInset, y), width * 0.6f, kTitle);
    addText(panel, known ? clockText(control->bestTime) : std::string("--:--:--"), 21,
            eng::Vec2(kPanelWidth - kInset, y), width * 0.35f, kText, 1);
}

void GamesServiceLayer::close() { screens::replaceWith(Screen::MainMenu); }
