#!/usr/bin/env python3
"""Writes the game windows' templates content/ui/Win_<Window>.json from the layout below.

Laid out at the interface's design size, 750 x 1334, with the centre as origin. Every child path
the code looks up is listed in src/app/content_contracts.cpp and checked by
`tidecatch check-content`. Edit the layout here and rerun: python3 tools/make_window_templates.py
"""
import json, os, sys
OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "content", "ui")
TEXT = "#1F3A5F"; PANEL = "#FFFFFFEB"; GREEN = "#2BD069"

def rt(size=None, pos=None, amin=None, amax=None, pivot=None):
    c = {"type": "RectTransform"}
    if amin is not None: c["anchorMin"] = amin
    if amax is not None: c["anchorMax"] = amax
    if pivot is not None: c["pivot"] = pivot
    if size is not None: c["sizeDelta"] = size
    if pos is not None: c["anchoredPosition"] = pos
    return c
STRETCH = dict(amin=[0, 0], amax=[1, 1], size=[0, 0])
def img(color=None, sprite=None, ray=None, **extra):
    c = {"type": "Image"}
    if color: c["color"] = color
    if sprite: c["atlas"] = "UI"; c["sprite"] = sprite
    if ray is not None: c["raycastTarget"] = ray
    c.update(extra)
    return c
def txt(text, size=28, align="MiddleCenter", color=TEXT):
    # Counts and prices grow with play; shrinking them beats spilling over the next widget.
    return {"type": "Text", "text": text, "fontSize": size, "alignment": align, "color": color,
            "raycastTarget": False, "bestFit": True, "minFontSize": max(10, size // 2)}
def node(name, comps, children=None, active=None):
    n = {"name": name, "components": comps}
    if active is not None: n["active"] = active
    if children: n["children"] = children
    return n
def label(name, text, size, pos, box, align="MiddleCenter", color=TEXT, **kw):
    return node(name, [rt(size=box, pos=pos, **kw), txt(text, size, align, color)])
def button(name, box, pos, sprite=None, color=None, caption=None, cap_size=30, children=None, **kw):
    ch = list(children or [])
    if caption is not None:
        ch.append(node("Text", [rt(**STRETCH), txt(caption, cap_size, color="#FFFFFF")]))
    return node(name, [rt(size=box, pos=pos, **kw), img(color=color, sprite=sprite), {"type": "Button"}], ch)
def close_button():
    return button("btnClose", [72, 72], [-20, -20], color="#F25C54", caption="X", cap_size=34,
                  amin=[1, 1], amax=[1, 1], pivot=[1, 1])
def panel(title, box, pos, extra=None):
    ch = [label("txtTitle", title, 40, [0, -50], [500, 70], amin=[0.5, 1], amax=[0.5, 1]), close_button()]
    ch += extra or []
    return node("Panel", [rt(size=box, pos=pos), img(color=PANEL)], ch)
def window(cls, children, info=None):
    i = {"type": "WindowInfo", "windowType": "Modal", "openAnimType": "Scale",
         "closeAnimType": "Scale", "animTime": 0.2, "mask": True}
    i.update(info or {})
    return {"name": "Win_" + cls,
            "components": [rt(**STRETCH), i, {"type": "CanvasGroup"}, {"type": cls}],
            "children": children}
def price_button(name, box, pos, face, coin, cap_size=28, **kw):
    # A price on a button, its coin beside it; "Text" keeps the path the code writes the price to.
    return node(name, [rt(size=box, pos=pos, **kw), img(sprite=face), {"type": "Button"}], [
        node("imgCoin", [rt(size=[40, 40], pos=[-box[0] / 2 + 30, 2]), img(sprite=coin, ray=False)]),
        node("Text", [rt(size=[box[0] - 56, box[1]], pos=[22, 2]), txt("", cap_size, color="#FFFFFF")])])
# Rows are 108 tall and 12 apart: seven of them and a title fit the height the smallest window
# shows (975 units at the canvases' least scale). The text column ends before the price button.
ROW_H = 108; ROW_PITCH = ROW_H + 12
def rows_height(n):
    return 8 + n * ROW_PITCH - 12
def upgrade_row(icon, coin="iconCoin@2x"):
    # The pattern row: hidden in the template, copied for each entry.
    return node("bgList", [rt(size=[620, ROW_H], pos=[0, -8], amin=[0.5, 1], amax=[0.5, 1], pivot=[0.5, 1]),
                           img(color="#E8F1F8")], [
        node("iconBg", [rt(size=[92, 92], pos=[58, 0], amin=[0, 0.5], amax=[0, 0.5]), img(color="#1F3A5F22", ray=False)],
             [node("icon", [rt(size=[78, 78]), img(sprite=icon, ray=False)])]),
        label("txtTitle", "", 30, [274, 30], [312, 38], "MiddleLeft", amin=[0, 0.5], amax=[0, 0.5]),
        label("txtDesc", "", 24, [274, -2], [312, 30], "MiddleLeft", "#2BD069", amin=[0, 0.5], amax=[0, 0.5]),
        label("txtLevel", "", 22, [274, -33], [312, 28], "MiddleLeft", amin=[0, 0.5], amax=[0, 0.5]),
        price_button("btnUpgrade", [160, 80], [-96, 0], "btnUpgrade@2x 1", coin,
                     amin=[1, 0.5], amax=[1, 0.5]),
    ], active=False)
def list_window(title, icon, rows, below=None, below_h=0, coin="iconCoin@2x"):
    """A panel with its title, a list of rows under it and, optionally, a block below the list;
    as tall as that needs, centred."""
    list_h = rows_height(rows)
    height = 96 + list_h + (below_h + 16 if below else 0) + 24
    top = height / 2
    children = [panel(title, [680, height], [0, 0]),
                scroll(upgrade_row(icon, coin), box=[640, list_h], pos=[0, top - 96 - list_h / 2])]
    if below:
        children.append(below([0, top - 96 - list_h - 16 - below_h / 2]))
    return node("Root", [rt(**STRETCH)], children)
def scroll(row, box=[640, 940], pos=[0, -60]):
    return node("Scroll", [rt(size=box, pos=pos)], [node("layout", [rt(**STRETCH)], [row])])
def write(cls, tpl):
    with open(os.path.join(OUT, "Win_" + cls + ".json"), "w") as f:
        json.dump(tpl, f, indent=1)
        f.write("\n")

def boat_list():
    # The one window whose list sits beside its root rather than in it (its rows are found at
    # "Scroll/layout/bgList").
    height = 96 + rows_height(7) + 24
    return [node("Root", [rt(**STRETCH)], [panel("Boat upgrades", [680, height], [0, 0])]),
            scroll(upgrade_row("iconFishSpeed"), box=[640, rows_height(7)],
                   pos=[0, height / 2 - 96 - rows_height(7) / 2])]
write("UpgradeWindow", window("UpgradeWindow", boat_list()))
def model_block(pos):
    return node("boats", [rt(size=[640, 200], pos=pos)], [
        node("boat_2", [rt(size=[130, 130], pos=[-220, 0]), img(sprite="boatModel@2x", ray=False)]),
        label("txtNext", "Next boat model", 24, [40, 70], [320, 32]),
        node("fillBg", [rt(size=[320, 40], pos=[40, 26]), img(color="#1F3A5F33", ray=False)], [
            node("fill", [rt(**STRETCH), img(color=GREEN, ray=False, imageType="Filled",
                                             fillMethod="Horizontal", fillAmount=0)]),
            label("txtUpgrades", "0/0", 26, [0, 0], [300, 40])]),
        button("btnUpgrade", [220, 76], [40, -50], sprite="btnUnable@2x", caption="Upgrade")])
write("ExtraUpgradeWindow", window("ExtraUpgradeWindow", [
    list_window("Black market", "iconTurboengine", 5, model_block, 200, coin="CoinFish@2x")]))
write("BotsShopWindow", window("BotsShopWindow", [list_window("Bot workshop", "iconCatchers", 4)]))
def collect_block(pos):
    return node("bgCollect", [rt(size=[620, 190], pos=pos), img(color="#E8F1F8", ray=False)], [
        node("imgCoin", [rt(size=[64, 64], pos=[-250, 36]), img(sprite="iconCoin@2x", ray=False)]),
        node("fillBg", [rt(size=[420, 44], pos=[40, 36]), img(color="#1F3A5F33", ray=False)], [
            node("fill", [rt(**STRETCH), img(color="#FFC83D", ray=False, imageType="Filled",
                                             fillMethod="Horizontal", fillAmount=0)]),
            label("txtCollect", "0", 28, [0, 0], [420, 44])]),
        button("btnCollect", [220, 80], [0, -46], sprite="btnUpgrade@2x 1", caption="Collect")])
write("FishFarmWindow", window("FishFarmWindow", [
    list_window("Fish farm", "iconFarmIncome", 2, collect_block, 190)]))
def exchange_row():
    return node("bgList_1", [rt(size=[620, 132], pos=[0, -8], amin=[0.5, 1], amax=[0.5, 1], pivot=[0.5, 1]),
                             img(color="#E8F1F8")], [
        node("iconCoinFish", [rt(size=[64, 64], pos=[-250, 0]), img(sprite="CoinFish@2x", ray=False)],
             [label("txtCoinFish", "", 30, [90, 0], [120, 44], "MiddleLeft")]),
        label("txtArrow", ">", 36, [-60, 0], [40, 44]),
        node("iconCoin", [rt(size=[64, 64], pos=[0, 0]), img(sprite="iconCoin@2x", ray=False)],
             [label("txtCoin", "", 30, [90, 0], [120, 44], "MiddleLeft")]),
        button("btnExchange", [170, 84], [-100, 0], sprite="btnUpgrade@2x 1", caption="Exchange",
               cap_size=26, amin=[1, 0.5], amax=[1, 0.5])], active=False)
write("ExchangerWindow", window("ExchangerWindow", [
    node("Root", [rt(**STRETCH)], [
        panel("Exchange", [680, 640], [0, -20]),
        scroll(exchange_row(), box=[640, 440], pos=[0, -70])]),
]))

# The bars are nearly opaque: the world's own labels (a fence's "Lv 2 require") pass beneath
# them and must not mix with their text.
HUD_BG = "#1F3A5FE6"
def counter(name, icon_name, icon, txt_name, x):
    # Icon, amount and "+" side by side: the amount's box ends where the button begins, so a long
    # amount ("987.7M") shrinks instead of running under it.
    return node(name, [rt(size=[176, 52], pos=[x, -40], amin=[0.5, 1], amax=[0.5, 1]), img(color=HUD_BG, ray=False)], [
        node(icon_name, [rt(size=[52, 52], pos=[-62, 0]), img(sprite=icon, ray=False)]),
        label(txt_name, "0", 26, [6, 0], [84, 48], color="#FFFFFF"),
        button("btnAdd", [32, 32], [68, 0], color=GREEN, caption="+", cap_size=26)])
def bar(name, comp, pos, amin, extra=None, color="#59BE21"):
    return node(name, [rt(size=[330, 44], pos=pos, amin=amin, amax=amin), {"type": comp}], [
        node("BG", [rt(**STRETCH), img(color=HUD_BG, ray=False)], [
            node("imgFill", [rt(**STRETCH), img(color=color, ray=False, imageType="Filled", fillMethod="Horizontal")]),
            label("txtFill", "", 24, [0, 0], [330, 44], color="#FFFFFF")])] + (extra or []))
def finger(kind, pos, guide):
    hint_comps = [rt(size=[120, 120], pos=[0, 0])]
    if guide: hint_comps.append({"type": "FingerGuideProxy"})
    return node("Tutorial" + kind, [rt(size=[120, 120], pos=pos), {"type": "TutorialFingerProxy", "tutorialType": kind}], [
        node("Hint", hint_comps, [
            node("imgFinger", [rt(size=[80, 80], pos=[0, 0]), img(sprite="imgFinger", ray=False)],
                 [node("GameObject", [rt(size=[10, 10], pos=[0, -20])] + (trail if guide else []))])])])
# The drag hint's finger leaves a short fading streak where its tip has been (sizes in
# interface units).
trail = [{"type": "TrailRenderer", "time": 0.4, "startWidth": 24, "endWidth": 6,
          "minVertexDistance": 3, "startColor": "#FFFFFFD0", "endColor": "#FFFFFF00"}]

CONFETTI = ["#FFC83D", "#F25C54", "#4FD1C5", "#B28DFF", "#2BD069", "#FFFFFF"]
def celebrate():
    # The grade banner (GradeBanner): hidden until a grade rises, never in the way of a touch.
    pieces = [node("c%d" % i, [rt(size=[18, 28] if i % 2 else [24, 16]),
                               img(color=CONFETTI[i % len(CONFETTI)], ray=False)]) for i in range(28)]
    return node("Celebrate", [rt(**STRETCH), {"type": "GradeBanner"}], [
        node("Banner", [rt(size=[600, 210], pos=[0, 330]), {"type": "CanvasGroup", "blocksRaycasts": False}], [
            node("Confetti", [rt(size=[10, 10], pos=[0, 0])], pieces),
            node("ribbon", [rt(size=[600, 170]), img(sprite="banner", ray=False)]),
            label("txtTitle", "Level up!", 64, [0, 28], [560, 80], color="#FFFFFF"),
            label("txtGrade", "Lv 2", 40, [0, -40], [300, 56], color="#1F3A5F")], active=False)])

write("MainWindow", window("MainWindow", [
    node("Root", [rt(**STRETCH)], [
        node("etCtrl", [rt(**STRETCH), img(color="#00000000"), {"type": "EventTrigger"}]),
        node("Joystick", [rt(size=[240, 240], pos=[0, 360], amin=[0.5, 0], amax=[0.5, 0]), {"type": "JoystickProxy"}], [
            node("BG", [rt(size=[240, 240]), img(sprite="joyRing", color="#FFFFFF88", ray=False)]),
            node("center", [rt(size=[120, 120]), img(sprite="joyKnob", color="#FFFFFFCC", ray=False)])]),
        node("TopMenu", [rt(size=[0, 170], pos=[0, 0], amin=[0, 1], amax=[1, 1], pivot=[0.5, 1]), {"type": "TopPanel"}], [
            # The experience bar starts beside the level badge, in a shade of its own: under the
            # badge the first quarter of a grade's progress would not show.
            node("bgLv", [rt(size=[170, 52], pos=[-267, -40], amin=[0.5, 1], amax=[0.5, 1]), img(color=HUD_BG, ray=False)], [
                node("fill", [rt(amin=[0, 0], amax=[1, 1], size=[-40, 0], pos=[20, 0]), img(color="#7E5BD9", ray=False, imageType="Filled", fillMethod="Horizontal", fillAmount=0)]),
                node("imgLv", [rt(size=[60, 60], pos=[-75, 0]), img(color="#B28DFF", ray=False)],
                     [label("txtLv", "1", 30, [0, 0], [64, 64], color="#FFFFFF")]),
                label("txtLvExp", "0/100", 22, [16, 0], [130, 48], color="#FFFFFF"),
                node("ef_LevelUp", [rt(size=[10, 10])], active=False)]),
            counter("bgCoin", "imgCoin", "iconCoin@2x", "txtCoins", -84),
            counter("bgCoinFish", "imgCoinFish", "CoinFish@2x", "txtCoinsish", 100),
            counter("bgDiamond", "imgDiamond", "coinDiamond@2x", "txtCoins", 284),
            # Under the counters' row, at the corner: the row takes the whole width of a phone.
            button("btnSetting", [64, 64], [-44, -112], sprite="iconSetting", amin=[1, 1], amax=[1, 1])]),
        bar("HP", "HPPanel", [190, -200], [0, 1]),
        bar("BoatCargo", "BoatCargoPanel", [-190, -200], [1, 1],
            [label("txtCoin", "0", 26, [0, -44], [330, 40])]),
        # Under the HP bar, held to the top: placed from the middle, it rose onto the bar in a
        # short window.
        node("Gift", [rt(size=[140, 140], pos=[90, -330], amin=[0, 1], amax=[0, 1]), {"type": "GiftProxy"}], [
            node("btnGift", [rt(size=[120, 120]), img(sprite="iconGift"), {"type": "Button"}, {"type": "Animator", "controller": "anim/giftIdle"}], [
                node("bgFill", [rt(size=[130, 40], pos=[0, -80]), img(color="#1F3A5F88", ray=False)], [
                    node("fill", [rt(**STRETCH), img(color=GREEN, ray=False, imageType="Filled", fillMethod="Horizontal")]),
                    node("imgCoin", [rt(size=[36, 36], pos=[-44, 0]), img(sprite="iconCoin@2x", ray=False)]),
                    label("txtCoin", "", 24, [16, 0], [90, 40], color="#FFFFFF")])])]),
        node("btnUpgrade", [rt(size=[150, 150], pos=[-100, 130], amin=[1, 0], amax=[1, 0]),
                            img(sprite="btnBoatUpgrade"), {"type": "Button"}], [
            label("Text", "Upgrade", 26, [0, -94], [170, 40], color="#FFFFFF"),
            node("imgTip", [rt(size=[48, 48], pos=[54, 54]), img(sprite="badge", ray=False)])]),
        # High enough above the boat that the "+exp" of the catch that filled the hold, rising
        # from the fish, stays clear of it.
        label("txtFullTip", "Cargo is full!", 44, [0, 260], [600, 80], color="#FD0B0B"),
        celebrate(),
        finger("DragCtrl", [0, 360 - 667], True) | {"components": [rt(size=[120, 120], pos=[0, 360], amin=[0.5, 0], amax=[0.5, 0]), {"type": "TutorialFingerProxy", "tutorialType": "DragCtrl"}]},
        finger("Upgrade", [-100, 230], False) | {"components": [rt(size=[120, 120], pos=[-100, 230], amin=[1, 0], amax=[1, 0]), {"type": "TutorialFingerProxy", "tutorialType": "Upgrade"}]},
    ]),
    node("imgLockCtrl", [rt(**STRETCH), img(color="#00000001")]),
], info={"windowType": "Normal", "openAnimType": "None", "closeAnimType": "None", "mask": False}))

write("GiftWindow", window("GiftWindow", [
    node("Root", [rt(**STRETCH)], [
        panel("Free gift", [600, 640], [0, 0]),
        node("imgIcon", [rt(size=[160, 160], pos=[0, 120]), img(sprite="iconGift", ray=False)]),
        node("imgCoin", [rt(size=[72, 72], pos=[-60, -40]), img(sprite="iconCoin@2x", ray=False)],
             [label("txtCoin", "", 40, [110, 0], [160, 60], "MiddleLeft")]),
        button("btnCollect", [300, 96], [0, -200], sprite="btnUpgrade@2x 1", caption="Watch & collect", cap_size=28)]),
]))
write("SettingWindow", window("SettingWindow", [
    node("Root", [rt(**STRETCH)], [
        panel("Settings", [600, 480], [0, 0], [
            button("btnSound", [140, 140], [-110, -40], color="#E8F1F8",
                   children=[node("Image", [rt(size=[96, 96]), img(sprite="UI_btn_sound_on", ray=False)]),
                             label("txtSound", "Sound", 26, [0, -100], [160, 40])]),
            button("btnVibrate", [140, 140], [110, -40], color="#E8F1F8",
                   children=[node("Image", [rt(size=[96, 96]), img(sprite="virateOn", ray=False)]),
                             label("txtVibrate", "Vibration", 26, [0, -100], [160, 40])])])]),
]))

