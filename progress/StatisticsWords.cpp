// Language order: English, Korean, Japanese, Chinese (traditional), Spanish, Russian,
// Portuguese, German, French, Chinese (simplified), Italian, Thai, Indonesian, Vietnamese,
// Hindi, Turkish.
#include "progress/StatisticsWords.h"

namespace {

// Both the length of a word table and the bound that statsWord checks. A seventeenth string in a
// table does not compile, but a missing one does and leaves a null pointer at the end, so a new
// language needs a string in each table.
constexpr int kLanguages = 16;
using Table = const char* const[kLanguages];

// The position alone carries the language: 4 is Spanish, 7 German. Chinese stands twice,
// traditional at 3 and simplified at 9, so 統計 and 统计 are separate entries.
Table kTitle = {"Statistics",   "통계",      "統計",         "統計",         "Estadísticas", "Статистика",
                "Estatísticas", "Statistik", "Statistiques", "统计",         "Statistiche",  "สถิติ",
                "Statistik",    "Thống kê",  "आँकड़े",          "İstatistikler"};
Table kPlayed = {"Games played",        "플레이한 게임",  "プレイ回数",       "已玩局數",
                 "Partidas jugadas",    "Сыграно партий", "Partidas jogadas", "Gespielte Spiele",
                 "Parties jouées",      "已玩局数",       "Partite giocate",  "จำนวนเกมที่เล่น",
                 "Permainan dimainkan", "Số ván đã chơi", "खेले गए खेल",         "Oynanan oyun"};
Table kWins = {"Wins",      "승리", "勝利",     "勝場", "Victorias", "Победы", "Vitórias", "Siege",
               "Victoires", "胜场", "Vittorie", "ชนะ",  "Menang",    "Thắng",  "जीत",      "Galibiyet"};
// Spanish and Portuguese share "Derrotas" at 4 and 6. Equal strings must both stay, since dropping
// one would shift each later language by one place.
Table kLosses = {"Losses",   "패배", "敗北",      "敗場", "Derrotas", "Поражения", "Derrotas", "Niederlagen",
                 "Défaites", "败场", "Sconfitte", "แพ้",   "Kalah",    "Thua",      "हार",      "Mağlubiyet"};
Table kAverage = {"Average time",    "평균 기록",
                  "平均タイム",      "平均時間",
                  "Tiempo medio",    "Среднее время",
                  "Tempo médio",     "Durchschnittszeit",
                  "Temps moyen",     "平均时间",
                  "Tempo medio",     "เวลาเฉลี่ย",
                  "Waktu rata-rata", "Thời gian trung bình",
                  "औसत समय",         "Ortalama süre"};
Table kStreak = {"Win streak",
                 "연승",
                 "連勝",
                 "連勝",
                 "Racha",
                 "Серия побед",
                 "Sequência",
                 "Siegesserie",
                 "Série",
                 "连胜",
                 "Serie",
                 "ชนะติดต่อกัน",
                 "Kemenangan beruntun",
                 "Chuỗi thắng",
                 "लगातार जीत",
                 "Galibiyet serisi"};
Table kBestStreak = {"Best streak",        "최고 연승",
                     "最高連勝",           "最高連勝",
                     "Mejor racha",        "Лучшая серия",
                     "Melhor sequência",   "Beste Serie",
                     "Meilleure série",    "最高连胜",
                     "Serie migliore",     "ชนะติดต่อกันสูงสุด",
                     "Beruntun terbaik",   "Chuỗi thắng dài nhất",
                     "सर्वश्रेष्ठ लगातार जीत", "En iyi seri"};
Table kDailyStreak = {"Daily streak",      "일일 연속",       "デイリー連続",      "每日連續",
                      "Racha diaria",      "Дней подряд",     "Sequência diária",  "Tagesserie",
                      "Série quotidienne", "每日连续",        "Serie giornaliera", "ติดต่อกันรายวัน",
                      "Beruntun harian",   "Chuỗi hằng ngày", "दैनिक सिलसिला",      "Günlük seri"};
Table kDealOfTheDay = {"Deal of the day",    "오늘의 딜",       "今日のディール",     "每日牌局",
                       "Partida del día",    "Расклад дня",     "Jogo do dia",        "Spiel des Tages",
                       "Donne du jour",      "每日牌局",        "Partita del giorno", "เกมประจำวัน",
                       "Permainan hari ini", "Ván bài hôm nay", "आज का खेल",           "Günün oyunu"};
// The 30 is part of the text and is not derived from kTimesKept in Streaks.h, which is 30 too;
// another number means editing all sixteen strings. Thai spells it out, so a search for the digits
// misses that one.
Table kRecent = {"Last 30 wins",
                 "최근 30승",
                 "直近30勝",
                 "最近30場勝利",
                 "Últimas 30 victorias",
                 "Последние 30 побед",
                 "Últimas 30 vitórias",
                 "Letzte 30 Siege",
                 "30 dernières victoires",
                 "最近30场胜利",
                 "Ultime 30 vittorie",
                 "ชนะสามสิบครั้งล่าสุด",
                 "30 kemenangan terakhir",
                 "30 ván thắng gần nhất",
                 "पिछली 30 जीत",
                 "Son 30 galibiyet"};
Table kStages = {"Stages",  "스테이지", "ステージ", "關卡", "Niveles", "Этапы", "Fases", "Level",
                 "Niveaux", "关卡",     "Livelli",  "ด่าน",  "Tahap",   "Màn",   "स्टेज",   "Bölümler"};
Table kNoWins = {"No wins yet",
                 "아직 승리 없음",
                 "まだ勝利なし",
                 "尚無勝場",
                 "Aún sin victorias",
                 "Побед пока нет",
                 "Ainda sem vitórias",
                 "Noch keine Siege",
                 "Pas encore de victoire",
                 "尚无胜场",
                 "Nessuna vittoria",
                 "ยังไม่มีชัยชนะ",
                 "Belum ada kemenangan",
                 "Chưa có ván thắng",
                 "अभी कोई जीत नहीं",
                 "Henüz galibiyet yok"};

// Indexed by StatsWord, so the order must be that of the enum: AverageTime is 4 and kAverage
// stands fifth. Two tables swapped would still compile and give the wrong words.
const char* const* const kTables[] = {kTitle,      kPlayed,      kWins,         kLosses, kAverage, kStreak,
                                      kBestStreak, kDailyStreak, kDealOfTheDay, kRecent, kStages,  kNoWins};
// Count is the last enumerator, so its value, 12, is the number of words. This catches a word
// without a table, not a table in the wrong place.
static_assert(sizeof kTables / sizeof kTables[0] == static_cast<int>(StatsWord::Count), "one table a word");

} // namespace

// The result points to a string literal: it stays valid for the whole run and must not be freed.
// For Wins in language 7, w is 2, kTables[2] is kWins and its entry 7 is "Siege".
const char* statsWord(StatsWord word, int language)
{
    const int w = static_cast<int>(word);
    // Count itself is turned away here too, since it is one past the last table. The answer is an
    // empty string and not null, so a caller can use it as text.
    if (w < 0 || w >= static_cast<int>(StatsWord::Count))
        return "";
    // Replaced rather than refused: -1 and 16 both become 0.
    if (language < 0 || language >= kLanguages)
        language = 0;
    return kTables[w][language];
}
