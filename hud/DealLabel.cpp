/*
 * Composes the one-line deal label and hangs it on an overlay. The two place functions derive
 * spots from the window size, for a caller to pass to addDealLabel, which reads the current
 * language, builds the text through dealLabelText and fits it to a fixed box.
 */
#include "hud/DealLabel.h"

#include "app/bridge/hNetworkMessage.h"
#include "engine/core/Director.h"
#include "progress/hGameControl.h"
#include "widgets/TextFit.h"

namespace hud {

std::string dealLabelText(board::DealNumber number, int language)
{
    return std::string(nationWordFor(Word_Deal, language)) + " #" + std::to_string(number);
}

eng::Vec2 pauseDealLabelPlace()
{
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    return {0.5f * win.width, win.height - 28};
}

eng::Vec2 resultDealLabelPlace()
{
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    // Measured from the window's centre, so the spot follows a centred panel: in a window 960
    // high, y is 480 - 134 = 346.
    return {0.5f * win.width, 0.5f * win.height - 134};
}

eng::Label* addDealLabel(eng::Node* overlay, board::DealNumber number, eng::Vec2 where, eng::Color3B colour)
{
    if (!overlay || number == board::kNoDealNumber)
        return nullptr;
    const int language = hNetworkMessage::SharedInstance()->languageCode.load();
    widgets::TextPlace place;
    place.box = eng::Size(300, 30);
    place.maxLines = 1;
    auto label = widgets::makeFittedLabel(dealLabelText(number, language), "Helvetica", 18, place);
    if (!label)
        return nullptr;
    label->setColor(colour);
    label->setPosition(where);
    // The overlay's child list keeps the label alive once the local reference goes, so the
    // returned pointer is good only while the label stays attached.
    overlay->addChild(label.get(), 5, kDealLabelTag);
    return label.get();
}

} // namespace hud
