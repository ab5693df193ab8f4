#!/usr/bin/python3
"""Language versions of the pictures with words that the game loads by a fixed name
(game/game_text_time.png, menu/popup_button_get.png, ...): assets/language/STEM_L.EXT for every
language number L from 1 to 15, drawn by the same functions as the English picture, at its size.
English keeps the fixed-name file itself. Captions are in capitals where the script has them
(art.caps), like the localised captions of make_language.py."""
import os
import sys

import art
import make_game
import make_language
import make_pictures as mp

# Words in language order: en, ko, ja, zh-Hant, es, ru, pt, de, fr, zh-Hans, it, th, id, vi, hi, tr.
WORDS = {
    "time": ("Time", "시간", "タイム", "時間", "Tiempo", "Время", "Tempo", "Zeit", "Temps", "时间", "Tempo",
             "เวลา", "Waktu", "Thời gian", "समय", "Süre"),
    "undo": ("Undo", "되돌리기", "元に戻す", "復原", "Deshacer", "Отмена", "Desfazer", "Zurück", "Annuler", "撤销",
             "Annulla", "ย้อนกลับ", "Urungkan", "Hoàn tác", "पूर्ववत", "Geri al"),
    "moves": ("Moves", "이동 수", "手数", "步數", "Jugadas", "Ходы", "Jogadas", "Züge", "Coups", "步数", "Mosse",
              "การเดิน", "Langkah", "Nước đi", "चालें", "Hamle"),
    "cards": ("Cards", "카드", "カード", "紙牌", "Cartas", "Карты", "Cartas", "Karten", "Cartes", "纸牌", "Carte",
              "ไพ่", "Kartu", "Lá bài", "पत्ते", "Kart"),
    "hint": ("Hint", "힌트", "ヒント", "提示", "Pista", "Подсказка", "Dica", "Tipp", "Indice", "提示", "Aiuto",
             "คำใบ้", "Petunjuk", "Gợi ý", "संकेत", "İpucu"),
    "lineup": ("Line up", "정렬", "整列", "整理", "Ordenar", "Порядок", "Ordenar", "Ordnen", "Aligner", "整理",
               "Ordina", "เรียง", "Susun", "Xếp hàng", "क्रम से", "Diz"),
    "move": ("Move", "이동", "移動", "移動", "Mover", "Перенос", "Mover", "Ziehen", "Déplacer", "移动", "Sposta",
             "ย้าย", "Pindah", "Di chuyển", "खिसकाएँ", "Taşı"),
    "stage": ("Stage", "스테이지", "ステージ", "關卡", "Nivel", "Уровень", "Fase", "Level", "Niveau", "关卡",
              "Livello", "ด่าน", "Tahap", "Màn", "स्टेज", "Bölüm"),
    "free": ("Free", "빈칸", "空き", "空位", "Libre", "Пусто", "Livre", "Frei", "Libre", "空位", "Libero", "ว่าง",
             "Kosong", "Trống", "खाली", "Boş"),
    "target": ("Target", "목표", "目標", "目標", "Objetivo", "Цель", "Alvo", "Ziel", "Cible", "目标", "Obiettivo",
               "เป้าหมาย", "Sasaran", "Mục tiêu", "लक्ष्य", "Hedef"),
    "new": ("New", "신규", "新", "新", "Nuevo", "Новое", "Novo", "Neu", "Nouveau", "新", "Nuovo", "ใหม่", "Baru",
            "Mới", "नया", "Yeni"),
    "result": ("Result", "결과", "結果", "結果", "Resultado", "Результат", "Resultado", "Ergebnis", "Résultat", "结果",
               "Risultato", "ผลลัพธ์", "Hasil", "Kết quả", "परिणाम", "Sonuç"),
    "next": ("Next", "다음", "次へ", "下一關", "Siguiente", "Далее", "Próxima", "Weiter", "Suivant", "下一关",
             "Avanti", "ถัดไป", "Lanjut", "Tiếp", "आगे", "Sonraki"),
    "ranking": ("Ranking", "순위", "ランキング", "排行榜", "Ranking", "Рейтинг", "Ranking", "Rangliste",
                "Classement", "排行榜", "Classifica", "อันดับ", "Peringkat", "Xếp hạng", "रैंकिंग", "Sıralama"),
    "awards": ("Awards", "업적", "実績", "成就", "Logros", "Достижения", "Conquistas", "Erfolge", "Succès", "成就",
               "Obiettivi", "ความสำเร็จ", "Pencapaian", "Thành tích", "उपलब्धियाँ", "Başarılar"),
    "moregames": ("More games", "더 많은 게임", "他のゲーム", "更多遊戲", "Más juegos", "Другие игры", "Mais jogos",
                  "Mehr Spiele", "Plus de jeux", "更多游戏", "Altri giochi", "เกมอื่นๆ", "Game lainnya",
                  "Trò chơi khác", "और खेल", "Diğer oyunlar"),
    "signin": ("Sign in", "로그인", "ログイン", "登入", "Iniciar sesión", "Войти", "Entrar", "Anmelden", "Connexion",
               "登录", "Accedi", "ลงชื่อเข้าใช้", "Masuk", "Đăng nhập", "साइन इन", "Giriş yap"),
    "signout": ("Sign out", "로그아웃", "ログアウト", "登出", "Cerrar sesión", "Выйти", "Sair", "Abmelden",
                "Déconnexion", "退出登录", "Esci", "ออกจากระบบ", "Keluar", "Đăng xuất", "साइन आउट", "Çıkış yap"),
    "info": ("Information", "정보", "情報", "資訊", "Información", "Информация", "Informações", "Informationen",
             "Informations", "信息", "Informazioni", "ข้อมูล", "Informasi", "Thông tin", "जानकारी", "Bilgi"),
    "privacy": ("Privacy", "개인정보", "プライバシー", "隱私權", "Privacidad", "Конфиденциальность", "Privacidade",
                "Datenschutz", "Confidentialité", "隐私", "Privacy", "ความเป็นส่วนตัว", "Privasi", "Quyền riêng tư",
                "गोपनीयता", "Gizlilik"),
    "left": ("Left", "왼쪽", "左", "左", "Izquierda", "Слева", "Esquerda", "Links", "Gauche", "左", "Sinistra", "ซ้าย",
             "Kiri", "Trái", "बाएँ", "Sol"),
    "right": ("Right", "오른쪽", "右", "右", "Derecha", "Справа", "Direita", "Rechts", "Droite", "右", "Destra", "ขวา",
              "Kanan", "Phải", "दाएँ", "Sağ"),
    "get": ("Get", "받기", "受け取る", "領取", "Obtener", "Забрать", "Pegar", "Holen", "Obtenir", "领取", "Prendi",
            "รับ", "Ambil", "Nhận", "लें", "Al"),
    "dailybonus": ("Daily bonus", "일일 보너스", "デイリーボーナス", "每日獎勵", "Bono diario", "Ежедневный бонус",
                   "Bônus diário", "Tagesbonus", "Bonus du jour", "每日奖励", "Bonus giornaliero", "โบนัสประจำวัน",
                   "Bonus harian", "Thưởng hằng ngày", "दैनिक बोनस", "Günlük bonus"),
    "agree": ("Agree", "동의", "同意する", "同意", "Aceptar", "Принять", "Aceitar", "Zustimmen", "Accepter", "同意",
              "Accetto", "ยอมรับ", "Setuju", "Đồng ý", "सहमत", "Kabul et"),
    "withdraw": ("Withdraw", "철회", "撤回", "撤回", "Retirar", "Отозвать", "Retirar", "Widerrufen", "Retirer", "撤回",
                 "Revoca", "เพิกถอน", "Tarik", "Rút lại", "वापस लें", "Geri çek"),
    "learnmore": ("Learn more", "자세히 보기", "詳細を見る", "瞭解詳情", "Saber más", "Подробнее", "Saiba mais",
                  "Mehr erfahren", "En savoir plus", "了解详情", "Scopri di più", "ดูเพิ่มเติม", "Selengkapnya",
                  "Tìm hiểu thêm", "और जानें", "Daha fazla"),
}
# the stage select's heading names the mode, as its main-menu tile does
WORDS["stages"] = make_language.WORDS["stage"]
# Titles keep sentence case: they are headings, not buttons.
TITLES = {
    "privacy": ("We value your privacy", "개인정보를 소중히 여깁니다", "プライバシーを大切にします", "我們重視您的隱私",
                "Valoramos tu privacidad", "Мы ценим вашу приватность", "Valorizamos sua privacidade",
                "Deine Privatsphäre ist uns wichtig", "Votre vie privée compte", "我们重视您的隐私",
                "Teniamo alla tua privacy", "เราใส่ใจความเป็นส่วนตัวของคุณ", "Kami menghargai privasi Anda",
                "Chúng tôi tôn trọng quyền riêng tư", "हम आपकी गोपनीयता का सम्मान करते हैं",
                "Gizliliğinize önem veriyoruz"),
    "withdraw": ("Withdraw consent?", "동의를 철회할까요?", "同意を撤回しますか？", "要撤回同意嗎？",
                 "¿Retirar el consentimiento?", "Отозвать согласие?", "Retirar o consentimento?",
                 "Einwilligung widerrufen?", "Retirer le consentement ?", "要撤回同意吗？", "Revocare il consenso?",
                 "เพิกถอนความยินยอมหรือไม่?", "Tarik persetujuan?", "Rút lại sự đồng ý?", "सहमति वापस लें?",
                 "Onay geri çekilsin mi?"),
}

# The consent texts in language order from Korean; {agree} and {more} are the captions of the
# buttons beside them, so the text names the buttons the player sees.
CONSENT = (
    "당사와 파트너는 기기의 광고 식별자와 플레이 방식에 관한 정보를 사용하여 맞춤 광고를 표시하고, 광고를 측정하며, "
    "게임을 개선합니다.\n허용하려면 {agree}를 누르세요. 동의는 옵션에서 언제든지 철회할 수 있습니다. 수집되는 정보와 "
    "받는 사람에 대한 자세한 내용은 {more}를 누르세요.",
    "当社とパートナーは、お使いの端末の広告IDとプレイ状況に関する情報を使用して、お客様に合った広告の表示と効果測定、"
    "ゲームの改善を行います。\n許可する場合は「{agree}」をタップしてください。同意はオプションからいつでも撤回できます。"
    "収集される情報と提供先の詳細は「{more}」をタップしてください。",
    "我們與合作夥伴會使用您裝置的廣告識別碼及您的遊戲方式資訊，以顯示適合您的廣告、衡量廣告成效並改善遊戲。\n"
    "點選「{agree}」即表示允許。您可以隨時在選項中撤回同意；點選「{more}」可查看收集哪些資料及由誰接收的詳細資訊。",
    "Nosotros y nuestros socios usamos el identificador de publicidad de tu dispositivo e información sobre cómo "
    "juegas para mostrarte anuncios adecuados, medirlos y mejorar el juego.\nToca {agree} para permitirlo. Puedes "
    "retirar tu consentimiento en cualquier momento en las opciones; toca {more} para ver qué se recoge y quién lo "
    "recibe.",
    "Мы и наши партнёры используем рекламный идентификатор вашего устройства и сведения о том, как вы играете, "
    "чтобы показывать подходящую вам рекламу, оценивать её и улучшать игру.\nНажмите {agree}, чтобы разрешить это. "
    "Согласие можно отозвать в любой момент в настройках; нажмите {more}, чтобы узнать, что собирается и кто это "
    "получает.",
    "Nós e nossos parceiros usamos o identificador de publicidade do seu dispositivo e informações sobre como você "
    "joga para mostrar anúncios adequados a você, medi-los e melhorar o jogo.\nToque em {agree} para permitir. Você "
    "pode retirar seu consentimento a qualquer momento nas opções; toque em {more} para ver o que é coletado e quem "
    "recebe.",
    "Wir und unsere Partner verwenden die Werbe-ID deines Geräts und Angaben dazu, wie du spielst, um dir passende "
    "Werbung zu zeigen, sie zu messen und das Spiel zu verbessern.\nTippe auf {agree}, um das zu erlauben. Du kannst "
    "deine Einwilligung jederzeit in den Optionen widerrufen; tippe auf {more}, um zu erfahren, was erfasst wird und "
    "wer es erhält.",
    "Nos partenaires et nous utilisons l'identifiant publicitaire de votre appareil et des informations sur votre "
    "façon de jouer pour afficher des publicités adaptées, les mesurer et améliorer le jeu.\nTouchez {agree} pour "
    "l'autoriser. Vous pouvez retirer votre consentement à tout moment dans les options ; touchez {more} pour savoir "
    "ce qui est collecté et qui le reçoit.",
    "我们与合作伙伴会使用您设备的广告标识符及您的游戏方式信息，以展示适合您的广告、衡量广告效果并改进游戏。\n"
    "点按“{agree}”即表示允许。您可以随时在选项中撤回同意；点按“{more}”可查看收集哪些数据以及由谁接收的详细信息。",
    "Noi e i nostri partner utilizziamo l'identificativo pubblicitario del tuo dispositivo e informazioni su come "
    "giochi per mostrarti annunci adatti a te, misurarli e migliorare il gioco.\nTocca {agree} per consentirlo. Puoi "
    "revocare il consenso in qualsiasi momento nelle opzioni; tocca {more} per sapere cosa viene raccolto e chi lo "
    "riceve.",
    "เราและพาร์ทเนอร์ใช้รหัสโฆษณาของอุปกรณ์ และข้อมูลเกี่ยวกับวิธีการเล่นของคุณ เพื่อแสดงโฆษณาที่เหมาะกับคุณ "
    "วัดผลโฆษณา และปรับปรุงเกม\nแตะ {agree} เพื่ออนุญาต คุณสามารถเพิกถอนความยินยอมได้ทุกเมื่อในตัวเลือก "
    "แตะ {more} เพื่อดูรายละเอียด ว่ามีการเก็บข้อมูลใด และใครเป็นผู้รับ",
    "Kami dan mitra kami menggunakan ID iklan perangkat Anda dan informasi tentang cara Anda bermain untuk "
    "menampilkan iklan yang sesuai, mengukurnya, dan menyempurnakan game.\nKetuk {agree} untuk mengizinkannya. Anda "
    "dapat menarik persetujuan kapan saja di opsi; ketuk {more} untuk melihat apa yang dikumpulkan dan siapa yang "
    "menerimanya.",
    "Chúng tôi và các đối tác sử dụng mã nhận dạng quảng cáo của thiết bị và thông tin về cách bạn chơi để hiển thị "
    "quảng cáo phù hợp, đo lường quảng cáo và cải thiện trò chơi.\nNhấn {agree} để cho phép. Bạn có thể rút lại sự "
    "đồng ý bất cứ lúc nào trong phần tùy chọn; nhấn {more} để xem những gì được thu thập và ai nhận được.",
    "हम और हमारे साझेदार आपके डिवाइस के विज्ञापन पहचानकर्ता और आपके खेलने के तरीके की जानकारी का उपयोग आपके लिए "
    "उपयुक्त विज्ञापन दिखाने, उन्हें मापने और खेल को बेहतर बनाने के लिए करते हैं।\nअनुमति देने के लिए {agree} पर टैप "
    "करें। आप विकल्पों में कभी भी अपनी सहमति वापस ले सकते हैं; क्या एकत्र किया जाता है और इसे कौन पाता है, यह जानने "
    "के लिए {more} पर टैप करें।",
    "Biz ve iş ortaklarımız, size uygun reklamlar göstermek, bunları ölçmek ve oyunu geliştirmek için cihazınızın "
    "reklam kimliğini ve nasıl oynadığınıza dair bilgileri kullanırız.\nBuna izin vermek için {agree} düğmesine "
    "dokunun. Onayınızı seçeneklerden istediğiniz zaman geri çekebilirsiniz; nelerin toplandığını ve kimin aldığını "
    "öğrenmek için {more} düğmesine dokunun.",
)
NOTICE = (
    "동의를 철회하면 맞춤 광고와 측정에 회원님의 데이터를 더 이상 사용하지 않습니다. 표시되는 광고는 더 이상 회원님에게 "
    "맞춰지지 않습니다.\n선택 사항을 적용하기 위해 게임이 종료되며, 다음에 시작할 때 다시 묻습니다.",
    "同意を撤回すると、パーソナライズ広告と効果測定にお客様のデータを使用しなくなります。表示される広告はお客様向けに"
    "調整されなくなります。\n選択を反映するためにゲームを終了し、次回の起動時に改めて確認します。",
    "如果您撤回同意，我們將停止把您的資料用於個人化廣告與成效衡量。您看到的廣告將不再依您量身打造。\n"
    "遊戲將關閉以套用您的選擇，並在您下次啟動時再次詢問。",
    "Si retiras tu consentimiento, dejaremos de usar tus datos para anuncios personalizados y mediciones. Los "
    "anuncios que veas ya no estarán adaptados a ti.\nEl juego se cerrará para aplicar tu elección y te volverá a "
    "preguntar la próxima vez que lo inicies.",
    "Если вы отзовёте согласие, мы перестанем использовать ваши данные для персонализированной рекламы и её оценки. "
    "Реклама больше не будет подбираться для вас.\nИгра закроется, чтобы применить ваш выбор, и спросит снова при "
    "следующем запуске.",
    "Se você retirar seu consentimento, deixaremos de usar seus dados para anúncios personalizados e medição. Os "
    "anúncios que você vê não serão mais adaptados a você.\nO jogo fecha para aplicar sua escolha e pergunta "
    "novamente na próxima vez que você o iniciar.",
    "Wenn du deine Einwilligung widerrufst, verwenden wir deine Daten nicht mehr für personalisierte Werbung und "
    "Messungen. Die Werbung, die du siehst, ist dann nicht mehr auf dich zugeschnitten.\nDas Spiel wird beendet, um "
    "deine Wahl anzuwenden, und fragt beim nächsten Start erneut.",
    "Si vous retirez votre consentement, nous cessons d'utiliser vos données pour les publicités personnalisées et "
    "la mesure. Les publicités que vous voyez ne seront plus adaptées à vous.\nLe jeu se ferme pour appliquer votre "
    "choix et vous redemandera au prochain lancement.",
    "如果您撤回同意，我们将停止将您的数据用于个性化广告和效果衡量。您看到的广告将不再为您量身定制。\n"
    "游戏将关闭以应用您的选择，并在您下次启动时再次询问。",
    "Se revochi il consenso, smettiamo di usare i tuoi dati per annunci personalizzati e misurazioni. Gli annunci "
    "che vedi non saranno più pensati per te.\nIl gioco si chiude per applicare la tua scelta e te lo chiederà di "
    "nuovo al prossimo avvio.",
    "หากคุณเพิกถอนความยินยอม เราจะหยุดใช้ข้อมูลของคุณ สำหรับโฆษณาที่ปรับให้เหมาะกับคุณ และการวัดผล "
    "โฆษณาที่คุณเห็น จะไม่ได้ปรับให้เหมาะกับคุณอีกต่อไป\nเกมจะปิดเพื่อใช้ตัวเลือกของคุณ "
    "และจะถามอีกครั้ง เมื่อคุณเริ่มเกมครั้งถัดไป",
    "Jika Anda menarik persetujuan, kami berhenti menggunakan data Anda untuk iklan yang dipersonalisasi dan "
    "pengukuran. Iklan yang Anda lihat tidak lagi disesuaikan untuk Anda.\nGame akan ditutup untuk menerapkan "
    "pilihan Anda dan akan bertanya lagi saat Anda memulainya berikutnya.",
    "Nếu bạn rút lại sự đồng ý, chúng tôi sẽ ngừng dùng dữ liệu của bạn cho quảng cáo cá nhân hóa và đo lường. "
    "Quảng cáo bạn thấy sẽ không còn được điều chỉnh theo bạn.\nTrò chơi sẽ đóng để áp dụng lựa chọn của bạn và sẽ "
    "hỏi lại vào lần khởi động tiếp theo.",
    "यदि आप अपनी सहमति वापस लेते हैं, तो हम वैयक्तिकृत विज्ञापनों और मापन के लिए आपके डेटा का उपयोग बंद कर देंगे। "
    "आपको दिखने वाले विज्ञापन अब आपके अनुसार नहीं होंगे।\nआपकी पसंद लागू करने के लिए खेल बंद हो जाएगा और अगली बार "
    "शुरू करने पर फिर से पूछेगा।",
    "Onayınızı geri çekerseniz verilerinizi kişiselleştirilmiş reklamlar ve ölçüm için kullanmayı bırakırız. "
    "Gördüğünüz reklamlar artık size göre uyarlanmaz.\nSeçiminizi uygulamak için oyun kapanır ve bir sonraki "
    "açılışta yeniden sorar.",
)


def consent_text(lang):
    return CONSENT[lang - 1].format(agree=caption("agree", lang), more=caption("learnmore", lang))


def caption(word, lang):
    table = WORDS.get(word) or make_language.WORDS[word]
    return art.caps(table[lang], lang)


RED = (226, 56, 48)
# fixed name -> a function of the language number that draws its picture
PICTURES = {
    "game/game_text_card.png": lambda l: make_game.small_caption(caption("cards", l), l),
    "game/game_text_undo.png": lambda l: make_game.small_caption(caption("undo", l), l),
    "game/game_text_move.png": lambda l: make_game.small_caption(caption("moves", l), l),
    "game/game_text_time.png": lambda l: make_game.small_caption(caption("time", l), l),
    "game/game_ui_cardzone_0.png": lambda l: make_game.cardzone(0, caption("free", l), l),
    "game/game_ui_cardzone_1.png": lambda l: make_game.cardzone(1, caption("free", l), l),
    "game/game_ui_stagebg.png": lambda l: make_game.stage_plate(caption("stage", l), l),
    "game/game_button_undo.png": lambda l: make_game.game_button(caption("undo", l), make_game.icon_undo, "blue", l),
    "game/game_button_hint.png": lambda l: make_game.game_button(caption("hint", l), make_game.icon_bulb, "gold", l),
    "game/game_button_lineup.png": lambda l: make_game.item_button(caption("lineup", l), make_game.icon_lineup,
                                                                   "green", l),
    "game/game_button_move.png": lambda l: make_game.item_button(caption("move", l), make_game.icon_move, "purple", l),
    "game/game_img_targetcard.png": lambda l: make_game.label_pill(80, 28, caption("target", l), RED, 13, True, l),
    "game/game_img_new.png": lambda l: make_game.label_pill(40, 20, caption("new", l), RED, 11, lang=l),
    "result/result_text_result.png": lambda l: mp.big_text(240, 60, caption("result", l), 44, lang=l),
    "result/popup_text_time.png": lambda l: mp.big_text(70, 20, caption("time", l), 15, stroke=1, lang=l),
    "result/result_button_next.png": lambda l: mp.next_button(caption("next", l), l),
    "menu/mainmenu_button_leader.png": lambda l: mp.wide_tile(mp.icon_podium, caption("ranking", l), "green", l),
    "menu/mainmenu_button_achieve.png": lambda l: mp.wide_tile(mp.icon_trophy, caption("awards", l), "purple", l),
    "menu/menumenu_btn_moregame.png": lambda l: mp.more_games_button(caption("moregames", l), l),
    "menu/mainmenu_sidebar_bg.png": lambda l: mp.side_bar(caption("menu", l), l),
    "menu/mainmenu_side_signin.png": lambda l: mp.sign_button(True, caption("signin", l), l),
    "menu/mainmenu_side_signout.png": lambda l: mp.sign_button(False, caption("signout", l), l),
    "menu/meinmenu_button_homeleft.png": lambda l: mp.home_side_button(True, caption("left", l), l),
    "menu/meinmenu_button_homeright.png": lambda l: mp.home_side_button(False, caption("right", l), l),
    "menu/popup_button_info.png": lambda l: mp.labelled_button(200, 56, caption("info", l), "blue", 19, l),
    "mainmenu/option_btn_gdpr.webp": lambda l: mp.labelled_button(200, 50, caption("privacy", l), "blue", 19, l),
    "menu/popup_img_everyday.png": lambda l: mp.big_text(300, 60, caption("dailybonus", l), 36, lang=l),
    "menu/popup_img_lineupcard.png": lambda l: mp.gift_card(make_game.icon_lineup, caption("lineup", l), "green", l),
    "menu/popup_img_movecard.png": lambda l: mp.gift_card(make_game.icon_move, caption("move", l), "purple", l),
    "menu/popup_button_get.png": lambda l: mp.labelled_button(200, 64, caption("get", l), "green", 28, l, bottom=5),
    "more/ani/exitmoregame.png": lambda l: mp.labelled_button(140, 56, caption("moregames", l), "purple", 16, l),
    "stageselect/stageselect_img_topbg.png": lambda l: mp.top_band(caption("stages", l), l),
    "gdpr/gdpr_text_title.webp": lambda l: mp.consent_title(TITLES["privacy"][l], l),
    "gdpr/gdpr_text_titlenotice.webp": lambda l: mp.consent_title(TITLES["withdraw"][l], l),
    "gdpr/gdpr_text_content.webp": lambda l: mp.text_block(400, 200, consent_text(l), 14.5, lang=l),
    "gdpr/gdpr_text_notice.webp": lambda l: mp.text_block(400, 200, NOTICE[l - 1], 14.5, lang=l),
    "gdpr/gdpr_btn_learnmore.webp": lambda l: mp.learn_more_button(caption("learnmore", l), l),
}
for _name, _word, _style in (("gdpr_btn_agreetext.webp", "agree", "green"), ("gdpr_btn_readagree.webp", "agree", "green"),
                             ("gdpr_btn_disagree.webp", "withdraw", "red"), ("gdpr_btn_yes.webp", "yes", "red"),
                             ("gdpr_btn_no.webp", "no", "blue")):
    PICTURES["gdpr/" + _name] = (lambda word, style: lambda l: mp.labelled_button(180, 56, caption(word, l), style,
                                                                                   21, l))(_word, _style)


def localised_name(path, lang):
    stem, ext = os.path.splitext(os.path.basename(path))
    return os.path.join("language", "%s_%d%s" % (stem, lang, ext))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                                             "assets")
    count = 0
    for path, draw in PICTURES.items():
        for lang in range(1, art.LANGUAGES):
            art.save(draw(lang).final(), os.path.join(out, localised_name(path, lang)))
            count += 1
    print("localised fixed-name pictures: %d" % count)


if __name__ == "__main__":
    main()
