#pragma once
// Which screen the application opens first: the personal-information agreement, the GDPR
// consent scene or the intro.
#include "widgets/Screens.h"

// The language that asks for the agreement (Korean).
inline constexpr int kAgreementLanguage = 1;
// The marker of an earlier agreement, in the writable directory; only ever tested.
inline constexpr const char* kAgreedMarkerFile = "agreed_person.dat";

struct FirstScreenChoice {
    Screen screen = Screen::Intro; // Agreement, Gdpr or Intro
    bool setAgreedFlag = false;    // store the agreement flag (kind 11 = 1) before opening it
};

// Whether the marker file has a say: the agreement is not on record and the language asks for it.
// Only then is the file looked at.
bool agreementMarkerMatters(int languageCode, bool agreed);

// The choice for the host's language, the stored agreement flag, whether the marker file is
// there (read only when agreementMarkerMatters) and the consent manager's answer.
FirstScreenChoice chooseFirstScreen(int languageCode, bool agreed, bool markerPresent, bool gdprConsentNeeded);
