"""Plays lumora through its control mode (`lumora --headless --control`), the way the end-to-end
tests do: taps land on what the last frame drew (state's "_gui"), and what the app did is read back
from `state`. Used by the screenshot tour (`./dev screenshots`) and by CI's play of the installed
program."""

import json
import subprocess
import sys


class ControlError(RuntimeError):
    pass


class Lumora:
    """One `lumora --headless --control` process; `arguments` are its further options."""

    def __init__(self, program, arguments):
        self.process = subprocess.Popen([str(program), "--headless", "--control", *map(str, arguments)],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def send(self, command):
        """Sends one command and returns its answer; a refused command raises ControlError."""
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            raise ControlError(f"lumora ended before it answered {command!r}")
        answer = json.loads(line)
        if not answer.get("ok"):
            raise ControlError(f"{command!r}: {answer.get('error', line.strip())}")
        return answer

    def state(self):
        return self.send("state")["state"]

    def quit(self):
        self.send("quit")
        return self.process.wait(timeout=30)

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    # --- what the last frame drew ---

    @staticmethod
    def middle(item):
        """The middle of the visible part of a drawn item, or None when none of it shows."""
        x, y, width, height = item["visible"] if item.get("visible") else (0, 0, 0, 0)
        return None if width <= 0 or height <= 0 else (x + width / 2, y + height / 2)

    def drawn(self, kind, key, value, state=None):
        """Every item of `kind` ("pictures", "texts", "buttons") whose `key` is `value` and that shows."""
        state = state or self.state()
        return [item for item in state["_gui"][kind] if item.get(key) == value and self.middle(item)]

    def tap_on(self, kind, key, value, state=None):
        """Taps the top-most drawn item of that kind; ControlError when none shows."""
        found = self.drawn(kind, key, value, state)
        if not found:
            raise ControlError(f"no {kind[:-1]} with {key} {value!r} is drawn")
        x, y = self.middle(found[-1])
        self.send(f"tap {x:.1f} {y:.1f}")

    def wait_for(self, ready, seconds, what, step=0.25):
        """Runs the app `step` seconds at a time until `ready(state)`; its state, or ControlError."""
        waited = 0.0
        while True:
            state = self.state()
            if ready(state):
                return state
            if waited >= seconds:
                raise ControlError(f"{what} did not happen within {seconds} s")
            self.send(f"wait {step}")
            waited += step

    # --- the book ---

    def wait_for_play_button(self):
        self.wait_for(lambda s: self.drawn("buttons", "style", "playBTN", s), 30, "the play button", step=0.5)

    def open_spelling_of(self, word):
        """Taps `word` in the sentence; the state once its spelling activity has settled."""
        state = self.state()
        texts = [t for t in state["_gui"]["texts"] if strip_word(t["text"]) == word and self.middle(t)]
        if not texts:
            raise ControlError(f"the sentence shows no {word!r}")
        x, y = self.middle(texts[-1])
        self.send(f"tap {x:.1f} {y:.1f}")
        wells = lambda s: self.drawn("pictures", "path", "UI/scenes/letter_well", s)
        return self.wait_for(lambda s: s["gamescene_activity"] and not s["jumpIn"] and not s["jumpInMid"]
                             and s["blueboxText"].startswith(word) and len(wells(s)) == len(word), 5,
                             f"the spelling of {word!r}", step=0.1)

    def spell(self, word, state):
        """Drags the tiles of `word` into its wells, left to right; the state once the word is done."""
        tiles = self.drawn("buttons", "style", "objectHolder_box_blue", state)
        wells = sorted(self.drawn("pictures", "path", "UI/scenes/letter_well", state), key=lambda w: w["screen"][0])
        used = set()
        for letter, well in zip(word, wells):
            tile = next((i for i, t in enumerate(tiles) if i not in used and t["caption"] == letter), None)
            if tile is None:
                raise ControlError(f"no tile {letter!r} for {word!r}")
            used.add(tile)
            (x0, y0), (x1, y1) = self.middle(tiles[tile]), self.middle(well)
            self.send(f"drag {x0:.1f} {y0:.1f} {x1:.1f} {y1:.1f} 8")
            self.send("frames 3")

    def required_words(self, state):
        """The words the open scene asks for at its level, in entry order."""
        scene = state["currentGameNo"]
        return [row[0] for row in state["gamescene_points"][scene][:state["wordinscene_count"][scene]]]

    def spell_scene(self, state, on_spelling=None):
        """Spells every word the open scene asks for; `on_spelling(state)` sees each activity open."""
        for entry, word in enumerate(self.required_words(state)):
            if state["dictionary"].get(f"Answer_found_blue_{entry}") == len(word):
                continue  # a word said twice is spelled once
            opened = self.open_spelling_of(word)
            if on_spelling:
                on_spelling(opened)
            self.spell(word, opened)
            state = self.wait_for(lambda s: not s["gamescene_activity"] and not s["jumpBack"] and not s["jumpBackMid"],
                                  12, f"the end of {word!r}")
        return state


def strip_word(text):
    """A sentence word as the app compares it: without "'", ",", " " and "."."""
    return "".join(c for c in text if c not in "', .")


def number_in_words(text):
    """A number written out in English words ("Two thousand three hundred and forty five")."""
    values = {w: i for i, w in enumerate("zero one two three four five six seven eight nine ten eleven twelve "
                                         "thirteen fourteen fifteen sixteen seventeen eighteen nineteen".split())}
    values.update({w: 10 * (i + 2) for i, w in enumerate("twenty thirty forty fifty sixty seventy eighty ninety".split())})
    total = part = 0
    for word in text.lower().split():
        if word == "thousand":
            total, part = total + part * 1000, 0
        elif word == "hundred":
            part *= 100
        elif word != "and":
            part += values[word]
    return total + part


def fail(message):
    print(f"{sys.argv[0]}: {message}", file=sys.stderr)
    sys.exit(1)
