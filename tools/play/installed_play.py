#!/usr/bin/env python3
"""A short play of an installed lumora through its control mode, as CI runs it on the staged
install with the build folder out of reach: the home screen, play, the first scene's words spelled,
its film shown (decoded by the installed film module), quit. The program finds its own pack.

    installed_play.py PROGRAM DATA_FOLDER"""

import sys

from lumora_control import ControlError, Lumora, fail


def check_nothing_missing(state, where):
    if state["_missing"]:
        raise ControlError(f"{where}: the pack lacks {state['_missing']}")


def play(app):
    app.wait_for_play_button()
    check_nothing_missing(app.state(), "home")
    app.tap_on("buttons", "style", "playBTN")
    state = app.wait_for(lambda s: s["currentScreenName"] == "gamescene", 2, "the scene page")
    app.send("wait 1")
    state = app.state()
    if (state["currentGameNo"], state["level_selection"]) != (0, 1):
        raise ControlError(f"play opened scene {state['currentGameNo']} of level {state['level_selection']}")
    state = app.spell_scene(state)
    if state["AllThreeFound"] != state["wordinscene_count"][0]:
        raise ControlError(f"{state['AllThreeFound']} words of {state['wordinscene_count'][0]} spelled")
    state = app.wait_for(lambda s: s["_film"]["playing"] and s["frameReady1"], 8, "the scene's film")
    check_nothing_missing(state, "the scene")
    print(f"installed play: {state['_film']['source']} plays after {state['_now']:.1f} s of app time")


def main():
    if len(sys.argv) != 3:
        fail("usage: installed_play.py PROGRAM DATA_FOLDER")
    with Lumora(sys.argv[1], ["--data-dir", sys.argv[2], "--screen", "1920x1080"]) as app:
        try:
            play(app)
            if app.quit() != 0:
                fail("lumora did not exit 0 on quit")
        except ControlError as e:
            fail(str(e))


if __name__ == "__main__":
    main()
