#!/usr/bin/python3
"""Writes the text data of the pack: the personal-information agreement
(assets/intro/agree_k.xml), the star-burst particle description
(assets/effect/stardust.plist, in the keys the engine's particle system reads) and the
settings the game ships with (assets/default_settings.plist: defaults for keys the player's
settings store does not hold). Both are XML property lists with a dictionary
root, written by plistlib (sorted keys, no dates), so a rebuild is byte-identical.
"""
import os
import plistlib
import sys

# One paragraph a key; 0..10 the first text, 11..16 the second.
AGREEMENT = [
    # first text: collection and use of personal information
    "1. 개인정보 수집 및 이용에 대한 동의 (필수)",
    "할보른(이하 \"회사\")은 바넬(Varnel) 게임 서비스를 제공하기 위하여 꼭 필요한 최소한의 "
    "개인정보만을 수집하고 이용합니다. 아래 내용을 자세히 읽어 보신 후 동의 여부를 결정해 주시기 바랍니다.",
    "가. 수집하는 항목: 기기 식별 정보(광고 식별자 등), 운영체제의 종류와 버전, 기기 모델명, "
    "국가 및 언어 설정, 앱 버전, 게임 진행 기록(스테이지 결과, 통계, 아이템 보유 수량).",
    "나. 게임 서비스 계정 정보: 이용자가 게임 서비스에 로그인하는 경우에 한하여, 해당 서비스가 "
    "알려 주는 플레이어 식별자와 닉네임이 리더보드와 업적 기능을 위해 처리됩니다.",
    "다. 수집 방법: 앱을 설치하고 실행하는 과정에서 자동으로 생성되어 수집되며, 게임 서비스 "
    "계정 정보는 이용자가 로그인을 선택한 때에만 제공됩니다.",
    "라. 이용 목적: 게임 진행 상태의 저장과 복원, 리더보드와 업적의 제공, 오류 분석과 서비스 "
    "안정성 개선, 이용 통계 분석을 통한 서비스 품질 향상에 이용합니다.",
    "마. 보유 및 이용 기간: 수집한 개인정보는 이용 목적을 달성하거나 이용자가 앱을 삭제하거나 "
    "동의를 철회할 때까지 보유하고, 그 후에는 지체 없이 파기합니다. 다만 관계 법령에 따라 "
    "보존해야 하는 정보는 그 법령이 정한 기간 동안 따로 보관합니다.",
    "바. 파기 절차와 방법: 전자 파일 형태의 정보는 다시 복구할 수 없는 방법으로 삭제하고, "
    "종이에 출력된 정보는 분쇄하거나 소각하여 파기합니다.",
    "사. 이용자의 권리: 이용자는 언제든지 자신의 개인정보를 열람하거나 정정, 삭제, 처리 정지를 "
    "요구할 수 있으며, 회사는 요청을 받은 때부터 지체 없이 필요한 조치를 하겠습니다.",
    "아. 동의를 거부할 권리: 이용자는 개인정보 수집 및 이용에 대한 동의를 거부할 권리가 있습니다. "
    "다만 위 항목은 서비스 제공에 꼭 필요한 정보이므로, 동의하지 않으시면 게임을 이용하실 수 없습니다.",
    "자. 문의처: 개인정보 처리에 관한 문의나 불만은 앱 안의 고객 문의 메뉴나 회사의 고객지원 "
    "이메일로 접수하실 수 있으며, 회사는 신속하고 성실하게 답변해 드리겠습니다.",
    # second text: provision to third parties for advertising and analysis
    "2. 개인정보의 제3자 제공에 대한 동의 (필수)",
    "회사는 이용자의 개인정보를 원칙적으로 외부에 제공하지 않습니다. 다만 무료 게임 서비스를 "
    "유지하기 위한 광고 게재와 이용 분석을 위하여, 이용자가 동의한 범위에서 아래와 같이 제공합니다.",
    "가. 제공받는 자: 광고 네트워크 운영사와 앱 이용 분석 서비스 제공 업체.",
    "나. 제공하는 항목과 목적: 광고 식별자, 기기 모델명, 운영체제 버전, 국가 및 언어 설정을 "
    "제공하며, 관심 기반 광고의 게재, 광고 효과 측정, 부정 이용 방지에 이용됩니다.",
    "다. 보유 및 이용 기간: 제공받는 자는 제공 목적을 달성하거나 이용자가 동의를 철회할 때까지 "
    "정보를 보유하고 이용하며, 그 후에는 지체 없이 파기합니다.",
    "라. 동의를 거부할 권리: 이용자는 제3자 제공에 대한 동의를 거부할 권리가 있으나, 이 제공은 "
    "무료 서비스 운영에 필요하므로 동의하지 않으시면 게임을 이용하실 수 없습니다. 동의한 뒤에도 "
    "옵션 메뉴에서 언제든지 동의를 철회할 수 있습니다.",
]

# A short golden burst: everything is emitted in the first 0.15 s, gone by ~1 s.
STARDUST = {
    "textureFileName": "effect/stardust.png",
    "emitterType": 0,
    "maxParticles": 60,
    "duration": 0.15,
    "emissionRate": 400.0,
    "particleLifespan": 0.6,
    "particleLifespanVariance": 0.25,
    "speed": 170.0,
    "speedVariance": 60.0,
    "angle": 90.0,
    "angleVariance": 180.0,
    "gravityx": 0.0,
    "gravityy": -150.0,
    "startParticleSize": 22.0,
    "startParticleSizeVariance": 8.0,
    "finishParticleSize": 4.0,
    "finishParticleSizeVariance": 2.0,
    "startColorRed": 1.0,
    "startColorGreen": 0.85,
    "startColorBlue": 0.3,
    "startColorAlpha": 1.0,
    "startColorVarianceRed": 0.0,
    "startColorVarianceGreen": 0.1,
    "startColorVarianceBlue": 0.15,
    "startColorVarianceAlpha": 0.0,
    "finishColorRed": 1.0,
    "finishColorGreen": 0.6,
    "finishColorBlue": 0.1,
    "finishColorAlpha": 0.0,
    "finishColorVarianceRed": 0.0,
    "finishColorVarianceGreen": 0.0,
    "finishColorVarianceBlue": 0.0,
    "finishColorVarianceAlpha": 0.0,
    "rotationStart": 0.0,
    "rotationStartVariance": 45.0,
    "rotationEnd": 240.0,
    "rotationEndVariance": 90.0,
    "sourcePositionVariancex": 8.0,
    "sourcePositionVariancey": 8.0,
    "blendAdditive": 1,
}

# Defaults of the settings store. The consent information page lives on the maker's server:
# only its host name is a setting (the scheme, port and path are fixed in the game). The name
# below is a placeholder under the reserved .example domain until the maker names its server.
# The desktop's and the page's host open the https: addresses below (and no others): the social
# and video pages, the information page, the consent page of "learn more", the maker's games
# page, the link of a share text, and the more-games catalogue fetched at start.
DEFAULT_SETTINGS = {
    "GDPR_SERVER_HOST": "gdpr.halvorn.example",
    "CONSENT_PAGE_URL": "https://gdpr.halvorn.example/GdprServer/aosdesc.html",
    "INFO_PAGE_URL": "https://www.halvorn.example/varnel/",
    "MORE_CATALOGUE_URL": "https://more.halvorn.example/catalogue/varnel.json",
    "MORE_GAMES_PAGE_URL": "https://www.halvorn.example/games/",
    "SHARE_LINK_URL": "https://www.halvorn.example/varnel/",
    "SOCIAL_PAGE_URL": "https://www.facebook.com/halvorn.example",
    "VIDEO_PAGE_URL": "https://www.youtube.com/@halvorn.example",
}


def write_plist(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        plistlib.dump(data, f, fmt=plistlib.FMT_XML, sort_keys=True)
    print("wrote", os.path.relpath(path))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "assets")
    assert len(AGREEMENT) == 17
    write_plist(os.path.join(out, "intro", "agree_k.xml"),
                {"agree_cotent_%d" % i: text for i, text in enumerate(AGREEMENT)})
    write_plist(os.path.join(out, "effect", "stardust.plist"), STARDUST)
    write_plist(os.path.join(out, "default_settings.plist"), DEFAULT_SETTINGS)


if __name__ == "__main__":
    main()
