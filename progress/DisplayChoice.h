#pragma once
// The player's display choices, kept in the settings store: the deck the cards are drawn from
// and the speed of the game's motion. A missing or damaged stored value reads as the default
// (one log line for damage); the motion default is fast where the system asks for reduced
// motion, else normal.
#include <string>

namespace display {

enum class Deck { Classic = 0, FourColour = 1, LargeIndex = 2 };
enum class Motion { Normal = 0, Fast = 1, Instant = 2 };
constexpr int kDecks = 3, kMotions = 3;

constexpr const char* kDeckKey = "display.deck";
constexpr const char* kMotionKey = "display.motion";

Deck deck();
void setDeck(Deck d);
Motion motion();
void setMotion(Motion m);

// The folder of a deck's pictures ("card", "card4", "cardlarge"): the same file names and sizes.
const char* deckFolder(Deck d);
// A card picture of the chosen deck: suit and number from 0; suit -1 is the back.
std::string cardPicture(int suit, int number);
std::string cardPicture(Deck d, int suit, int number);

// How long an animation of `seconds` at normal speed runs now: the same, half, or 0.
float seconds(float normalSeconds);
// The interval of a check that waits for the motion to end (the end-of-game check): scaled,
// but at least two frames, so that the checks a move leaves for the next frame (its
// automatic home moves) still run before it, as they do at normal speed.
float checkSeconds(float normalSeconds);
float motionScale(Motion m);

} // namespace display
