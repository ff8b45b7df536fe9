#!/usr/bin/env python3
"""Prints the shortest run of the prequel's story file from the wake-up to a successful
end that chooses a genre (step 20), gives a name (the answer «меня зовут...») and a face
(step 58): one answer text a line, as the prequel script taps them. Conditions of the
forms I<id> (an item held) and S<id> (a step passed) are honoured.
    docs/prequel-route.py [content/text/Quests/StartQuest.xml] [genre answer] [gender answer]"""
import collections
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


def holds(cond, held, passed):
    if not cond:
        return True
    if cond[0] == "I":
        return cond[1:] in held
    if cond[0] == "S":
        return int(cond[1:]) in passed
    raise SystemExit("condition not understood: " + cond)


start = (0, frozenset(), frozenset([0]), False, False, False)
seen = {start}
queue = collections.deque([(start, [])])
while queue:
    (step, held, passed, g, n, s), route = queue.popleft()
    end, success, answers = steps[step]
    if end:
        if success and g and n and s:
            print("\n".join(route))
            sys.exit(0)
        continue
    for text, goto, cond, items in answers:
        if goto < 0 or not holds(cond, held, passed):
            continue
        if step == 20 and text != genre or step == 58 and text != gender:
            continue
        newHeld = set(held)
        for name, number in items:
            (newHeld.add if number > 0 else newHeld.discard)(ids[name])
        state = (goto, frozenset(newHeld), passed | {goto}, g or step == 20,
                 n or text == "меня зовут...", s or step == 58)
        if state not in seen:
            seen.add(state)
            queue.append((state, route + [text]))
raise SystemExit("no successful run with a genre, a name and a face")
