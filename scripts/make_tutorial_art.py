#!/usr/bin/env python3
"""Writes assets/art/screen_tutorials.json: the tutorial overlay, one frame a step.

Each step frame holds the card with the step's words (drawn in the bottom band; the code moves
it to the middle or the top band, away from what the step points at), the card's next button
and, for a two-button step, the ring that the code puts over the control the step talks about.
Run it again after changing a text; the output is the same on every run.
"""
import json
import os

TITLES = {1: "만화 만들기", 2: "내 만화", 3: "상점", 4: "랭킹", 5: "갤러리"}

# frame: (tutorial, card button, ring button or None, words)
STEPS = {}


def step(frame, tutorial, words, button, ring=None):
    STEPS[frame] = (tutorial, button, ring, words)


def object_particle(word):
    """을 after a final consonant, 를 after a vowel."""
    return "을" if (ord(word[-1]) - 0xAC00) % 28 else "를"


def btn(k, j=0):
    return f"btn_next{k}" + (f"_{j}" if j else "")


# Tutorial 1: the editor.
step(2, 1, "프라멜로에 온 걸 환영해요! 나만의 만화를 만드는 방법을 하나씩 알려 드릴게요.", btn(1))
step(3, 1, "'만화 만들기'를 눌러 편집실로 가 볼까요?", btn(2), btn(2, 1))
step(4, 1, "여기가 편집실이에요. 위쪽 네모 칸이 만화 한 페이지를 그리는 무대예요.", btn(3))
step(5, 1, "아래 팔레트에서 배경, 캐릭터, 펫, 효과, 글자를 골라 무대에 올려요.", btn(4))
step(6, 1, "먼저 배경을 깔아 볼게요. 마음에 드는 배경을 눌러 보세요.", btn(5), btn(5, 1))
step(7, 1, "배경이 깔렸어요! 이번엔 캐릭터 탭을 눌러 보세요.", btn(6), btn(6, 1))
step(8, 1, "캐릭터를 무대에 올려 볼까요? 몸을 하나 골라 보세요.", btn(7), btn(7, 1))
step(9, 1, "무대 위의 캐릭터는 꾹 눌러 끌면 원하는 곳으로 옮길 수 있어요.", btn(8))
step(10, 1, "이제 캐릭터를 한 부분씩 꾸며 볼게요. 위쪽 줄에서 꾸밀 부분을 골라요.", btn(9))
PARTS = {2: "눈썹", 3: "눈", 4: "입", 5: "볼터치", 6: "앞머리", 7: "뒷머리", 8: "상의", 9: "하의", 10: "신발"}
for c, part in PARTS.items():
    k = 2 * c + 6
    step(k + 1, 1, f"'{part}' 탭을 눌러 보세요.", btn(k), btn(k, 1))
    step(k + 2, 1, f"마음에 드는 {part}{object_particle(part)} 골라 보세요.", btn(k + 1), btn(k + 1, 1))
step(29, 1, "멋지게 꾸몄어요! 이번엔 펫 탭을 눌러 보세요.", btn(28), btn(28, 1))
step(30, 1, "귀여운 펫을 하나 골라 무대에 올려요.", btn(29), btn(29, 1))
step(31, 1, "도구 버튼으로 고른 것을 더하고 빼고, 뒤집고, 키우고, 줄이고, 돌릴 수 있어요.", btn(30))
step(32, 1, "무대에서 누른 것이 선택되고 맨 앞으로 나와요. 도구는 선택한 것에 쓰여요.", btn(31))
step(33, 1, "이번엔 효과 탭을 눌러 보세요.", btn(32), btn(32, 1))
step(34, 1, "반짝이, 땀방울 같은 효과를 골라 분위기를 더해요.", btn(33), btn(33, 1))
step(35, 1, "효과도 끌어서 옮기고 도구로 크기와 방향을 바꿀 수 있어요.", btn(34))
step(36, 1, "한 페이지에 펫은 셋, 효과는 넷까지 올릴 수 있어요.", btn(35))
step(37, 1, "마지막으로 글자 탭을 눌러 보세요.", btn(36), btn(36, 1))
step(38, 1, "말풍선을 하나 골라 무대에 올려요.", btn(37), btn(37, 1))
step(39, 1, "말풍선을 누르면 대사를 쓸 수 있어요. 한글도, 쉼표도 그대로 들어가요.", btn(38))
step(40, 1, "글자 색은 검정과 흰색 중에 고를 수 있고, 그림 글자도 넣을 수 있어요.", btn(39))
step(41, 1, "'페이지 추가' 버튼을 눌러 보세요.", btn(40), btn(40, 1))
step(42, 1, "지금 페이지를 복사하거나 빈 페이지를 더할 수 있어요. 만화는 열 페이지까지 만들어요.", btn(41))
step(43, 1, "'페이지 초기화' 버튼을 눌러 보세요.", btn(42), btn(42, 1))
step(44, 1, "지금 페이지를 비우거나, 마지막 페이지나 모든 페이지를 지울 수 있어요.", btn(43))
step(45, 1, "'저장' 버튼을 눌러 보세요.", btn(44), btn(44, 1))
step(46, 1, "만든 만화를 저장 칸에 저장해요. 작가 등급이 오르면 칸이 더 열려요.", btn(45))
step(47, 1, "'이미지 저장'을 누르면 만화 전체가 한 장의 그림으로 사진첩에 저장돼요.", btn(46), btn(46, 1))
step(48, 1, "'갤러리 등록'을 누르면 다른 작가들에게 내 만화를 보여 줄 수 있어요.", btn(47))
step(49, 1, "아래 페이지 칸을 눌러 페이지를 오가며 한 편을 완성해요.", btn(47, 1), btn(47, 2))
step(50, 1, "준비 끝! 이제 나만의 만화를 만들어 보세요. 첫 만화 선물로 20 페이를 드려요.", btn(48))

# Tutorial 2: my comics.
step(51, 2, "내 만화에 온 걸 환영해요! 저장한 만화와 내 정보를 여기서 볼 수 있어요.", btn(49))
step(52, 2, "내 정보에서는 작가 등급과 명성, 페이, 추천 번호를 볼 수 있어요.", btn(50))
step(53, 2, "이 버튼을 누르면 저장 칸 다섯 개가 보여요.", btn(51))
step(54, 2, "저장된 칸을 누르면 만화를 한 페이지씩 넘겨 볼 수 있어요.", btn(52))
step(55, 2, "이 버튼으로 저장한 만화를 편집실에서 이어서 만들어요.", btn(53))
step(56, 2, "이 버튼으로 저장 칸을 비워요. 지운 만화는 되돌릴 수 없어요.", btn(53, 1))
step(57, 2, "이 버튼으로 만화를 한 장의 그림으로 사진첩에 저장해요.", btn(53, 2))
step(58, 2, "이 버튼으로 만화를 갤러리에 올려 다른 작가들과 나눠요.", btn(53, 3))

# Tutorial 3: the shop.
step(59, 3, "상점이에요! 모은 페이로 세트를 사서 만화를 더 풍성하게 꾸며요.", btn(54))
step(60, 3, "풀세트에는 배경, 캐릭터 옷, 펫, 효과가 한 번에 들어 있어요.", btn(55))
step(61, 3, "세트를 누르면 미리 볼 수 있고, 구매 버튼으로 살 수 있어요.", btn(56))
step(62, 3, "캐릭터 세트에는 캐릭터가 입을 옷과 신발이 들어 있어요.", btn(57))
step(63, 3, "페이는 광고 보기, 쿠폰, 작가 등급 보상으로 모을 수 있어요.", btn(58))

# Tutorial 4: the ranking.
step(64, 4, "랭킹에서는 지금 가장 활발한 작가들을 볼 수 있어요.", btn(59))
step(65, 4, "이 탭과 옆 탭을 눌러 두 가지 순위를 번갈아 봐요.", btn(60))
step(66, 4, "만화를 만들고 좋아요를 받을수록 명성이 쌓여 순위가 올라가요.", btn(61))
step(67, 4, "목표는 전설의 작가! 멋진 만화로 순위에 올라 보세요.", btn(62))

# Tutorial 5: the gallery.
step(68, 5, "갤러리에 온 걸 환영해요! 다른 작가들이 올린 만화를 볼 수 있어요.", btn(63))
step(69, 5, "위쪽 탭을 눌러 여러 가지 목록을 골라 봐요.", btn(64), btn(64, 1))
step(70, 5, "목록에서 만화를 누르면 제목과 작가, 좋아요 수가 여기에 나와요.", btn(65), btn(65, 1))
step(71, 5, "마음에 드는 만화에는 좋아요를 눌러 작가를 응원해 주세요.", btn(66))
step(72, 5, "이 버튼으로 갤러리의 만화를 그림으로 사진첩에 저장해요.", btn(68))
step(73, 5, "내가 올린 만화는 이 버튼으로 갤러리에서 내릴 수 있어요.", btn(69), btn(69, 1))
step(74, 5, "목록을 위아래로 끌어 더 많은 만화를 찾아봐요.", btn(70), btn(70, 1))
step(75, 5, "이제 마음껏 둘러보세요!", btn(71))

LAST = {1: 50, 2: 58, 3: 63, 4: 67, 5: 75}
FIRST = {1: 2, 2: 51, 3: 59, 4: 64, 5: 68}

CARD_X, CARD_Y, CARD_W, CARD_H = 20, 590, 440, 190


def card(frame):
    tutorial, _, ring, words = STEPS[frame]
    index = frame - FIRST[tutorial] + 1
    count = LAST[tutorial] - FIRST[tutorial] + 1
    hint = "반짝이는 곳을 눌러도 돼요" if ring else ""
    draw = [
        {"type": "rect", "x": CARD_X, "y": CARD_Y + 4, "w": CARD_W, "h": CARD_H, "r": 20, "fill": "ink@20"},
        {"type": "rect", "x": CARD_X, "y": CARD_Y, "w": CARD_W, "h": CARD_H, "r": 20, "fill": "white",
         "stroke": "ink", "width": 2},
        {"type": "rect", "x": CARD_X + 16, "y": CARD_Y + 14, "w": 150, "h": 30, "r": 15, "fill": "sky"},
        {"type": "text", "text": TITLES[tutorial], "x": CARD_X + 16, "y": CARD_Y + 18, "w": 150, "h": 26,
         "style": "button", "size": 16, "color": "white"},
        {"type": "text", "text": f"{index} / {count}", "x": CARD_X + CARD_W - 116, "y": CARD_Y + 19, "w": 100,
         "h": 24, "style": "body", "size": 15, "color": "stone", "align": "right"},
        {"type": "text", "text": words, "x": CARD_X + 22, "y": CARD_Y + 56, "w": CARD_W - 44, "h": 76,
         "style": "body", "size": 19, "lineSpacing": 1.15},
    ]
    if hint:
        draw.append({"type": "text", "text": hint, "x": CARD_X + 22, "y": CARD_Y + 148, "w": 240, "h": 24,
                     "style": "body", "size": 14, "color": "#8A8494"})
    return {"name": f"TutoCard{frame}", "placements": [{"draw": draw}]}


def button_symbol(name, label, style):
    return {"name": name, "placements": [{"draw": {"type": "button", "label": label, "style": style,
                                                   "x": 0, "y": 0, "w": 132, "h": 46, "fontSize": 20}}]}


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
        tutorial, button, ring, _ = STEPS[frame]
        symbols.append(card(frame))
        placements.append({"frame": frame, "name": "mc_card", "symbol": f"TutoCard{frame}"})
        look = "TutoDoneButton" if frame == LAST[tutorial] else "TutoNextButton"
        placements.append({"frame": frame, "name": button, "symbol": look,
                           "x": CARD_X + CARD_W - 132 - 18, "y": CARD_Y + CARD_H - 46 - 14})
        if ring:
            placements.append({"frame": frame, "name": ring, "symbol": "TutoRingButton"})
    symbols.append({"name": "TutoRingButton", "_note": "The ring as a press target: a round pad under it.",
                    "placements": [{"draw": {"type": "circle", "cx": 0, "cy": 0, "r": 34, "fill": "white@0"}},
                                   {"symbol": "TutoTapRing"}]})
    labels = {f"tuto_{n}": FIRST[n] for n in FIRST}
    symbols.append({"name": "tutoclip", "frames": 75, "labels": labels, "placements": placements})
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "assets", "art", "screen_tutorials.json")
    with open(out, "w", encoding="utf-8") as f:
        json.dump({"_note": "Written by scripts/make_tutorial_art.py; change the script, not this file.",
                   "symbols": symbols}, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
