// Language order: English, Korean, Japanese, Chinese (traditional), Spanish, Russian,
// Portuguese, German, French, Chinese (simplified), Italian, Thai, Indonesian, Vietnamese,
// Hindi, Turkish.
#include "progress/GamesWords.h"

#include <cstdio>
#include <cstring>

namespace {

// The number of columns in each table and the bound column() checks. A table with fewer entries
// still compiles and ends in null pointers, so a new language needs its text at the same place in
// every table when this number grows.
constexpr int kLanguages = 16;
using Table = const char* const[kLanguages];

// The language number picks the entry by position alone: 0 is English, 5 Russian, 15 Turkish. Two
// swapped entries still compile and show the wrong language.
Table kAchievementsTitle = {"Achievements", "업적",       "実績",     "成就",      "Logros",    "Достижения",
                            "Conquistas",   "Erfolge",    "Succès",   "成就",      "Obiettivi", "ความสำเร็จ",
                            "Pencapaian",   "Thành tích", "उपलब्धियाँ", "Başarımlar"};
// Traditional Chinese (3) and simplified Chinese (9) share one text here but differ in
// kNotReached, so both columns must stay filled.
Table kRankingTitle = {"Ranking",       "순위",      "ランキング", "排行榜",  "Clasificación", "Рейтинг",
                       "Classificação", "Rangliste", "Classement", "排行榜",  "Classifica",    "อันดับ",
                       "Peringkat",     "Xếp hạng",  "रैंकिंग",       "Sıralama"};
Table kNotReached = {"Not yet",   "미달성",     "未達成",     "尚未達成",   "Aún no",     "Ещё нет",
                     "Ainda não", "Noch nicht", "Pas encore", "尚未达成",   "Non ancora", "ยังไม่สำเร็จ",
                     "Belum",     "Chưa đạt",   "अभी नहीं",    "Henüz değil"};
// A plain label without a count; the names with a number of wins come from kWinsName.
Table kClassicWins = {"Classic wins",         "클래식 승리",       "クラシック勝利数",   "經典勝場",
                      "Victorias clásicas",   "Победы в классике", "Vitórias clássicas", "Klassik-Siege",
                      "Victoires classiques", "经典胜场",          "Vittorie classiche", "ชนะโหมดคลาสสิก",
                      "Kemenangan klasik",    "Thắng cổ điển",     "क्लासिक जीत",         "Klasik galibiyet"};
Table kStars = {"Stars",   "별",   "スター", "星星", "Estrellas", "Звёзды", "Estrelas", "Sterne",
                "Étoiles", "星星", "Stelle", "ดาว",  "Bintang",   "Sao",    "सितारे",    "Yıldızlar"};
Table kBestTime = {"Best time",      "최고 기록",          "ベストタイム",   "最佳時間",
                   "Mejor tiempo",   "Лучшее время",       "Melhor tempo",   "Bestzeit",
                   "Meilleur temps", "最佳时间",           "Tempo migliore", "เวลาดีที่สุด",
                   "Waktu terbaik",  "Thời gian tốt nhất", "सर्वश्रेष्ठ समय",    "En iyi süre"};
Table kNewest = {"NEW",     "NEW", "NEW",   "新",  "NUEVO", "НОВОЕ", "NOVO", "NEU",
                 "NOUVEAU", "新",  "NUOVO", "ใหม่", "BARU",  "MỚI",   "नया",  "YENİ"};
// One entry a line, so the language number is the distance from the first line: German, number 7,
// is seven lines below the English text.
Table kCopied = {"Copied to the clipboard",
                 "클립보드에 복사했습니다",
                 "クリップボードにコピーしました",
                 "已複製到剪貼簿",
                 "Copiado al portapapeles",
                 "Скопировано в буфер обмена",
                 "Copiado para a área de transferência",
                 "In die Zwischenablage kopiert",
                 "Copié dans le presse-papiers",
                 "已复制到剪贴板",
                 "Copiato negli appunti",
                 "คัดลอกไปยังคลิปบอร์ดแล้ว",
                 "Disalin ke papan klip",
                 "Đã sao chép vào bộ nhớ tạm",
                 "क्लिपबोर्ड पर कॉपी किया गया",
                 "Panoya kopyalandı"};
Table kUnreachable = {"The game catalogue cannot be reached",
                      "게임 목록에 연결할 수 없습니다",
                      "ゲームカタログに接続できません",
                      "無法連線到遊戲目錄",
                      "No se puede acceder al catálogo de juegos",
                      "Каталог игр недоступен",
                      "Não é possível acessar o catálogo de jogos",
                      "Der Spielekatalog ist nicht erreichbar",
                      "Le catalogue de jeux est inaccessible",
                      "无法连接到游戏目录",
                      "Impossibile raggiungere il catalogo giochi",
                      "ไม่สามารถเชื่อมต่อแคตตาล็อกเกมได้",
                      "Katalog game tidak dapat dijangkau",
                      "Không thể kết nối danh mục trò chơi",
                      "गेम सूची तक नहीं पहुँचा जा सका",
                      "Oyun kataloğuna ulaşılamıyor"};
// Two entries a row: row r, counted from 0, holds languages 2r and 2r + 1, so Thai, number 11, is
// the second entry of row 5.
Table kNoScore = {"No score yet",        "아직 기록 없음",
                  "まだ記録なし",        "尚無紀錄",
                  "Sin puntuación aún",  "Пока нет результатов",
                  "Ainda sem pontuação", "Noch kein Ergebnis",
                  "Pas encore de score", "尚无记录",
                  "Nessun punteggio",    "ยังไม่มีคะแนน",
                  "Belum ada skor",      "Chưa có điểm",
                  "अभी कोई स्कोर नहीं",    "Henüz skor yok"};

// Three entries a row, so Turkish, number 15, stands alone in the last one.
Table kOpened = {"Opening in your browser",  "브라우저에서 여는 중",      "ブラウザで開いています",
                 "正在瀏覽器中開啟",         "Abriendo en tu navegador",  "Открывается в браузере",
                 "Abrindo no seu navegador", "Wird im Browser geöffnet",  "Ouverture dans votre navigateur",
                 "正在浏览器中打开",         "Apertura nel browser",      "กำลังเปิดในเบราว์เซอร์",
                 "Membuka di peramban Anda", "Đang mở trong trình duyệt", "आपके ब्राउज़र में खुल रहा है",
                 "Tarayıcınızda açılıyor"};

// "%d classic wins": the count goes where %d stands.
Table kWinsName = {"%d classic wins",         "클래식 %d승",
                   "クラシック%d勝",          "經典%d勝",
                   "%d victorias clásicas",   "%d побед в классике",
                   "%d vitórias clássicas",   "%d Klassik-Siege",
                   "%d victoires classiques", "经典%d胜",
                   "%d vittorie classiche",   "ชนะคลาสสิก %d ครั้ง",
                   "%d kemenangan klasik",    "%d trận thắng cổ điển",
                   "%d क्लासिक जीत",           "%d klasik galibiyet"};
// The name of achievement 3. The 5 is part of the text in each language, and achievementName puts
// no number in here, so another figure means editing all sixteen strings.
Table kLineUpName = {"Line-up item used 5 times",
                     "정렬 아이템 5회 사용",
                     "整列アイテムを5回使用",
                     "整理道具使用5次",
                     "Objeto de orden usado 5 veces",
                     "Предмет «Порядок» 5 раз",
                     "Item de alinhar usado 5 vezes",
                     "Ordnen-Item 5-mal benutzt",
                     "Objet d'alignement utilisé 5 fois",
                     "整理道具使用5次",
                     "Oggetto allinea usato 5 volte",
                     "ใช้ไอเท็มจัดเรียง 5 ครั้ง",
                     "Item rapikan dipakai 5 kali",
                     "Dùng vật phẩm sắp xếp 5 lần",
                     "लाइन-अप आइटम 5 बार",
                     "Dizme eşyası 5 kez kullanıldı"};
// The name of achievement 4, with its 5 written into the text as well.
Table kMoveName = {"Move item used 5 times",
                   "이동 아이템 5회 사용",
                   "移動アイテムを5回使用",
                   "移動道具使用5次",
                   "Objeto de mover usado 5 veces",
                   "Предмет «Ход» 5 раз",
                   "Item de mover usado 5 vezes",
                   "Zug-Item 5-mal benutzt",
                   "Objet de déplacement utilisé 5 fois",
                   "移动道具使用5次",
                   "Oggetto sposta usato 5 volte",
                   "ใช้ไอเท็มย้าย 5 ครั้ง",
                   "Item pindah dipakai 5 kali",
                   "Dùng vật phẩm di chuyển 5 lần",
                   "मूव आइटम 5 बार",
                   "Taşıma eşyası 5 kez kullanıldı"};
// The name of achievement 5; the 30 is fixed text too.
Table kUndo30Name = {"A win with 30 undos or more",
                     "되돌리기 30회 이상으로 승리",
                     "30回以上戻して勝利",
                     "悔棋30次以上獲勝",
                     "Victoria con 30 o más deshacer",
                     "Победа с 30+ отменами",
                     "Vitória com 30 ou mais desfazer",
                     "Sieg mit 30 oder mehr Rückzügen",
                     "Victoire avec 30 annulations ou plus",
                     "悔棋30次以上获胜",
                     "Vittoria con 30 o più annulla",
                     "ชนะโดยย้อนกลับ 30 ครั้งขึ้นไป",
                     "Menang dengan 30+ batal",
                     "Thắng với 30 lần hoàn tác trở lên",
                     "30+ अनडू के साथ जीत",
                     "30+ geri almayla galibiyet"};
// The name of achievement 6, four languages a row.
Table kUndo0Name = {
    "A win without undo",       "되돌리기 없이 승리",   "戻さずに勝利",           "不悔棋獲勝",
    "Victoria sin deshacer",    "Победа без отмен",     "Vitória sem desfazer",   "Sieg ohne Rückzug",
    "Victoire sans annulation", "不悔棋获胜",           "Vittoria senza annulla", "ชนะโดยไม่ย้อนกลับ",
    "Menang tanpa batal",       "Thắng không hoàn tác", "बिना अनडू जीत",           "Geri almadan galibiyet"};
// The name of achievement 7, the counterpart for hints of kUndo30Name, again with the 30 in the
// text.
Table kHint30Name = {"A win with 30 hints or more",
                     "힌트 30회 이상으로 승리",
                     "ヒント30回以上で勝利",
                     "提示30次以上獲勝",
                     "Victoria con 30 o más pistas",
                     "Победа с 30+ подсказками",
                     "Vitória com 30 ou mais dicas",
                     "Sieg mit 30 oder mehr Hinweisen",
                     "Victoire avec 30 indices ou plus",
                     "提示30次以上获胜",
                     "Vittoria con 30 o più suggerimenti",
                     "ชนะโดยใช้คำใบ้ 30 ครั้งขึ้นไป",
                     "Menang dengan 30+ petunjuk",
                     "Thắng với 30 gợi ý trở lên",
                     "30+ संकेतों के साथ जीत",
                     "30+ ipucuyla galibiyet"};
// The name of achievement 8, the highest number achievementName knows.
Table kHint0Name = {"A win without hints",
                    "힌트 없이 승리",
                    "ヒントなしで勝利",
                    "不用提示獲勝",
                    "Victoria sin pistas",
                    "Победа без подсказок",
                    "Vitória sem dicas",
                    "Sieg ohne Hinweise",
                    "Victoire sans indice",
                    "不用提示获胜",
                    "Vittoria senza suggerimenti",
                    "ชนะโดยไม่ใช้คำใบ้",
                    "Menang tanpa petunjuk",
                    "Thắng không gợi ý",
                    "बिना संकेत जीत",
                    "İpucusuz galibiyet"};

// The position here is the numeric value of a GamesWord, so a new word goes in at the same place
// in the enum and in this list. Each table becomes a pointer to its first string and loses its
// length, which is why the language must pass through column() before it is used as an index. The
// achievement names are not listed: achievementName picks them by number.
const char* const* const kWords[] = {
    kAchievementsTitle, kRankingTitle, kNotReached, kClassicWins, kStars, kBestTime, kNewest, kCopied,
    kUnreachable,       kNoScore,      kOpened};
// Catches a word without a table or a table without a word, but not a wrong order: two swapped
// tables would still pass.
static_assert(sizeof(kWords) / sizeof(kWords[0]) == static_cast<int>(GamesWord::Count), "a table a word");

// Both -1 and 16 give 0, so an unknown language shows English text rather than reading outside a
// table.
int column(int language) { return language >= 0 && language < kLanguages ? language : 0; }

} // namespace

const char* gamesWord(GamesWord word, int language)
{
    const int i = static_cast<int>(word);
    // Count itself, or a number cast to the enum from outside its range, gives an empty string and
    // not null, so the result can be used as text without a test.
    if (i < 0 || i >= static_cast<int>(GamesWord::Count))
        return "";
    return kWords[i][column(language)];
}

// Numbers 0 to 2 are win counts put into a pattern, 3 to 8 are fixed names, and other numbers give
// an empty string. The language falls back to English as in gamesWord.
std::string achievementName(int number, int language)
{
    // Indexed by achievement number, highest first: 0 is 1000 wins, 1 is 500 and 2 is 100.
    static constexpr int kWins[] = {1000, 500, 100};
    const int c = column(language);
    if (number >= 0 && number <= 2) {
        const char* pattern = kWinsName[c];
        // The place of the count differs by language: it opens the English text but stands inside
        // the Korean and Thai ones, so it is searched for.
        const char* at = std::strstr(pattern, "%d");
        // A pattern without a place for the count is returned whole; building a string up to a
        // null pointer would be undefined.
        if (!at)
            return pattern;
        // Joins the text before %d, the count and the text after it; the 2 skips the two
        // characters of %d. Number 1 in English has nothing before it and gives "500 classic
        // wins". The pattern is never used as a format string, so another percent sign in a
        // translation would stay plain text.
        return std::string(pattern, at) + std::to_string(kWins[number]) + (at + 2);
    }
    // Listed in the order of achievement numbers from 3 on. The compiler does not check that
    // order, so a new name goes at the end, together with a wider range in the test below.
    static const char* const* const kOthers[] = {kLineUpName, kMoveName,   kUndo30Name,
                                                 kUndo0Name,  kHint30Name, kHint0Name};
    // Number 6 becomes index 3 and gives kUndo0Name; the bounds match the six entries above.
    if (number >= 3 && number <= 8)
        return kOthers[number - 3][c];
    return "";
}
