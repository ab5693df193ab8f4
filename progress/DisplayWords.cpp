// English, Korean, Japanese, Chinese (traditional), Spanish, Russian, Portuguese, German,
// French, Chinese (simplified), Italian, Thai, Indonesian, Vietnamese, Hindi, Turkish.
#include "progress/DisplayWords.h"

#include "app/bridge/hNetworkMessage.h"

namespace display {

namespace {

// The length of each table and the bound wordFor checks. A table with too few words still compiles
// and ends in null pointers, so a new language needs its word in each table when this number
// grows.
constexpr int kLanguages = 16;

// The language number is the index: 0 is English, 9 simplified Chinese, 15 Turkish.
const char* const kTitle[kLanguages] = {
    "Display",   "화면", "表示",    "顯示",      "Pantalla", "Экран",    "Tela",   "Anzeige",
    "Affichage", "显示", "Schermo", "การแสดงผล", "Tampilan", "Hiển thị", "प्रदर्शन", "Görünüm",
};
const char* const kCards[kLanguages] = {
    "Cards",  "카드", "カード", "紙牌", "Cartas", "Карты",  "Cartas", "Karten",
    "Cartes", "纸牌", "Carte",  "ไพ่",   "Kartu",  "Lá bài", "पत्ते",    "Kartlar",
};
const char* const kMotion[kLanguages] = {
    "Animation", "애니메이션", "アニメーション", "動畫",    "Animación", "Анимация", "Animação", "Animation",
    "Animation", "动画",       "Animazione",     "แอนิเมชัน", "Animasi",   "Hoạt ảnh", "एनिमेशन",   "Animasyon",
};
const char* const kNormal[kLanguages] = {
    "Normal",  "보통", "標準",    "正常", "Normal", "Обычно", "Normal", "Normal",
    "Normale", "正常", "Normale", "ปกติ",  "Normal", "Thường", "सामान्य", "Normal",
};
const char* const kFast[kLanguages] = {
    "Fast",   "빠르게", "速い",   "快速", "Rápida", "Быстро", "Rápida", "Schnell",
    "Rapide", "快速",   "Veloce", "เร็ว",  "Cepat",  "Nhanh",  "तेज़",     "Hızlı",
};
const char* const kInstant[kLanguages] = {
    "Instant",    "즉시", "瞬時",       "立即", "Instantánea", "Мгновенно", "Instantânea", "Sofort",
    "Instantané", "立即", "Istantanea", "ทันที",  "Instan",      "Tức thì",   "तुरंत",         "Anında",
};

} // namespace

const char* wordFor(Word w, int language)
{
    // An unknown language reads the English column instead of memory outside the table.
    if (language < 0 || language >= kLanguages)
        language = 0;
    // With no default here, a compiler can warn when a new Word has no case; the return at the end
    // serves values outside the enum.
    switch (w) {
    case Word::Title:
        return kTitle[language];
    case Word::Cards:
        return kCards[language];
    case Word::Motion:
        return kMotion[language];
    case Word::Normal:
        return kNormal[language];
    case Word::Fast:
        return kFast[language];
    case Word::Instant:
        return kInstant[language];
    }
    return kTitle[language];
}

// The language is loaded at each call, so text fetched earlier keeps its old language until it is
// asked for again.
const char* word(Word w) { return wordFor(w, hNetworkMessage::SharedInstance()->languageCode.load()); }

} // namespace display
