// One record a language, in language order. Placeholders: {r} the card's rank, {s} its suit,
// {c} the card's name, {n} a number, {t} a time.
#include "progress/SpokenWords.h"

#include <cstdio>

#include "app/bridge/hNetworkMessage.h"
#include "engine/services/Announcer.h"

namespace {

// Sizes both kWords and kTags, so the two tables must list the languages in the same order.
// Raising it without adding entries compiles, but leaves null pointers at the end of both tables.
constexpr int kLanguages = 16;
// Bounds the index in screenName and sizes the screens list. A new SpokenScreen value needs this
// count raised and an entry at the same position in each language, since a missing entry would be
// a null pointer.
constexpr int kScreens = 7; // SpokenScreen in order
// StageCard has the value 3 and so no entry of its own: popupName answers it from the screens list
// before it indexes popups.
constexpr int kPopups = 3;  // SpokenPopup before StageCard, in order

// One language's words and sentence patterns. Word order belongs to the pattern, not the code:
// English "{r} of {s}" puts the rank first, Korean "{s} {r}" the suit. The initialisers are
// positional, so the fields must keep this order.
struct SpokenLanguage {
    // Indexed by the card number, 0 for the ace to 12 for the king.
    const char* ranks[13];
    const char* suits[4];
    const char* card;
    // The three move patterns hold {c}, which withCard fills with the finished card name; this one
    // also holds {n}, which spoken::toColumn fills.
    const char* toColumn;
    const char* toFreeCell;
    const char* toHome;
    const char* won;
    const char* screens[kScreens]; // StageGame's entry takes {n}
    const char* popups[kPopups];
};

// clang-format off
const SpokenLanguage kWords[kLanguages] = {
    // English
    {{"ace", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "jack", "queen", "king"},
     {"spades", "hearts", "diamonds", "clubs"}, "{r} of {s}",
     "{c} to column {n}", "{c} to a free cell", "{c} home", "You won! Time {t}",
     {"Privacy agreement", "Varnel", "Main menu", "Stage select", "Classic game", "Stage {n}", "More games"},
     {"Paused", "Options", "Daily bonus"}},
    // Korean
    {{"에이스", "2", "3", "4", "5", "6", "7", "8", "9", "10", "잭", "퀸", "킹"},
     {"스페이드", "하트", "다이아몬드", "클로버"}, "{s} {r}",
     "{c}, {n}열로", "{c}, 빈 칸으로", "{c}, 홈으로", "승리! 시간 {t}",
     {"개인정보 동의", "Varnel", "메인 메뉴", "스테이지 선택", "클래식 게임", "스테이지 {n}", "더 많은 게임"},
     {"일시 정지", "옵션", "일일 보너스"}},
    // Japanese
    {{"エース", "2", "3", "4", "5", "6", "7", "8", "9", "10", "ジャック", "クイーン", "キング"},
     {"スペード", "ハート", "ダイヤ", "クラブ"}, "{s}の{r}",
     "{c}を{n}列へ", "{c}を空きセルへ", "{c}をホームへ", "クリア！ タイム {t}",
     {"個人情報の同意", "Varnel", "メインメニュー", "ステージ選択", "クラシックゲーム", "ステージ {n}", "その他のゲーム"},
     {"一時停止", "オプション", "デイリーボーナス"}},
    // Chinese (traditional)
    {{"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"},
     {"黑桃", "紅心", "方塊", "梅花"}, "{s}{r}",
     "{c}移到第 {n} 列", "{c}移到空儲存格", "{c}移到收牌區", "獲勝！用時 {t}",
     {"隱私權同意", "Varnel", "主選單", "選擇關卡", "經典模式", "第 {n} 關", "更多遊戲"},
     {"已暫停", "選項", "每日獎勵"}},
    // Spanish
    {{"as", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve", "diez", "jota", "reina", "rey"},
     {"picas", "corazones", "diamantes", "tréboles"}, "{r} de {s}",
     "{c} a la columna {n}", "{c} a una celda libre", "{c} a casa", "¡Has ganado! Tiempo {t}",
     {"Acuerdo de privacidad", "Varnel", "Menú principal", "Elegir nivel", "Partida clásica", "Nivel {n}", "Más juegos"},
     {"En pausa", "Opciones", "Bonificación diaria"}},
    // Russian
    {{"туз", "двойка", "тройка", "четвёрка", "пятёрка", "шестёрка", "семёрка", "восьмёрка", "девятка", "десятка",
      "валет", "дама", "король"},
     {"пик", "червей", "бубен", "треф"}, "{r} {s}",
     "{c} в столбец {n}", "{c} в свободную ячейку", "{c} домой", "Победа! Время {t}",
     {"Согласие на обработку данных", "Varnel", "Главное меню", "Выбор уровня", "Классическая игра", "Уровень {n}",
      "Другие игры"},
     {"Пауза", "Настройки", "Ежедневный бонус"}},
    // Portuguese
    {{"ás", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove", "dez", "valete", "dama", "rei"},
     {"espadas", "copas", "ouros", "paus"}, "{r} de {s}",
     "{c} para a coluna {n}", "{c} para uma célula livre", "{c} para casa", "Você venceu! Tempo {t}",
     {"Acordo de privacidade", "Varnel", "Menu principal", "Escolher fase", "Jogo clássico", "Fase {n}", "Mais jogos"},
     {"Pausado", "Opções", "Bônus diário"}},
    // German
    {{"Ass", "Zwei", "Drei", "Vier", "Fünf", "Sechs", "Sieben", "Acht", "Neun", "Zehn", "Bube", "Dame", "König"},
     {"Pik", "Herz", "Karo", "Kreuz"}, "{s} {r}",
     "{c} auf Spalte {n}", "{c} in eine freie Zelle", "{c} nach Hause", "Gewonnen! Zeit {t}",
     {"Datenschutz-Zustimmung", "Varnel", "Hauptmenü", "Levelauswahl", "Klassisches Spiel", "Level {n}",
      "Weitere Spiele"},
     {"Pause", "Optionen", "Tagesbonus"}},
    // French
    {{"as", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf", "dix", "valet", "dame", "roi"},
     {"pique", "cœur", "carreau", "trèfle"}, "{r} de {s}",
     "{c} vers la colonne {n}", "{c} dans une cellule libre", "{c} à la maison", "Gagné ! Temps {t}",
     {"Accord de confidentialité", "Varnel", "Menu principal", "Choix du niveau", "Partie classique", "Niveau {n}",
      "Autres jeux"},
     {"Pause", "Options", "Bonus quotidien"}},
    // Chinese (simplified)
    {{"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"},
     {"黑桃", "红心", "方块", "梅花"}, "{s}{r}",
     "{c}移到第 {n} 列", "{c}移到空储存格", "{c}移到收牌区", "获胜！用时 {t}",
     {"隐私同意", "Varnel", "主菜单", "选择关卡", "经典模式", "第 {n} 关", "更多游戏"},
     {"已暂停", "选项", "每日奖励"}},
    // Italian
    {{"asso", "due", "tre", "quattro", "cinque", "sei", "sette", "otto", "nove", "dieci", "fante", "regina", "re"},
     {"picche", "cuori", "quadri", "fiori"}, "{r} di {s}",
     "{c} nella colonna {n}", "{c} in una cella libera", "{c} a casa", "Hai vinto! Tempo {t}",
     {"Consenso sulla privacy", "Varnel", "Menu principale", "Scelta del livello", "Partita classica", "Livello {n}",
      "Altri giochi"},
     {"In pausa", "Opzioni", "Bonus giornaliero"}},
    // Thai
    {{"เอซ", "2", "3", "4", "5", "6", "7", "8", "9", "10", "แจ็ค", "ควีน", "คิง"},
     {"โพดำ", "โพแดง", "ข้าวหลามตัด", "ดอกจิก"}, "{r} {s}",
     "{c} ไปแถวที่ {n}", "{c} ไปช่องว่าง", "{c} กลับบ้าน", "ชนะแล้ว! เวลา {t}",
     {"ข้อตกลงความเป็นส่วนตัว", "Varnel", "เมนูหลัก", "เลือกด่าน", "เกมคลาสสิก", "ด่าน {n}", "เกมอื่นๆ"},
     {"หยุดชั่วคราว", "ตัวเลือก", "โบนัสรายวัน"}},
    // Indonesian
    {{"as", "dua", "tiga", "empat", "lima", "enam", "tujuh", "delapan", "sembilan", "sepuluh", "jack", "ratu", "raja"},
     {"sekop", "hati", "wajik", "keriting"}, "{r} {s}",
     "{c} ke kolom {n}", "{c} ke sel kosong", "{c} ke rumah", "Anda menang! Waktu {t}",
     {"Persetujuan privasi", "Varnel", "Menu utama", "Pilih tahap", "Permainan klasik", "Tahap {n}", "Game lainnya"},
     {"Dijeda", "Opsi", "Bonus harian"}},
    // Vietnamese
    {{"át", "2", "3", "4", "5", "6", "7", "8", "9", "10", "bồi", "đầm", "già"},
     {"bích", "cơ", "rô", "chuồn"}, "{r} {s}",
     "{c} sang cột {n}", "{c} vào ô trống", "{c} về nhà", "Bạn đã thắng! Thời gian {t}",
     {"Đồng ý quyền riêng tư", "Varnel", "Menu chính", "Chọn màn", "Ván cổ điển", "Màn {n}", "Trò chơi khác"},
     {"Tạm dừng", "Tùy chọn", "Thưởng hằng ngày"}},
    // Hindi: the rank carries its postposition (बेगम is feminine)
    {{"का इक्का", "का 2", "का 3", "का 4", "का 5", "का 6", "का 7", "का 8", "का 9", "का 10", "का गुलाम", "की बेगम",
      "का बादशाह"},
     {"हुकुम", "पान", "ईंट", "चिड़ी"}, "{s} {r}",
     "{c} कॉलम {n} में", "{c} खाली सेल में", "{c} घर में", "आप जीत गए! समय {t}",
     {"गोपनीयता सहमति", "Varnel", "मुख्य मेनू", "स्तर चुनें", "क्लासिक खेल", "स्तर {n}", "और खेल"},
     {"रुका हुआ", "विकल्प", "दैनिक बोनस"}},
    // Turkish
    {{"as", "ikili", "üçlü", "dörtlü", "beşli", "altılı", "yedili", "sekizli", "dokuzlu", "onlu", "vale", "kız",
      "papaz"},
     {"maça", "kupa", "karo", "sinek"}, "{s} {r}",
     "{c} {n}. sütuna", "{c} boş hücreye", "{c} eve", "Kazandınız! Süre {t}",
     {"Gizlilik onayı", "Varnel", "Ana menü", "Bölüm seçimi", "Klasik oyun", "Bölüm {n}", "Diğer oyunlar"},
     {"Duraklatıldı", "Seçenekler", "Günlük bonus"}},
};
// clang-format on

const SpokenLanguage& wordsOf(int language) { return kWords[language >= 0 && language < kLanguages ? language : 0]; }

// The text with each "{key}" replaced; keys it does not hold stay as they are.
std::string fill(std::string out, char key, const std::string& value)
{
    const std::string from = std::string("{") + key + "}";
    // The search goes on behind the inserted value, so a value that itself held the placeholder
    // would not be replaced again and the loop ends. With key 'r' and value "ten", "{r} of {s}"
    // becomes "ten of {s}".
    for (std::size_t at = out.find(from); at != std::string::npos; at = out.find(from, at + value.size()))
        out.replace(at, from.size(), value);
    return out;
}

// Shared by the three card moves: builds the card's name first, then puts it into the move's
// pattern.
std::string withCard(const char* pattern, int suit, int number, int language)
{
    const std::string card = spoken::cardName(suit, number, language);
    // A card out of range makes the whole phrase empty, so that no sentence is spoken with a gap
    // where the card belongs.
    return card.empty() ? std::string() : fill(pattern, 'c', card);
}

std::string clockText(int seconds)
{
    // Keeps a minus sign out of the divisions and remainders below; a negative time reads as
    // "0:00".
    if (seconds < 0)
        seconds = 0;
    char text[32];
    // Hours appear only from 3600 on: 3599 gives "59:59", while 3725 gives "1:02:05" (3725 / 3600
    // = 1, 62 % 60 = 2, 3725 % 60 = 5). The first field is not padded, and even the largest int
    // fits the buffer.
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

} // namespace

namespace spoken {

std::string cardName(int suit, int number, int language)
{
    // Must come before the table is read, as number and suit index ranks and suits directly. The
    // language needs no check here, because wordsOf falls back to English.
    if (suit < 0 || suit > 3 || number < 0 || number > 12)
        return {};
    const SpokenLanguage& w = wordsOf(language);
    // Fills the rank, then the suit into that result: suit 1 and number 9 in English go from "{r}
    // of {s}" over "ten of {s}" to "ten of hearts".
    return fill(fill(w.card, 'r', w.ranks[number]), 's', w.suits[suit]);
}

std::string toColumn(int suit, int number, int column, int language)
{
    if (column < 0 || column > 7)
        return {};
    const std::string line = withCard(wordsOf(language).toColumn, suit, number, language);
    // Columns count from 0 in the code and from 1 in speech, so column 0 is said as "column 1". If
    // the card was out of range, line is empty and fill leaves it empty.
    return fill(line, 'n', std::to_string(column + 1));
}

std::string toFreeCell(int suit, int number, int language)
{
    return withCard(wordsOf(language).toFreeCell, suit, number, language);
}

std::string toHome(int suit, int number, int language)
{
    return withCard(wordsOf(language).toHome, suit, number, language);
}

std::string won(int seconds, int language) { return fill(wordsOf(language).won, 't', clockText(seconds)); }

std::string screenName(SpokenScreen screen, int stage, int language)
{
    const int i = static_cast<int>(screen);
    if (i < 0 || i >= kScreens)
        return {};
    // The stage is spoken as given, without the + 1 a column gets. Patterns without {n} come back
    // unchanged, so the stage has no effect on the other screens.
    return fill(wordsOf(language).screens[i], 'n', std::to_string(stage));
}

std::string popupName(SpokenPopup popup, int stage, int language)
{
    // Handled before the index check, which would otherwise reject it and return an empty name.
    // The card is spoken like the stage's own screen, for example "Stage 12".
    if (popup == SpokenPopup::StageCard)
        return screenName(SpokenScreen::StageGame, stage, language);
    const int i = static_cast<int>(popup);
    if (i < 0 || i >= kPopups)
        return {};
    return wordsOf(language).popups[i];
}

// Works in one pass over the bytes, which is sound for UTF-8: the bytes of a multibyte character
// are all 0x80 or above and never equal a space or line break. Null gives an empty line.
std::string oneLine(const char* text)
{
    std::string out;
    for (const char* p = text ? text : ""; *p; ++p) {
        const char c = *p == '\n' ? ' ' : *p;
        // Drops a space at the start or after another space. A line break has already become a
        // space here, so "  Daily\n bonus " is built as "Daily bonus " and loses its last space
        // below.
        if (c == ' ' && (out.empty() || out.back() == ' '))
            continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// The value is returned unchecked; wordsOf and languageTag each bring a number out of range back
// to English.
int currentLanguage() { return hNetworkMessage::SharedInstance()->languageCode.load(); }

std::string languageTag(int language)
{
    // Same order as kWords: the index that picks the words must also pick the tag, or a text would
    // be announced under another language's tag.
    static const char* const kTags[kLanguages] = {"en", "ko",      "ja", "zh-Hant", "es", "ru", "pt", "de",
                                                  "fr", "zh-Hans", "it", "th",      "id", "vi", "hi", "tr"};
    return kTags[language >= 0 && language < kLanguages ? language : 0];
}

// The tag is read at the moment of the call, so the text should have been built with
// currentLanguage() just before; text in another language would go out under the wrong tag.
void say(const std::string& text) { eng::Announcer::getInstance()->say(text, languageTag(currentLanguage())); }

} // namespace spoken
