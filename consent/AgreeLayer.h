#pragma once
// The personal-information agreement: two scrolling texts, each with a tick box. Once both
// boxes are ticked the agreement is recorded and the GDPR scene follows; the back key ends
// the application without recording anything.
#include <array>
#include <string>

#include "engine/core/Events.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/services/Value.h"

namespace eng {
class MenuItem;
class ScrollView;
class Sprite;
} // namespace eng

class AgreeLayer : public eng::LayerColor {
public:
    AgreeLayer() = default; // through create()
    static eng::RefPtr<eng::Scene> createScene();
    static eng::RefPtr<AgreeLayer> create();
    bool init() override;
    const char* typeName() const override { return "AgreeLayer"; }

    void cb_checkbtn_touched(eng::MenuItem* sender);
    void cb_AgreeTimer(float dt);
    void cb_ExitTimer(float dt);

    bool isTicked(int box) const { return box == 0 ? ticked1 : ticked2; }
    eng::ScrollView* textView(int text) const { return text == 0 ? firstText_ : secondText_; }

    // The texts' dictionary and its paragraphs: numbers 0..10 form the first text, 11..16
    // the second, one key ("agree_cotent_%d") a paragraph.
    static constexpr const char* kTextFile = "intro/agree_k.xml";
    static constexpr int kParagraphCount = 17;
    static constexpr int kFirstTextLast = 10;
    static constexpr const char* kAgreeTimerKey = "cb_AgreeTimer";
    static constexpr const char* kExitTimerKey = "cb_ExitTimer";

    // The paragraph texts by number. A key the dictionary lacks gives an empty paragraph, in
    // its own place, and one log line.
    static std::array<std::string, kParagraphCount> paragraphsOf(const eng::ValueMap& texts);

protected:
    eng::Size visibleSize;
    eng::Vec2 visibleOrigin;
    eng::Sprite* tickMark1 = nullptr;
    eng::Sprite* tickMark2 = nullptr;
    eng::ListenerHandle keyListener;
    bool ticked1 = false;
    bool ticked2 = false;

private:
    bool addPanel(float centreY);
    eng::ScrollView* addText(const std::array<std::string, kParagraphCount>& paragraphs, int first, int last,
                             float bottomY);
    bool addTickBoxes();
    void onKeyReleased(eng::KeyCode key);

    eng::ScrollView* firstText_ = nullptr;
    eng::ScrollView* secondText_ = nullptr;
};
