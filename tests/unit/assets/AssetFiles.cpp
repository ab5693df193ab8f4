/*
 * Builds the list of pictures the asset tests expect on disk and reads those files for them. Two
 * static tables hold the pictures with words, and pictures() expands them into one file name per
 * language and adds the plain pictures. The tests walk that list in both directions: each entry
 * must exist and decode, and each png or webp found in the assets folder must be an entry. Paths
 * stay relative to the assets folder until assetPath() puts the root in front, and pixels are read
 * from surfaces that loadRGBA() has converted.
 */
#include "AssetFiles.h"

#include <SDL_image.h>

#include <fstream>
#include <sstream>

namespace assets_test {

namespace {

// The default About lets a size differ by a quarter, or by 2 pixels if that is more. Duplicates
// are not filtered out, so a path added twice changes the total the test asserts.
void add(std::vector<Picture>& out, const std::string& path, int w, int h, Fit fit = Fit::About)
{
    out.push_back({path, w, h, fit});
}

} // namespace

// Each base stands for sixteen files, NAME_0.png to NAME_15.png under language/. The table is
// built on the first call and lives until the program ends, so callers may keep the reference.
const std::vector<LocalisedBase>& localisedBases()
{
    static const std::vector<LocalisedBase> bases = {
        {"mainmenu_img_title", 360, 80},     {"mainmenu_button_classic", 160, 30},
        {"mainmenu_button_stage", 160, 30},  {"mainmenu_button_stageselect", 220, 60},
        {"mainmenu_slide_achieve", 220, 70}, {"mainmenu_slide_leader", 220, 70},
        {"popup_button_continue", 220, 56},  {"popup_button_menu", 220, 56},
        {"popup_button_newgame", 220, 56},   {"popup_button_retry", 220, 56},
        {"popup_button_soundon", 220, 56},   {"popup_button_soundoff", 220, 56},
        {"popup_button_smallyes", 120, 56},  {"popup_button_smallno", 120, 56},
    };
    return bases;
}

// The lambda fills the list once, on the first call. Sizes are Exact because each language version
// must match its English picture to the pixel. A new entry here also needs its English path in
// pictures(), and it raises the asserted totals by one here and by sixteen there.
const std::vector<Picture>& localisedFixedPictures()
{
    static const std::vector<Picture> list = [] {
        std::vector<Picture> p;
        const Fit X = Fit::Exact;
        for (const char* b : {"card", "undo", "move", "time"})
            add(p, std::string("game/game_text_") + b + ".png", 60, 16, X);
        add(p, "game/game_ui_cardzone_0.png", 470, 96, X);
        add(p, "game/game_ui_cardzone_1.png", 470, 96, X);
        add(p, "game/game_ui_stagebg.png", 110, 44, X);
        add(p, "game/game_button_undo.png", 96, 64, X);
        add(p, "game/game_button_hint.png", 96, 64, X);
        add(p, "game/game_button_lineup.png", 110, 60, X);
        add(p, "game/game_button_move.png", 110, 60, X);
        add(p, "game/game_img_targetcard.png", 80, 28, X);
        add(p, "game/game_img_new.png", 40, 20, X);
        add(p, "result/result_text_result.png", 240, 60, X);
        add(p, "result/popup_text_time.png", 70, 20, X);
        add(p, "result/result_button_next.png", 220, 60, X);
        add(p, "menu/mainmenu_button_leader.png", 180, 90, X);
        add(p, "menu/mainmenu_button_achieve.png", 180, 90, X);
        // The spelling has to match the file on disk, here and in pictures(), as the language
        // versions take their names from it too.
        add(p, "menu/menumenu_btn_moregame.png", 400, 70, X);
        add(p, "menu/mainmenu_sidebar_bg.png", 300, 700, X);
        add(p, "menu/mainmenu_side_signin.png", 220, 60, X);
        add(p, "menu/mainmenu_side_signout.png", 220, 60, X);
        add(p, "menu/meinmenu_button_homeleft.png", 150, 80, X);
        add(p, "menu/meinmenu_button_homeright.png", 150, 80, X);
        add(p, "menu/popup_button_info.png", 200, 56, X);
        add(p, "mainmenu/option_btn_gdpr.webp", 200, 50, X);
        add(p, "menu/popup_img_everyday.png", 300, 60, X);
        add(p, "menu/popup_img_lineupcard.png", 90, 130, X);
        add(p, "menu/popup_img_movecard.png", 90, 130, X);
        add(p, "menu/popup_button_get.png", 200, 64, X);
        add(p, "more/ani/exitmoregame.png", 140, 56, X);
        add(p, "stageselect/stageselect_img_topbg.png", 480, 100, X);
        add(p, "gdpr/gdpr_text_title.webp", 300, 40, X);
        add(p, "gdpr/gdpr_text_titlenotice.webp", 300, 40, X);
        add(p, "gdpr/gdpr_text_content.webp", 400, 200, X);
        add(p, "gdpr/gdpr_text_notice.webp", 400, 200, X);
        add(p, "gdpr/gdpr_btn_learnmore.webp", 120, 36, X);
        for (const char* b : {"agreetext", "readagree", "disagree", "yes", "no"})
            add(p, std::string("gdpr/gdpr_btn_") + b + ".webp", 180, 56, X);
        return p;
    }();
    return list;
}

// Keeps the stem and extension but drops the folder: "more/ani/exitmoregame.png" in language 3
// becomes "language/exitmoregame_3.png". Two fixed pictures with the same file name in different
// folders would therefore collide. The path must contain a dot, or the last substr throws.
std::string languageVersion(const std::string& path, int language)
{
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    return "language/" + path.substr(slash + 1, dot - slash - 1) + "_" + std::to_string(language) + path.substr(dot);
}

// Builds a new list on every call, unlike the two tables above. Any picture added to the assets
// folder needs an entry here, and the total asserted in the tests changes with it.
std::vector<Picture> pictures()
{
    std::vector<Picture> p;
    const Fit X = Fit::Exact;
    // cards: the classic deck and the four-colour and large-index ones, the same files and sizes
    for (const std::string deck : {"card", "card4", "cardlarge"}) {
        // 4 suits of 13 ranks and card_0_0 make 53 files a deck, 159 for the three decks.
        for (int s = 1; s <= 4; ++s)
            for (int n = 1; n <= 13; ++n)
                add(p, deck + "/card_" + std::to_string(s) + "_" + std::to_string(n) + ".png", 56, 84, X);
        add(p, deck + "/card_0_0.png", 56, 84, X);
    }
    // the display popup (no words on these pictures)
    add(p, "menu/display_entry.png", 60, 60, X);
    add(p, "menu/display_key.png", 110, 56, X);
    add(p, "menu/display_frame.png", 72, 100, X);

    // game screen
    add(p, "game/game_ui_background_0.png", 480, 800, X);
    add(p, "game/game_ui_background_1.png", 480, 800, X);
    add(p, "game/game_bg_cardguideline.png", 56, 84, X);
    // Fixed-name pictures with words are About in this list; their exact English size is checked
    // through localisedFixedPictures().
    add(p, "game/game_ui_cardzone_0.png", 470, 96);
    add(p, "game/game_ui_cardzone_1.png", 470, 96);
    add(p, "game/game_ui_time.png", 240, 50);
    // Eleven cells of 15 by 25, the ten digits and the colon, so the width must be exactly 165.
    add(p, "game/game_ui_timenumber.png", 165, 25, X);
    add(p, "game/game_ui_infobox.png", 150, 40);
    for (const char* t : {"card", "undo", "move", "time"})
        add(p, std::string("game/game_text_") + t + ".png", 60, 16);
    add(p, "game/game_ui_timebar.png", 144, 34);
    add(p, "game/game_ui_stagebg.png", 110, 44);
    add(p, "game/game_button_undo.png", 96, 64);
    add(p, "game/game_button_hint.png", 96, 64);
    add(p, "game/game_button_pause.png", 60, 60);
    add(p, "game/game_button_lineup.png", 110, 60);
    add(p, "game/game_button_move.png", 110, 60);
    // Larger than the 56 by 84 card: 3 pixels on each side here, 4 for the focus picture below.
    add(p, "game/game_img_select.png", 62, 90);
    add(p, "game/game_img_focus.png", 64, 92);
    add(p, "game/game_img_missionselect.png", 56, 84, X);
    add(p, "game/game_img_missionsuccess.png", 56, 84);
    add(p, "game/game_img_targetcard.png", 80, 28);
    add(p, "game/game_img_new.png", 40, 20);
    add(p, "game/game_item_line.png", 50, 20);
    add(p, "game/game_item_move.png", 56, 84, X);

    // results
    add(p, "result/result_text_result.png", 240, 60);
    add(p, "result/result_bg_timebg.png", 360, 50);
    add(p, "result/popup_text_time.png", 70, 20);
    add(p, "result/result_img_colon.png", 8, 20);
    // A quarter of a height of 2 is only 0.5, so the 2 pixel minimum applies and heights up to 4
    // pass.
    add(p, "result/result_bg_line.png", 360, 2);
    add(p, "result/result_img_bigstarenable.png", 72, 70);
    add(p, "result/result_img_bigstardisable.png", 72, 70);
    add(p, "result/result_img_smallstarenable.png", 24, 24);
    add(p, "result/result_img_smallstardisable.png", 24, 24);
    add(p, "result/result_img_share.png", 64, 64);
    add(p, "result/result_button_next.png", 220, 60);

    // menus and popups
    add(p, "menu/global_popup_bg.png", 48, 48, X);
    add(p, "global/window.webp", 48, 48, X);
    add(p, "menu/main_img_bg.png", 480, 800, X);
    add(p, "menu/mainmenu_ui_bottom.png", 480, 80);
    add(p, "menu/mainmenu_button_back.png", 64, 64);
    add(p, "menu/mainmenu_sidebar_option.png", 64, 64);
    // The 480x800 in some of these names is not the picture's size; they are expected near 60 by
    // 56.
    for (const char* b :
         {"menu/mainmenu_sidebar_share.png", "menu/mainmenu_btn_facebook.png", "menu/mainmeu_btn_youtube_480x800.webp",
          "menu/mainmenu_side_control.png", "more/more_480x800.webp"})
        add(p, b, 60, 56);
    // These two lie under language/ but carry no language number, so the loops below do not
    // produce them.
    add(p, "language/mainmenu_button_classicbg.png", 180, 170);
    add(p, "language/mainmenu_button_stagebg.png", 180, 170);
    add(p, "menu/mainmenu_button_leader.png", 180, 90);
    add(p, "menu/mainmenu_button_achieve.png", 180, 90);
    add(p, "menu/menumenu_btn_moregame.png", 400, 70);
    add(p, "menu/mainmenu_sidebar_bg.png", 300, 700);
    add(p, "menu/mainmenu_side_signin.png", 220, 60);
    add(p, "menu/mainmenu_side_signout.png", 220, 60);
    add(p, "menu/mainmenu_button_popupclose.png", 56, 56);
    add(p, "menu/meinmenu_button_homeleft.png", 150, 80);
    add(p, "menu/meinmenu_button_homeright.png", 150, 80);
    add(p, "menu/popup_button_info.png", 200, 56);
    add(p, "mainmenu/option_btn_gdpr.webp", 200, 50);
    add(p, "menu/popup_img_shine.png", 300, 300);
    add(p, "menu/popup_img_everyday.png", 300, 60);
    add(p, "menu/popup_img_lineupcard.png", 90, 130);
    add(p, "menu/popup_img_movecard.png", 90, 130);
    add(p, "menu/popup_button_get.png", 200, 64);
    add(p, "more/ani/exitmoregame.png", 140, 56);
    // the deal-number pad
    add(p, "menu/dealpad_key.png", 96, 60);
    add(p, "menu/dealpad_ok.png", 96, 60);
    add(p, "menu/dealpad_delete.png", 96, 60);
    add(p, "menu/dealpad_display.png", 300, 56);
    add(p, "menu/dealpad_entry.png", 60, 60);
    // The statistics screen's and the deal of the day's round buttons.
    add(p, "menu/stats_entry.png", 60, 60);
    add(p, "menu/daily_entry.png", 60, 60);

    // localised pictures
    for (const LocalisedBase& b : localisedBases())
        for (int lang = 0; lang < kLanguages; ++lang)
            add(p, std::string("language/") + b.name + "_" + std::to_string(lang) + ".png", b.w, b.h);
    // Starts at 1 because English uses the fixed path itself, listed above. 42 pictures in 15
    // languages give 630 entries, which keep the Exact fit of their table.
    for (const Picture& fixed : localisedFixedPictures())
        for (int lang = 1; lang < kLanguages; ++lang)
            add(p, languageVersion(fixed.path, lang), fixed.w, fixed.h, fixed.fit);

    // stage select
    add(p, "stageselect/stageselect_img_bg.png", 480, 800, X);
    add(p, "stageselect/stageselect_img_topbg.png", 480, 100);
    add(p, "stageselect/stageselect_img_card.png", 100, 100);
    add(p, "stageselect/stageselect_img_unclearcard.png", 100, 100);
    add(p, "stageselect/stageselect_img_star.png", 24, 24);
    add(p, "stageselect/stageselect_img_ttfbg.png", 100, 40);
    for (const char* b : {"left", "right", "doubleleft", "doubleright"})
        add(p, std::string("stageselect/stageselect_button_") + b + ".png", 56, 48);

    // start and consent
    add(p, "intro/intro_img_ci.png", 300, 150);
    add(p, "intro/notice_check_00.webp", 400, 50);
    add(p, "intro/notice_check_01.webp", 32, 32);
    add(p, "gdpr/gdpr_img_bg.webp", 440, 520);
    add(p, "gdpr/gdpr_text_title.webp", 300, 40);
    add(p, "gdpr/gdpr_text_titlenotice.webp", 300, 40);
    add(p, "gdpr/gdpr_text_content.webp", 400, 200);
    add(p, "gdpr/gdpr_text_notice.webp", 400, 200);
    add(p, "gdpr/gdpr_btn_learnmore.webp", 120, 36);
    for (const char* b : {"agreetext", "readagree", "disagree", "yes", "no"})
        add(p, std::string("gdpr/gdpr_btn_") + b + ".webp", 180, 56);

    // texture of the star burst (named by effect/stardust.plist)
    add(p, "effect/stardust.png", 32, 32);
    return p;
}

std::string assetPath(const std::string& rel) { return std::string(VARNEL_ASSETS) + "/" + rel; }

// Tests by opening the file, so one that cannot be read counts as missing.
bool fileExists(const std::string& rel)
{
    std::ifstream f(assetPath(rel), std::ios::binary);
    return f.good();
}

// A missing file gives an empty string, not an error, so two missing files compare equal; check
// for emptiness before trusting a comparison. Binary mode keeps the bytes unchanged on every
// platform.
std::string readFile(const std::string& rel)
{
    std::ifstream f(assetPath(rel), std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Null means that loading or conversion failed. The converted surface is a new one owned by the
// caller, and the decoded original is freed on return.
Surface loadRGBA(const std::string& rel)
{
    Surface raw(IMG_Load(assetPath(rel).c_str()));
    if (!raw)
        return nullptr;
    // RGBA32 fixes the order of the bytes in memory on any endianness, which pixel() depends on.
    return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

// Needs a surface from loadRGBA() and coordinates inside it, as nothing is checked. Rows are
// stepped by pitch, which may exceed w * 4 because of padding; x = 55 starts at byte 220 of its
// row.
Rgba pixel(const SDL_Surface* s, int x, int y)
{
    const auto* row = static_cast<const unsigned char*>(s->pixels) + y * s->pitch;
    const unsigned char* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

} // namespace assets_test
