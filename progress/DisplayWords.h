#pragma once
// The words of the display popup in the sixteen languages (the order of the word tables).
namespace display {

enum class Word { Title, Cards, Motion, Normal, Fast, Instant };

const char* wordFor(Word w, int language);
// In the language the host reported.
const char* word(Word w);

} // namespace display
