#!/usr/bin/env python3
"""Writes docs/prequel-script.txt from the prequel's story file: the shortest run from the
wake-up to a successful end that chooses a genre (step 20), gives a name (the answer
«меня зовут...») and a face (step 58), each answer tapped as a player would (the answers
below the first three scrolled to first). Conditions of the forms I<id> (an item held) and
S<id> (a step passed) are honoured. Run it again whenever the story changes.
    docs/prequel-route.py [content/text/Quests/StartQuest.xml] [genre answer] [gender answer]"""
import collections
import os
import sys
import xml.etree.ElementTree as ET

path = sys.argv[1] if len(sys.argv) > 1 else "content/text/Quests/StartQuest.xml"
genre = sys.argv[2] if len(sys.argv) > 2 else "Штурмуете средневековый замок"
gender = sys.argv[3] if len(sys.argv) > 3 else "Девушку"
quest = ET.parse(path).getroot().find("quest")
ids = {i.get("name"): i.get("id") for i in quest.iter("item") if i.get("id")}
steps = {}
for step in quest.find("screens").findall("step"):
    answers = []
    for a in step.findall("answer"):
        items = [(i.get("name"), int(i.get("number"))) for i in a.iter("item")]
        cond = (a.findtext("condition") or "").strip()
        answers.append((a.findtext("text").strip(), int(a.findtext("goto")), cond, items))
    steps[int(step.get("id"))] = (step.get("end") == "true", step.findtext("success") == "true", answers)


def term(t, held, passed):
    t = t.strip()
    if t.startswith("!"):
        return not term(t[1:], held, passed)
    if t[:1] == "I" and t[1:].isdigit():
        return t[1:] in held
    if t[:1] == "S" and t[1:].isdigit():
        return int(t[1:]) in passed
    raise SystemExit("condition not understood: " + t)


def holds(cond, held, passed):
    if not cond:
        return True
    return any(all(term(t, held, passed) for t in alt.split(" и ")) for alt in cond.split(" или "))


# Only the steps conditions ask about are remembered, so the search stays small.
asked = set()
for _, _, answers in steps.values():
    for _, _, cond, _ in answers:
        for word in cond.replace("!", " ").split():
            if word[:1] == "S" and word[1:].isdigit():
                asked.add(int(word[1:]))


HEAD = """# The prequel from the settings, for the docs pictures and as the end-to-end check: a new
# player takes the thank-you letter's 30 essence, opens the prequel from the settings for
# them, goes through the seven dark lines, plays to the tower (a castle dream, the name
# Ярослава, a girl's face) and comes back to the main screen with the avatar 42 and the nick.
# Written by docs/prequel-route.py from the story file (the shortest such run); run it again
# when the story changes. Run from docs/ with a fresh data folder (the letter's award is
# once per player):
#   inkvale --headless --data-dir /tmp/inkvale-prequel --script prequel-script.txt
# (docs/prequel-shots.sh makes the pictures at both sizes).
wait 1
tap Settings
wait 1
tap ButtonLetter
wait 1
tap Award
wait 1
tap-text Ok
wait 1
expect MoneyText "x 30"
tap ButtonPrequel
wait 1
expect PanelTitle "Предыстория"
tap-text Да
wait 1
expect MoneyText "x 0"
expect StartingText "Что происходит?"
wait 1.1
screenshot prequel-opening.png
"""
OPENING = ["Что происходит?", "Ничего не вижу... Почему так темно?",
           "И что это была за вспышка? Неужели...", "НЕУЖЕЛИ ЭТО СМЕРТЬ?",
           "НЕТ, НЕТ, НЕТ!!! Почему?", "Я хочу выбраться! Кто-нибудь!",
           "что?... кажется что-то происходит..."]


def write_script(route):
    lines = [HEAD.rstrip("\n")]
    for i, line in enumerate(OPENING):
        if i > 0:
            lines += ["wait 2.1", 'expect StartingText "%s"' % line]
        lines += ["tap TextPanel", "wait 1.1"]
    lines += ["wait 0.5", "screenshot prequel-step.png"]
    for position, text in route:
        if position >= 3:
            lines += ["scroll ButtonsScroll -20", "wait 0.2"]
        lines += ["tap-text " + text, "wait 0.3"]
        if text == "меня зовут...":
            lines += ["screenshot prequel-nick-panel.png", "tap TextPlayerName",
                      "type Ярослава", "wait 0.3", "screenshot prequel-nick-typed.png",
                      "tap PanelEnterNickName/Panel/Button", "wait 0.5",
                      "screenshot prequel-nick-step.png"]
    lines += ["screenshot prequel-tower.png", "tap-text Начать свою историю!", "wait 1",
              'expect PlayerNickText "Ярослава"', 'expect IconAward/Panel/Nick "Ярослава"',
              "screenshot prequel-award.png", "tap IconAward", "wait 1", "tap Settings", "wait 1",
              "screenshot prequel-main-screen.png"]
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "prequel-script.txt")
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    print("prequel-route: %d answers written to %s" % (len(route), out))


start = (0, frozenset(), frozenset({0} & asked), False, False, False)
seen = {start}
queue = collections.deque([(start, [])])
while queue:
    (step, held, passed, g, n, s), route = queue.popleft()
    end, success, answers = steps[step]
    if end:
        if success and g and n and s:
            write_script(route)
            sys.exit(0)
        continue
    visible = [a for a in answers if holds(a[2], held, passed)]
    for position, (text, goto, cond, items) in enumerate(visible):
        if goto < 0:
            continue
        if step == 20 and text != genre or step == 58 and text != gender:
            continue
        newHeld = set(held)
        for name, number in items:
            (newHeld.add if number > 0 else newHeld.discard)(ids[name])
        state = (goto, frozenset(newHeld), passed | ({goto} & asked), g or step == 20,
                 n or text == "меня зовут...", s or step == 58)
        if state not in seen:
            seen.add(state)
            queue.append((state, route + [(position, text)]))
raise SystemExit("no successful run with a genre, a name and a face")
