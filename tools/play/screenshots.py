#!/usr/bin/env python3
"""Plays the book through the control mode at 1920x1080 and writes one PNG per screen into a
folder (`./dev screenshots` writes docs/screenshots/):

    screenshots.py PROGRAM PACK OUT

The grown-up area (options, gate, about) is visited from the home screen; then play opens the one
unfinished scene of level 1, whose menu is shown, whose word is spelled and whose page turns to
colour; its right arrow leads to the level end; the level picker then opens level 4, whose first
word is shown in its spelling activity."""

import pathlib
import sys
import tempfile

from lumora_control import ControlError, Lumora, fail, number_in_words

SCREEN = "1920x1080"


def progress_with_level1_done_but_its_first_scene():
    """myDB.txt: 48 marks, level by level, scene by scene."""
    return "".join("1\n" if 0 < line < 12 else "0\n" for line in range(48))


def go_home(app):
    """The done button of the options or about screen, then the home film to its end."""
    app.tap_on("buttons", "style", "done")
    app.wait_for(lambda s: s["currentScreenName"] == "Home", 2, "the home screen")
    app.wait_for_play_button()


def tour(app, out):
    def shot(name):
        app.send("frames 2")
        app.send(f"screenshot {out / (name + '.png')}")

    app.wait_for_play_button()
    app.send("frames 10")
    shot("home")

    app.tap_on("pictures", "path", "UI/home/settings")
    app.wait_for(lambda s: s["currentScreenName"] == "Options", 2, "the options screen")
    shot("options")
    go_home(app)

    app.tap_on("pictures", "path", "UI/home/help")
    question = app.wait_for(lambda s: s["parentgate_no"] != 0, 2, "the parent gate")["parentgate_questionlabel"]
    app.send("wait 0.5")
    shot("gate")
    for digit in str(number_in_words(question)):
        app.tap_on("pictures", "path", f"UI/parentgate/{digit}")
    app.wait_for(lambda s: s["currentScreenName"] == "About", 3, "the about screen")
    app.send("wait 0.5")
    shot("about")
    go_home(app)

    app.tap_on("buttons", "style", "playBTN")
    state = app.wait_for(lambda s: s["currentScreenName"] == "gamescene", 2, "the scene page")
    app.send("wait 1")
    shot("scene-page")

    app.tap_on("buttons", "style", "tab")
    app.wait_for(lambda s: s["scene_menu"] and s["scene_menu_slidedown_y"] == 0, 2, "the scene menu")
    shot("menu")
    app.tap_on("pictures", "path", "UI/menu/tab")  # the menu's own tab closes it
    state = app.wait_for(lambda s: not s["scene_menu"], 2, "the scene menu closing")

    app.spell_scene(state, lambda _opened: shot("spelling-level1"))
    app.wait_for(lambda s: s["_film"]["playing"] and s["frameReady1"], 8, "the colour film")
    app.send("wait 1.5")
    shot("reveal")
    app.wait_for(lambda s: s["sceneCompleted"] and not s["dropDownArrow"], 25, "the arrows", step=0.5)
    app.tap_on("buttons", "style", "rightArrow")
    app.wait_for(lambda s: s["currentScreenName"] == "roadBlockscreen", 2, "the level end")
    app.send("wait 1")
    shot("level-end")

    app.tap_on("buttons", "style", "playnext")
    app.wait_for(lambda s: s["currentScreenName"] == "gamescene", 2, "level 2")
    app.send("wait 1")
    app.tap_on("buttons", "style", "levelBTN")
    app.wait_for(lambda s: s["level_selection_popup"], 2, "the level picker")
    app.send("wait 0.5")
    shot("picker")
    app.tap_on("pictures", "path", "UI/gameselect/level4")
    state = app.wait_for(lambda s: s["level_selection"] == 4 and not s["level_selection_popup"], 2, "level 4")
    app.send("wait 1")
    app.open_spelling_of(app.required_words(app.state())[0])
    app.send("wait 0.3")
    shot("spelling-level4")


def main():
    if len(sys.argv) != 4:
        fail("usage: screenshots.py PROGRAM PACK OUT")
    program, pack, out = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3]).resolve()
    out.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="lumora-screenshots-") as data:
        (pathlib.Path(data) / "myDB.txt").write_text(progress_with_level1_done_but_its_first_scene())
        settings = pathlib.Path(data) / "settings.json"
        settings.write_text("{}")
        with Lumora(program, ["--assets", pack, "--data-dir", data, "--settings", settings, "--screen", SCREEN,
                              "--seed", "4"]) as app:
            try:
                tour(app, out)
            except ControlError as e:
                fail(str(e))
            app.quit()


if __name__ == "__main__":
    main()
