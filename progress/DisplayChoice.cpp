/*
 * Reads and writes the player's deck and motion choices as settings, and turns them into picture
 * paths and animation lengths. The getters parse the stored text at each call and hold no copy, so
 * a new choice takes effect the next time a path or a length is asked for. The setters write the
 * enum's number and flush at once. Paths go through deckFolder, lengths through motionScale.
 */
#include "progress/DisplayChoice.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/SystemWishes.h"
#include "engine/services/Settings.h"

namespace display {

namespace {

// A stored choice 0..count-1, else `fallback`; a value out of range or no number is damage.
int storedChoice(const char* key, int count, int fallback)
{
    auto* settings = eng::Settings::getInstance();
    const std::string text = settings->getStringForKey(key, "");
    if (text.empty())
        return fallback;
    // Exactly one digit is accepted: with a count of 3, "2" gives 2, while "3", "02" and "-1" fall
    // back. The test holds for counts up to 10 only.
    const bool digit = text.size() == 1 && text[0] >= '0' && text[0] < '0' + count;
    if (!digit) {
        eng::logWarn("display", "stored %s \"%s\" is no choice; the default is used", key, text.c_str());
        return fallback;
    }
    return text[0] - '0';
}

void store(const char* key, int value)
{
    auto* settings = eng::Settings::getInstance();
    settings->setIntegerForKey(key, value);
    settings->flush();
}

} // namespace

Deck deck() { return static_cast<Deck>(storedChoice(kDeckKey, kDecks, 0)); }

void setDeck(Deck d) { store(kDeckKey, static_cast<int>(d)); }

Motion motion()
{
    // The system's wish is only the fallback: a stored 0 (Normal) wins over it.
    const Motion fallback = eng::systemAsksReducedMotion() ? Motion::Fast : Motion::Normal;
    return static_cast<Motion>(storedChoice(kMotionKey, kMotions, static_cast<int>(fallback)));
}

void setMotion(Motion m) { store(kMotionKey, static_cast<int>(m)); }

const char* deckFolder(Deck d)
{
    switch (d) {
    case Deck::FourColour:
        return "card4";
    case Deck::LargeIndex:
        return "cardlarge";
    case Deck::Classic:
        break;
    }
    return "card";
}

std::string cardPicture(Deck d, int suit, int number)
{
    char buf[48];
    // File names count from 1, so suit 0 with number 12 is card_1_13.png, and card_0_0 stays free
    // for the back.
    if (suit < 0)
        std::snprintf(buf, sizeof buf, "%s/card_0_0.png", deckFolder(d));
    else
        std::snprintf(buf, sizeof buf, "%s/card_%d_%d.png", deckFolder(d), suit + 1, number + 1);
    return buf;
}

std::string cardPicture(int suit, int number) { return cardPicture(deck(), suit, number); }

float motionScale(Motion m)
{
    switch (m) {
    case Motion::Fast:
        return 0.5f;
    case Motion::Instant:
        return 0.0f;
    case Motion::Normal:
        break;
    }
    return 1.0f;
}

float seconds(float normalSeconds) { return normalSeconds * motionScale(motion()); }

float checkSeconds(float normalSeconds)
{
    constexpr float kTwoFrames = 2.0f / 60.0f;
    // A check of 0.5 s runs at 0.25 s when fast and at 2/60 s when instant. The outer min keeps an
    // interval that is already shorter than two frames from growing.
    return std::min(normalSeconds, std::max(seconds(normalSeconds), kTwoFrames));
}

} // namespace display
