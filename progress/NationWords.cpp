// The short messages in sixteen languages, in language order: English, Korean,
// Japanese, Chinese (traditional), Spanish, Russian, Portuguese, German, French,
// Chinese (simplified), Italian, Thai, Indonesian, Vietnamese, Hindi, Turkish.
#include "app/bridge/hNetworkMessage.h"
#include "progress/hGameControl.h"

namespace {

// The length of each table here. A table given fewer texts would still compile, with null pointers
// in its last places, and the fall back to English in nationWordFor would not catch them; one text
// too many does not compile. A new language therefore needs a text at the same place in each
// table.
constexpr int kLanguages = 16;

// The line breaks are part of the text and are set by hand for each language, at the place where
// its own sentence divides; the shorter ones, such as the Korean and the Japanese, stay on one
// line.
const char* const nationWord_exit[kLanguages] = {
    "Would you like to\nquit the game?",
    "게임을 종료 하시겠습니까?",
    "ゲームを終了しますか。",
    "要結束遊戲嗎？",
    "¿Estás seguro de que\n quiere cerrar el juego?",
    "Вы уверены, что хотите\n закрыть игру?",
    "Tem certeza de que deseja\n fechar o jogo?",
    "Bist du sicher, dass du das\n Spiel schließen willst?",
    "Voulez-vous\nfermer le jeu ?",
    "要结束游戏吗？",
    "Vuoi chiudere il gioco?",
    "คุณต้องการปิดเกมหรือไม่?",
    "Apakah Anda yakin ingin\nmeninggalkan game ini?",
    "Bạn có muốn kết thúc\ntrò chơi không?",
    "क्या आप चाहते है अपना खेल\nबंद करना निश्चत करे?",
    "Oyunu kapatmak\nistediğinizden emin misiniz?",
};

// Each entry is three lines long, so a changed text should keep its two breaks if the message is
// to keep its height in all languages.
const char* const nationWord_review[kLanguages] = {
    "Did you enjoy the game?\nPlease review if you\nliked the game",
    "게임이 즐거우셨나요?\n마음에 드셨다면\n리뷰를 남겨 주세요",
    "ゲームは楽しめましたか？\n気に入っていただけたら\nレビューをお願いします",
    "喜歡這個遊戲嗎？\n如果喜歡，\n請給我們評價",
    "¿Te ha gustado el juego?\nSi te ha gustado,\ndéjanos tu opinión",
    "Вам понравилась игра?\nЕсли да, пожалуйста,\nоставьте отзыв",
    "Você gostou do jogo?\nSe gostou, por favor,\ndeixe sua avaliação",
    "Hat dir das Spiel gefallen?\nWenn ja, gib uns\nbitte eine Bewertung",
    "Vous avez aimé le jeu ?\nSi oui, laissez-nous\nun avis",
    "喜欢这个游戏吗？\n如果喜欢，\n请给我们评价",
    "Ti è piaciuto il gioco?\nSe ti è piaciuto,\nlasciaci una recensione",
    "คุณสนุกกับเกมนี้ไหม?\nถ้าชอบ\nโปรดรีวิวให้เราด้วย",
    "Apakah Anda menikmati game ini?\nJika suka, mohon\nberikan ulasan",
    "Bạn có thích trò chơi này không?\nNếu thích, hãy\nđánh giá trò chơi nhé",
    "क्या आपको यह खेल पसंद आया?\nअगर पसंद आया हो तो\nकृपया समीक्षा दें",
    "Oyunu beğendiniz mi?\nBeğendiyseniz lütfen\nbir değerlendirme yazın",
};

// One line in each language, without a break.
const char* const nationWord_notHint[kLanguages] = {
    "Not any more hints ",
    "더 이상 힌트가 없습니다",
    "これ以上ヒントはありません",
    "沒有更多提示了",
    "No hay más pistas",
    "Больше подсказок нет",
    "Não há mais dicas",
    "Keine weiteren Hinweise",
    "Plus aucun indice",
    "没有更多提示了",
    "Non ci sono altri suggerimenti",
    "ไม่มีคำใบ้เพิ่มเติมแล้ว",
    "Tidak ada petunjuk lagi",
    "Không còn gợi ý nào nữa",
    "अब कोई संकेत नहीं है",
    "Başka ipucu yok",
};

// Also one line in each language; the message gives no reason for the refusal, unlike the one for
// too little room below.
const char* const nationWord_dontMove[kLanguages] = {
    "That can not be moved.",
    "이동할 수 없습니다.",
    "移動できません。",
    "無法移動。",
    "No se puede mover.",
    "Это нельзя переместить.",
    "Isso não pode ser movido.",
    "Das kann nicht bewegt werden.",
    "Impossible de déplacer cela.",
    "无法移动。",
    "Non può essere spostato.",
    "ไม่สามารถย้ายได้",
    "Itu tidak dapat dipindahkan.",
    "Không thể di chuyển lá bài đó.",
    "इसे हिलाया नहीं जा सकता।",
    "Bu taşınamaz.",
};

// Two lines in each language. The text names both kinds of room that a move can lack, free cells
// and empty columns, so it suits a refusal for want of space and not one for a wrong card.
const char* const nationWord_notSpaceCell[kLanguages] = {
    "you do not  have enough open varnel or\ntableau spots to make this move.",
    "이 이동에 필요한 빈 칸이나\n빈 열이 충분하지 않습니다.",
    "この移動に必要な空きセルや\n空き列が足りません。",
    "空的儲存格或空列不足，\n無法進行這次移動。",
    "No tienes suficientes celdas libres\no columnas vacías para este movimiento.",
    "Недостаточно свободных ячеек\nили столбцов для этого хода.",
    "Você não tem células livres ou\ncolunas vazias suficientes para esta jogada.",
    "Du hast nicht genug freie Zellen\noder Spalten für diesen Zug.",
    "Vous n'avez pas assez de cellules libres\nou de colonnes vides pour ce coup.",
    "空的储存格或空列不足，\n无法进行这次移动。",
    "Non hai abbastanza celle libere\no colonne vuote per questa mossa.",
    "ช่องว่างหรือแถวว่างไม่เพียงพอ\nสำหรับการย้ายครั้งนี้",
    "Sel kosong atau kolom kosong\ntidak cukup untuk langkah ini.",
    "Bạn không có đủ ô trống hoặc\ncột trống để thực hiện nước đi này.",
    "इस चाल के लिए पर्याप्त खाली सेल\nया खाली कॉलम नहीं हैं।",
    "Bu hamle için yeterli boş hücre\nveya boş sütun yok.",
};

// One a line, in language order.
// clang-format off
const char* const nationWord_noWinLeft[kLanguages] = {
    "No way to win from here",
    "여기서는 이길 방법이 없습니다",
    "ここからは勝つ方法がありません",
    "從這裡已無法獲勝",
    "Ya no hay forma de ganar",
    "Отсюда выиграть уже нельзя",
    "Daqui não há como vencer",
    "Von hier ist kein Sieg mehr möglich",
    "Plus moyen de gagner d'ici",
    "从这里已无法获胜",
    "Da qui non si può più vincere",
    "จากตรงนี้ไม่มีทางชนะแล้ว",
    "Tidak ada cara menang dari sini",
    "Không còn cách thắng từ đây",
    "यहाँ से जीतने का कोई रास्ता नहीं",
    "Buradan kazanmanın yolu yok",
};

// Worded as an action the player can take, where the table before it states a fact; the two are
// separate words so that each can be shown without the other.
const char* const nationWord_undoToWinnable[kLanguages] = {
    "Undo to winnable",
    "이길 수 있는 곳으로",
    "勝てる局面まで戻す",
    "退回可獲勝的局面",
    "Deshacer hasta poder ganar",
    "Назад к выигрышной позиции",
    "Voltar até poder vencer",
    "Zurück zur lösbaren Stellung",
    "Revenir au coup gagnable",
    "退回可获胜的局面",
    "Torna a una posizione vincente",
    "ย้อนไปจุดที่ยังชนะได้",
    "Kembali ke posisi menang",
    "Quay lại nước còn thắng",
    "जीत संभव स्थिति पर लौटें",
    "Kazanılabilir konuma dön",
};
// clang-format on

// The word before a deal's number ("Deal #1234567").
const char* const nationWord_deal[kLanguages] = {
    "Deal",  "게임 번호", "ディール", "牌局編號", "Partida",   "Расклад", "Jogo", "Spiel",
    "Donne", "牌局编号",  "Partita",  "เกม",      "Permainan", "Ván",     "डील",  "Dağıtım",
};

} // namespace

// Works from its arguments alone, so a text can be had for a language other than the current one.
// The result points at a string literal: it stays valid for the whole run and must not be freed.
// For example, Word_Deal with language 7 gives "Spiel", and with language 40 gives "Deal".
const char* nationWordFor(_nationWord word, int language)
{
    // Must come before the switch, since the cases index their tables without a test of their own;
    // -1 or 16 would read outside them.
    if (language < 0 || language >= kLanguages)
        language = 0;
    // There is no default case, so a compiler that warns about unhandled enum values can point out
    // a word that was added without its table.
    switch (word) {
    case Word_Exit:
        return nationWord_exit[language];
    case Word_Review:
        return nationWord_review[language];
    case Word_NotHint:
        return nationWord_notHint[language];
    case Word_DontMove:
        return nationWord_dontMove[language];
    case Word_NotSpaceCell:
        return nationWord_notSpaceCell[language];
    case Word_NoWinLeft:
        return nationWord_noWinLeft[language];
    case Word_UndoToWinnable:
        return nationWord_undoToWinnable[language];
    case Word_Deal:
        return nationWord_deal[language];
    }
    // Reached only by a value that no case names; the caller gets an empty text and not a null
    // pointer.
    return "";
}

// The language is looked up at each call, so a change of language shows in the next text fetched,
// while a text already fetched stays as it was.
const char* hGameControl::getNationWord(_nationWord word)
{
    // The number is loaded once and passed by value, so the range test and the table index see the
    // same language even if languageCode changes meanwhile.
    return nationWordFor(word, hNetworkMessage::SharedInstance()->languageCode.load());
}
