#!/usr/bin/env python3
"""Writes assets/art/screen_tutorials.json: the tutorial overlay, one frame a step.

Each step frame holds the card with the step's words (drawn in the bottom band; the code moves
it up or down, clear of what the step points at and talks about), the card's next button and,
for a two-button step, the ring that the code puts over the control the step talks about. The
cards name controls by their captions in assets/captions.json. Run it again after changing a
text or a caption; the output is the same on every run.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "assets")

# The captions on the controls, as the writer sees them; the cards name controls only by these.
with open(os.path.join(ASSETS, "captions.json"), encoding="utf-8") as f:
    CAPTIONS = json.load(f)["captions"]

# The screen each tutorial stands on (tutorial 1 starts on the main menu, then the editor).
SCREEN = {1: 2, 2: 3, 3: 4, 4: 5, 5: 7}


def caption(screen, control):
    return CAPTIONS[str(screen)][control]


# Each tutorial is titled by its main-menu button.
TITLES = {1: caption(1, "mc_menuclip.mc_menu2"), 2: caption(1, "mc_menuclip.mc_menu3"),
          3: caption(1, "mc_menuclip.mc_menu4"), 4: caption(1, "mc_menu5"), 5: caption(1, "mc_menuclip.mc_menu7")}

# frame: (tutorial, card button, ring button or None, words, narrow)
STEPS = {}


def step(frame, tutorial, words, button, ring=None, narrow=False):
    STEPS[frame] = (tutorial, button, ring, words, narrow)


def particle(word, kind):
    """The particle that follows `word`: kind is one of 을, 으로, 만, 에는, 은."""
    final = (ord(word[-1]) - 0xAC00) % 28
    if kind == "을":
        return "을" if final else "를"
    if kind == "은":
        return "은" if final else "는"
    if kind == "으로":
        return "로" if final in (0, 8) else "으로"  # ㄹ takes 로
    return kind


def named(screen, control, kind=None):
    """A control named as the writer sees it: its caption in quotes, with a particle."""
    word = caption(screen, control)
    return f"'{word}'" + (particle(word, kind) if kind else "")


def btn(k, j=0):
    return f"btn_next{k}" + (f"_{j}" if j else "")


# A step that takes only its next button tells what a control does as what the writer can do
# once the tutorial is over, so no one presses it now.
LATER = "튜토리얼이 끝나면"


def only(thing, how="눌러 보세요"):
    """The words of a step whose dim lets only the shining item be taken."""
    return f"지금은 반짝이는 {thing}만 고를 수 있어요. {how}."


def ed(control, kind=None):
    return named(2, control, kind)


# Tutorial 1: the editor.
step(2, 1, "프라멜로에 온 걸 환영해요! 나만의 만화를 만드는 방법을 하나씩 알려 드릴게요.", btn(1))
step(3, 1, f"{named(1, 'mc_menuclip.mc_menu2', '을')} 눌러 편집실로 가 볼까요?", btn(2), btn(2, 1))
step(4, 1, "여기가 편집실이에요. 위쪽 네모 칸이 만화 한 페이지를 그리는 무대예요.", btn(3))
TABS = ", ".join(caption(2, f"mc_makemainmenu{k}") for k in range(2, 7))
step(5, 1, f"아래 {TABS} 탭에서 고른 것을 무대에 올려요.", btn(4))
step(6, 1, "먼저 배경을 깔아 볼게요. " + only("배경"), btn(5), btn(5, 1))
step(7, 1, f"배경이 깔렸어요! 이번엔 {ed('mc_makemainmenu3')} 탭을 눌러 보세요.", btn(6), btn(6, 1))
step(8, 1, "인물을 무대에 올려 볼까요? " + only("몸"), btn(7), btn(7, 1))
step(9, 1, f"{LATER} 무대 위의 인물을 꾹 눌러 끌어서 원하는 곳으로 옮길 수 있어요.", btn(8), narrow=True)
step(10, 1, "이제 인물을 한 부분씩 꾸며 볼게요. 아래 줄에서 꾸밀 부분을 골라요.", btn(9), narrow=True)
for c in range(2, 11):
    k = 2 * c + 6
    tab = f"mc_make_submenu3.mc_submenu{c}"
    step(k + 1, 1, f"{ed(tab)} 탭을 눌러 보세요.", btn(k), btn(k, 1), narrow=True)
    step(k + 2, 1, only(caption(2, tab)), btn(k + 1), btn(k + 1, 1), narrow=True)
step(29, 1, f"멋지게 꾸몄어요! 이번엔 {ed('mc_makemainmenu4')} 탭을 눌러 보세요.", btn(28), btn(28, 1))
step(30, 1, only("동물", "눌러서 무대에 올려요"), btn(29), btn(29, 1))
step(31, 1, "도구 버튼으로 고른 것을 더하고 빼고, 뒤집고, 키우고, 줄이고, 돌릴 수 있어요.", btn(30))
step(32, 1, "무대에서 누른 것이 선택되고 맨 앞으로 나와요. 도구는 선택한 것에 쓰여요.", btn(31))
step(33, 1, f"이번엔 {ed('mc_makemainmenu5')} 탭을 눌러 보세요.", btn(32), btn(32, 1))
step(34, 1, "반짝이, 땀방울 같은 효과로 분위기를 더해요. " + only("효과", "눌러 보세요"), btn(33), btn(33, 1))
step(35, 1, f"{LATER} 효과도 끌어서 옮기고 도구로 크기와 방향을 바꿀 수 있어요.", btn(34))
step(36, 1, "한 페이지에 동물은 셋, 효과는 넷까지 올릴 수 있어요.", btn(35))
step(37, 1, f"마지막으로 {ed('mc_makemainmenu6')} 탭을 눌러 보세요.", btn(36), btn(36, 1))
step(38, 1, only("말풍선", "눌러서 무대에 올려요"), btn(37), btn(37, 1))
step(39, 1, f"{LATER} 말풍선을 눌러 대사를 쓸 수 있어요. 한글도, 쉼표도 그대로 들어가요.", btn(38))
step(40, 1, "글자 색은 검정과 흰색 중에 고를 수 있고, 그림 글자도 넣을 수 있어요.", btn(39))
step(41, 1, f"페이지를 더하는 {ed('mc_makemainmenu7')} 버튼을 눌러 보세요.", btn(40), btn(40, 1))
step(42, 1, "지금 페이지를 복사하거나 빈 페이지를 더할 수 있어요. 만화는 열 페이지까지 만들어요.", btn(41))
step(43, 1, f"페이지를 지우는 {ed('mc_makemainmenu8')} 버튼을 눌러 보세요.", btn(42), btn(42, 1))
step(44, 1, "지금 페이지를 비우거나, 마지막 페이지나 모든 페이지를 지울 수 있어요.", btn(43))
step(45, 1, f"{ed('mc_makemainmenu9')} 버튼을 눌러 보세요.", btn(44), btn(44, 1))
step(46, 1, "만든 만화를 저장 칸에 저장해요. 작가 등급이 오르면 칸이 더 열려요.", btn(45))
step(47, 1, f"{ed('mc_makemainmenu10', '을')} 누르면 만화 전체가 한 장의 그림으로 사진첩에 저장돼요.",
     btn(46), btn(46, 1))
step(48, 1, f"{LATER} {ed('mc_makemainmenu11', '을')} 눌러 갤러리에 올리고 다른 작가들에게 내 만화를 보여 줄 수 있어요.",
     btn(47))
step(49, 1, "아래 페이지 칸을 눌러 페이지를 오가며 한 편을 완성해요.", btn(47, 1), btn(47, 2))
step(50, 1, "준비 끝! 연습한 페이지는 이제 깨끗이 비울게요. 첫 만화 선물로 20 페이를 드려요.", btn(48))


def mine(control, kind):
    return named(3, control, kind)


# Tutorial 2: my comics.
step(51, 2, f"{TITLES[2]}에 온 걸 환영해요! 저장한 만화와 내 정보를 여기서 볼 수 있어요.", btn(49))
step(52, 2, f"{mine('mc_myframelomenu2', '에서는')} 작가 등급과 명성, 좋아요, 추천인 번호를 볼 수 있어요.", btn(50))
step(53, 2, f"{LATER} {mine('mc_myframelomenu1', '을')} 눌러 저장 칸 다섯 개를 볼 수 있어요. 다음을 누르면 지금 보여 드릴게요.", btn(51))
step(54, 2, f"{LATER} 저장된 칸을 눌러 만화를 한 페이지씩 넘겨 볼 수 있어요.", btn(52))
step(55, 2, f"{mine('mc_myframelomenu3', '으로')} 저장한 만화를 편집실에서 이어서 만들어요.", btn(53))
step(56, 2, f"{mine('mc_myframelomenu4', '으로')} 저장 칸을 비워요. 지운 만화는 되돌릴 수 없어요.", btn(53, 1))
step(57, 2, f"{mine('mc_myframelomenu5', '으로')} 만화를 갤러리에 올려 다른 작가들과 나눠요.", btn(53, 2))
step(58, 2, f"{mine('mc_myframelomenu6', '으로')} 만화를 한 장의 그림으로 사진첩에 저장해요.", btn(53, 3))

# Tutorial 3: the shop.
step(59, 3, f"{TITLES[3]}이에요! 모은 페이로 세트를 사서 만화를 더 풍성하게 꾸며요.", btn(54))
step(60, 3, f"{named(4, 'mc_shopmenu2', '에는')} 배경, 인물의 옷, 동물, 효과가 한 번에 들어 있어요.", btn(55))
step(61, 3, f"{LATER} 세트를 눌러 미리 보고, {caption(4, 'mc_itemviewclip2.btn_buy')} 버튼으로 살 수 있어요.", btn(56))
step(62, 3, f"{named(4, 'mc_shopmenu3', '에는')} 인물이 입을 옷과 신발이 들어 있어요.", btn(57))
step(63, 3, "페이는 광고 보기, 쿠폰, 작가 등급 보상으로 모을 수 있어요.", btn(58))

# Tutorial 4: the ranking.
step(64, 4, f"{TITLES[4]}에서는 지금 가장 활발한 작가들을 볼 수 있어요.", btn(59))
step(65, 4, f"{named(5, 'mc_rankingmenu1', '을')} 누르면 명성이 높은 작가들의 순위를 봐요.", btn(60))
step(66, 4, f"{named(5, 'mc_rankingmenu2', '을')} 누르면 좋아요를 많이 받은 순위를 봐요. "
     "만화를 만들고 좋아요를 받을수록 명성도 쌓여요.", btn(61))
step(67, 4, "목표는 전설의 작가! 멋진 만화로 순위에 올라 보세요.", btn(62))

# Tutorial 5: the gallery.
step(68, 5, f"{TITLES[5]}에 온 걸 환영해요! 다른 작가들이 올린 만화를 볼 수 있어요.", btn(63))
step(69, 5, f"위쪽 탭으로 목록을 골라요. {named(7, 'mc_submenu1', '에는')} 내가 올린 만화가 모여 있어요.",
     btn(64), btn(64, 1))
step(70, 5, "목록에서 만화를 누르면 제목과 작가, 좋아요 수가 여기에 나와요.", btn(65), btn(65, 1))
step(71, 5, f"{LATER} 마음에 드는 만화에 {named(7, 'mc_menuclip.btn_likeclick', '을')} 눌러 작가를 응원할 수 있어요.", btn(66))
step(72, 5, f"{named(7, 'mc_submenu6', '으로')} 갤러리의 만화를 그림으로 사진첩에 저장해요.", btn(68))
step(73, 5, f"내가 올린 만화는 {named(7, 'mc_submenu7', '으로')} 갤러리에서 내릴 수 있어요.", btn(69), btn(69, 1))
step(74, 5, "목록을 위아래로 끌어 더 많은 만화를 찾아봐요.", btn(70), btn(70, 1))
step(75, 5, "이제 마음껏 둘러보세요!", btn(71))

LAST = {1: 50, 2: 58, 3: 63, 4: 67, 5: 75}
FIRST = {1: 2, 2: 51, 3: 59, 4: 64, 5: 68}

# The card's place in the art, in the bottom band; a narrow card, for the steps about the
# character at the stage's left, stands at the right edge. Both leave the button 14 px in.
WIDE = (20, 600, 440, 180)
NARROW = (194, 568, 272, 212)
BUTTON_W, BUTTON_H = 132, 46


def card_box(frame):
    return NARROW if STEPS[frame][4] else WIDE


def button_place(frame):
    x, y, w, h = card_box(frame)
    return x + w - BUTTON_W - 16, y + h - BUTTON_H - 14


def card(frame):
    tutorial, _, ring, words, narrow = STEPS[frame]
    x, y, w, h = card_box(frame)
    index = frame - FIRST[tutorial] + 1
    count = LAST[tutorial] - FIRST[tutorial] + 1
    inset = 18 if narrow else 22
    draw = [
        {"type": "rect", "x": x, "y": y + 4, "w": w, "h": h, "r": 20, "fill": "ink@20"},
        {"type": "rect", "x": x, "y": y, "w": w, "h": h, "r": 20, "fill": "white", "stroke": "ink", "width": 2},
        {"type": "rect", "x": x + 16, "y": y + 14, "w": 150, "h": 30, "r": 15, "fill": "sky"},
        {"type": "text", "text": TITLES[tutorial], "x": x + 16, "y": y + 18, "w": 150, "h": 26,
         "style": "button", "size": 16, "color": "white"},
        {"type": "text", "text": f"{index} / {count}", "x": x + w - 96, "y": y + 19, "w": 80,
         "h": 24, "style": "body", "size": 15, "color": "stone", "align": "right"},
        {"type": "text", "text": words, "x": x + inset, "y": y + 54, "w": w - 2 * inset, "h": 96 if narrow else 72,
         "style": "body", "size": 19, "lineSpacing": 1.15},
    ]
    if ring:
        # Only the shining control and the card's button lead on; the dim takes every other press.
        hint_y = y + h - BUTTON_H - 14 - 26 if narrow else y + h - 36
        draw.append({"type": "text", "text": "반짝이는 곳이나 다음 버튼을 눌러요", "x": x + inset, "y": hint_y,
                     "w": w - 2 * inset if narrow else 250, "h": 22, "style": "body", "size": 14,
                     "color": "#8A8494"})
    return {"name": f"TutoCard{frame}", "placements": [{"draw": draw}]}


def button_symbol(name, label, style):
    return {"name": name, "placements": [{"draw": {"type": "button", "label": label, "style": style,
                                                   "x": 0, "y": 0, "w": BUTTON_W, "h": BUTTON_H, "fontSize": 20}}]}


RING = {"name": "TutoTapRing", "frames": 20, "autoPlay": True, "placements": [
    {"draw": [{"type": "circle", "cx": 0, "cy": 0, "r": 30, "fill": "white@0", "stroke": "sunflower", "width": 5}],
     "tween": [{"frame": 1, "scale": 0.85, "alpha": 1}, {"frame": 12, "scale": 1.25, "alpha": 0.35},
               {"frame": 20, "scale": 0.85, "alpha": 1}]},
    {"draw": [
        {"type": "path", "d": "M 6 10 L 6 -6 Q 6 -12 11 -12 Q 16 -12 16 -6 L 16 4 L 24 5 Q 30 6 29 13 L 26 30 L 8 30 Z",
         "fill": "white", "stroke": "ink", "width": 2.5}],
     "tween": [{"frame": 1, "y": 4}, {"frame": 12, "y": -2}, {"frame": 20, "y": 4}]},
]}


def main():
    symbols = [
        {"name": "TutoDimLayer", "frames": 15, "autoPlay": True,
         "_note": "The code draws the dim with its window in here, under each step; its frame 1 asks the "
                  "overlay to follow the step's control, twice a second.", "placements": []},
        button_symbol("TutoNextButton", "다음", "primary"),
        button_symbol("TutoDoneButton", "시작하기", "success"),
        RING,
    ]
    placements = [{"name": "mc_dimlayer", "symbol": "TutoDimLayer", "from": 2, "to": 75}]
    for frame in sorted(STEPS):
        tutorial, button, ring, _, _ = STEPS[frame]
        symbols.append(card(frame))
        placements.append({"frame": frame, "name": "mc_card", "symbol": f"TutoCard{frame}"})
        look = "TutoDoneButton" if frame == LAST[tutorial] else "TutoNextButton"
        bx, by = button_place(frame)
        placements.append({"frame": frame, "name": button, "symbol": look, "x": bx, "y": by})
        if ring:
            placements.append({"frame": frame, "name": ring, "symbol": "TutoRingButton"})
    symbols.append({"name": "TutoRingButton", "_note": "The ring as a press target: a round pad under it.",
                    "placements": [{"draw": {"type": "circle", "cx": 0, "cy": 0, "r": 34, "fill": "white@0"}},
                                   {"symbol": "TutoTapRing"}]})
    labels = {f"tuto_{n}": FIRST[n] for n in FIRST}
    symbols.append({"name": "tutoclip", "frames": 75, "labels": labels, "placements": placements})
    out = os.path.join(ASSETS, "art", "screen_tutorials.json")
    with open(out, "w", encoding="utf-8") as f:
        json.dump({"_note": "Written by scripts/make_tutorial_art.py; change the script, not this file.",
                   "symbols": symbols}, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
