/*
 * Pure decision logic: it opens no file and saves nothing, so the caller gathers the inputs and
 * carries out the returned choice.
 */
#include "app/FirstScreen.h"

bool agreementMarkerMatters(int languageCode, bool agreed) { return !agreed && languageCode == kAgreementLanguage; }

FirstScreenChoice chooseFirstScreen(int languageCode, bool agreed, bool markerPresent, bool gdprConsentNeeded)
{
    FirstScreenChoice choice;
    if (agreementMarkerMatters(languageCode, agreed)) {
        if (!markerPresent) {
            choice.screen = Screen::Agreement;
            return choice;
        }
        // The marker replaces the missing flag, so the agreement screen is skipped.
        choice.setAgreedFlag = true;
    }
    choice.screen = gdprConsentNeeded ? Screen::Gdpr : Screen::Intro;
    return choice;
}
