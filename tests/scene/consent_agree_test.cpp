// The agreement screen: its two texts in their panels and scroll views, the Korean drawn with a
// font that has it and wrapped to the box, the tick boxes and the 0.1 s to the GDPR scene, the
// back key, scrolling by wheel and drag, and a dictionary that lacks paragraphs.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "consent/AgreeLayer.h"
#include "consent/GdprScene.h"
#include "consent_support.h"
#include "engine/core/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Font.h"
#include "engine/services/Files.h"
#include "progress/hGameControl.h"
#include "support/Glyphs.h"
#include "support/TempFolder.h"

namespace {

using consent_test::ConsentTest;

class AgreeLayerTest : public ConsentTest {
protected:
    AgreeLayer* openAgreement()
    {
        open(AgreeLayer::createScene().get());
        return dynamic_cast<AgreeLayer*>(screen());
    }
    // The labels of a text view in drawing order (the last paragraph first).
    std::vector<eng::Label*> labelsOf(const eng::ScrollView* view) const { return findAll<eng::Label>(view); }
    eng::MenuItem* tickBox(int tag) const
    {
        for (eng::MenuItem* item : findAll<eng::MenuItem>())
            if (item->getTag() == tag)
                return item;
        return nullptr;
    }
    std::vector<eng::Sprite*> tickMarks() const
    {
        std::vector<eng::Sprite*> marks;
        for (eng::Node* n : findByFile("intro/notice_check_01.webp"))
            if (n->typeName() == std::string("Sprite"))
                marks.push_back(static_cast<eng::Sprite*>(n));
        return marks;
    }
    static std::string agreementKey(int n) { return "agree_cotent_" + std::to_string(n); }
    eng::ValueMap agreementTexts() const
    {
        eng::ValueMap texts;
        EXPECT_TRUE(eng::plist::readFile(AgreeLayer::kTextFile, &texts));
        return texts;
    }
    bool agreementStored() const
    {
        eng::ValueMap etc;
        return eng::plist::readFile(writablePath() + "etcGameData.plist", &etc) &&
               etc["eSaveKind_Agree"].asString() == "1";
    }
};

TEST_F(AgreeLayerTest, TwoPanelsHoldTheTextsInTheirOrderFromTheTop)
{
    AgreeLayer* layer = openAgreement();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getColor(), eng::Color3B(40, 40, 40));
    EXPECT_EQ(layer->getOpacity(), 255);

    const auto panels = findAll<eng::Scale9Sprite>();
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_EQ(sceneBox(panels[0]), eng::Rect(0, 470, 480, 320));
    EXPECT_EQ(sceneBox(panels[1]), eng::Rect(0, 70, 480, 320));

    const eng::ValueMap texts = agreementTexts();
    struct TextView {
        eng::ScrollView* view;
        int first, last;
        eng::Vec2 origin;
    };
    for (const TextView& t :
         {TextView{layer->textView(0), 0, 10, {2, 490}}, TextView{layer->textView(1), 11, 16, {2, 90}}}) {
        SCOPED_TRACE("paragraphs " + std::to_string(t.first) + ".." + std::to_string(t.last));
        ASSERT_NE(t.view, nullptr);
        EXPECT_EQ(t.view->getPosition(), t.origin);
        EXPECT_EQ(t.view->getViewSize(), eng::Size(470, 280));
        const auto labels = labelsOf(t.view);
        ASSERT_EQ(labels.size(), static_cast<std::size_t>(t.last - t.first + 1));
        float height = 0;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const eng::Label* label = labels[i];
            const int number = t.last - static_cast<int>(i);
            EXPECT_EQ(label->getString(), texts.at(agreementKey(number)).asString()) << number;
            EXPECT_EQ(label->style().font, "Arial");
            EXPECT_EQ(label->getSystemFontSize(), 22);
            EXPECT_EQ(label->getColor(), eng::Color3B::BLACK);
            EXPECT_EQ(label->getPosition(), eng::Vec2(240, height)); // stacked upwards from the last
            EXPECT_EQ(label->getContentSize().width, 456);
            height += label->getContentSize().height;
        }
        EXPECT_EQ(t.view->getInnerContainerSize().height, height);
        // It opens on its first paragraph.
        EXPECT_EQ(t.view->getContentOffset().y, 280 - height);
    }
    ASSERT_NE(tickBox(0), nullptr);
    ASSERT_NE(tickBox(1), nullptr);
    EXPECT_EQ(tickBox(0)->getPosition(), eng::Vec2(240, 440));
    EXPECT_EQ(tickBox(1)->getPosition(), eng::Vec2(240, 40));
    for (int box = 0; box < 2; ++box)
        EXPECT_EQ(tickBox(box)->getSelectedImage()->getColor(), eng::Color3B(207, 202, 95)) << box;
    const auto marks = tickMarks();
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0]->getPosition(), eng::Vec2(120, 444));
    EXPECT_EQ(marks[1]->getPosition(), eng::Vec2(120, 44));
    for (const eng::Sprite* mark : marks)
        EXPECT_FALSE(mark->isVisible());
}

// The Korean text shows: a font with every character, lines that fit the box, the whole text
// reachable by scrolling (its first line at the top of the view, its last at the bottom).
TEST_F(AgreeLayerTest, TheKoreanTextIsDrawnWithAFontThatHasItWrappedToTheBox)
{
    AgreeLayer* layer = openAgreement();
    ASSERT_NE(layer, nullptr);
    auto* fonts = eng::FontManager::getInstance();
    for (int text = 0; text < 2; ++text) {
        eng::ScrollView* view = layer->textView(text);
        for (const eng::Label* label : labelsOf(view)) {
            SCOPED_TRACE(label->getString().substr(0, 40));
            const std::string file = fonts->fontFileFor(label->getString(), "Arial", 22);
            EXPECT_TRUE(vtest::fontHasEveryCharacter(file, label->getString())) << file;
            const auto lines = fonts->layoutLines(label->getString(), label->style());
            ASSERT_GT(lines.size(), 0u);
            eng::TextStyle oneLine = label->style();
            oneLine.width = 0;
            for (const std::string& line : lines)
                EXPECT_LE(fonts->measure(line, oneLine).width, 456) << line;
            // Every line has its height: nothing is cut at the bottom of a paragraph.
            EXPECT_GE(label->getContentSize().height, lines.size() * fonts->measure("가", oneLine).height);
            // Horizontally inside the view.
            const eng::Rect box = sceneBox(label);
            EXPECT_GE(box.minX(), view->getPositionX());
            EXPECT_LE(box.maxX(), view->getPositionX() + 470);
        }
        const eng::Rect viewBox = sceneBox(view);
        const auto labels = labelsOf(view);
        EXPECT_EQ(sceneBox(labels.back()).maxY(), viewBox.maxY()); // the first paragraph's top
        view->setContentOffset(eng::Vec2(0, view->maxOffsetY()));
        EXPECT_EQ(sceneBox(labels.front()).minY(), viewBox.minY()); // the last paragraph's bottom
    }
}

TEST_F(AgreeLayerTest, BothTicksRecordTheAgreementAndOpenTheGdprScene)
{
    setHostCountry("DE"); // consent to ask: the GDPR scene stays with its popup
    ASSERT_TRUE(GdprManager::getInstance()->checkGdprOn());
    AgreeLayer* layer = openAgreement();
    ASSERT_NE(layer, nullptr);
    const auto marks = tickMarks();
    ASSERT_EQ(marks.size(), 2u);
    clearRecords();
    tapNode(tickBox(0));
    tapNode(tickBox(0));
    EXPECT_FALSE(layer->isTicked(0));
    EXPECT_FALSE(marks[0]->isVisible());
    tapNode(tickBox(0));
    EXPECT_TRUE(layer->isTicked(0));
    EXPECT_TRUE(marks[0]->isVisible());
    wait(1.0);
    EXPECT_STREQ(runningType(), "AgreeLayer"); // one box is not enough
    EXPECT_FALSE(agreementStored());

    tapNode(tickBox(1));
    EXPECT_TRUE(marks[1]->isVisible());
    EXPECT_EQ(sounds(), std::vector<std::string>(4, "sound/02.ogg"));
    // Unticking within the 0.1 s does not hold it back.
    tapNode(tickBox(0));
    // The timer started in the frame of the second tick's release and fires 0.1 s (6 frames)
    // on, counting that frame; the untick took two of them.
    frames(2);
    ASSERT_STREQ(runningType(), "AgreeLayer");
    EXPECT_FALSE(agreementStored());
    frames(1);
    EXPECT_STREQ(runningType(), "GdprScene");
    EXPECT_TRUE(agreementStored());
    EXPECT_TRUE(hGameControl::shareInstance()->isAgreed);
}

TEST_F(AgreeLayerTest, TheBackKeyEndsTheAppWithoutRecordingAnything)
{
    ASSERT_NE(openAgreement(), nullptr);
    key(eng::KeyCode::Enter);
    key(eng::KeyCode::Other);
    EXPECT_EQ(sounds().size(), 2u); // every key clicks; only the back key leaves
    EXPECT_FALSE(endRequested());
    tapNode(tickBox(0));
    keyBack();
    EXPECT_EQ(sounds().size(), 4u);
    EXPECT_FALSE(endRequested());
    wait(0.1);
    EXPECT_TRUE(endRequested());
    EXPECT_FALSE(agreementStored());
    EXPECT_FALSE(hGameControl::shareInstance()->isAgreed);
    keyBack(); // the listener has gone: no second click
    EXPECT_EQ(sounds().size(), 4u);
}

TEST_F(AgreeLayerTest, EachTextScrollsByWheelAndByDragOnItsOwn)
{
    AgreeLayer* layer = openAgreement();
    ASSERT_NE(layer, nullptr);
    eng::ScrollView* first = layer->textView(0);
    eng::ScrollView* second = layer->textView(1);
    const float firstTop = first->getContentOffset().y, secondTop = second->getContentOffset().y;
    wheel(240, 600, -2);
    EXPECT_EQ(first->getContentOffset().y, firstTop + 2 * eng::ScrollView::kWheelStep);
    EXPECT_EQ(second->getContentOffset().y, secondTop);
    wheel(240, 440, -2); // over the tick box, between the texts
    EXPECT_EQ(first->getContentOffset().y, firstTop + 2 * eng::ScrollView::kWheelStep);

    drag(240, 150, 240, 300);
    wait(1.0);
    EXPECT_GT(second->getContentOffset().y, secondTop + 100);
    EXPECT_EQ(first->getContentOffset().y, firstTop + 2 * eng::ScrollView::kWheelStep);
    EXPECT_FALSE(layer->isTicked(1)); // a drag is no tap
}

// A dictionary that lacks paragraphs 5 and 13: they stay empty in their own places, with one
// log line each, and every other paragraph shows its own text.
TEST_F(AgreeLayerTest, AMissingParagraphStaysEmptyInItsPlace)
{
    vtest::TempFolder root("assets");
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(VARNEL_ASSETS))
        if (entry.path().filename() != "intro")
            fs::create_directory_symlink(entry.path(), root.file(entry.path().filename().string()));
    fs::create_directory(root.file("intro"));
    for (const char* picture : {"notice_check_00.webp", "notice_check_01.webp"})
        fs::create_symlink(fs::path(VARNEL_ASSETS) / "intro" / picture, root.file(std::string("intro/") + picture));
    const eng::ValueMap whole = agreementTexts();
    eng::ValueMap lacking = whole;
    lacking.erase(agreementKey(5));
    lacking.erase(agreementKey(13));
    ASSERT_TRUE(eng::plist::writeFile(root.file("intro/agree_k.xml"), lacking));
    eng::Files::getInstance()->setAssetRoot(root.path());

    std::vector<std::string> warnings;
    eng::setLogSink([&warnings](eng::LogLevel level, const std::string& tag, const std::string& message) {
        if (level == eng::LogLevel::Warn && tag == "agreement")
            warnings.push_back(message);
    });
    AgreeLayer* layer = openAgreement();
    eng::setLogSink(nullptr);
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("agree_cotent_5"), std::string::npos);
    EXPECT_NE(warnings[1].find("agree_cotent_13"), std::string::npos);
    for (int text = 0; text < 2; ++text) {
        const auto labels = labelsOf(layer->textView(text));
        const int last = text == 0 ? 10 : 16;
        ASSERT_EQ(labels.size(), text == 0 ? 11u : 6u);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const int number = last - static_cast<int>(i);
            const bool missing = number == 5 || number == 13;
            EXPECT_EQ(labels[i]->getString(), missing ? "" : whole.at(agreementKey(number)).asString()) << number;
        }
    }

    // No dictionary at all: one line, empty texts, the screen still works.
    std::filesystem::remove(root.file("intro/agree_k.xml"));
    warnings.clear();
    eng::setLogSink([&warnings](eng::LogLevel level, const std::string& tag, const std::string& message) {
        if (level == eng::LogLevel::Warn && tag == "agreement")
            warnings.push_back(message);
    });
    layer = openAgreement();
    eng::setLogSink(nullptr);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(warnings.size(), 1u);
    for (const eng::Label* label : labelsOf(layer->textView(0)))
        EXPECT_EQ(label->getString(), "");
    tapNode(tickBox(0));
    EXPECT_TRUE(layer->isTicked(0));
}

} // namespace
