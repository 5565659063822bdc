#!/usr/bin/env python3
"""Two editors, each in a start folder of its own, load the same list, each
adds a channel of its own, and both press Save at the same moment; repeated
for a number of rounds. Every message box is answered with its default button
(OK to "Do you wnat to save current data.", No to the question about a file
changed on disk). Not a test: it prints what happened in each round and a
summary.

    scripts/two-editors-save.py [--rounds 20] [--new] [--tool build/tools/two_editor_save]

With --new each editor starts a new list instead and both save it under one
new name, their save dialogs answered at the same moment (No to the question
about a file that appeared at that name since).

A round loses an edit without a question when an editor reported its save as
done but its channel is not in the list on disk afterwards.
"""
import argparse
import os
import subprocess
import sys
import tempfile


def start_editor(tool, step, start, listfile, channel):
    os.makedirs(start, exist_ok=True)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_CONFIG_HOME=start)
    editor = subprocess.Popen([tool, step, start, listfile, channel], stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                              env=env)
    line = editor.stdout.readline().strip()
    if line != "ready":
        raise RuntimeError(f"editor {channel} did not get ready: {line!r}")
    return editor


def finish(editor):
    out, _ = editor.communicate(timeout=60)
    lines = out.splitlines()
    saved = "result saved" in lines
    boxes = [line[4:] for line in lines if line.startswith("box ")]
    return saved, boxes


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=20)
    parser.add_argument("--new", action="store_true", help="save two new lists under one name")
    parser.add_argument("--tool", default=os.path.join(os.path.dirname(__file__), "..", "build",
                                                       "tools", "two_editor_save"))
    args = parser.parse_args()
    tool = os.path.abspath(args.tool)
    both_saved = lost_unasked = asked = 0
    with tempfile.TemporaryDirectory() as scratch:
        listfile = os.path.join(scratch, "lists", "X.cdl")
        os.makedirs(os.path.dirname(listfile))
        for n in range(1, args.rounds + 1):
            if args.new:
                if os.path.exists(listfile):
                    os.remove(listfile)
            else:
                subprocess.run([tool, "make", listfile], check=True)
            channels = (f"EA{n}", f"EB{n}")
            step = "new" if args.new else "edit"
            editors = [start_editor(tool, step, os.path.join(scratch, f"start{i}"), listfile, ch)
                       for i, ch in enumerate(channels)]
            for editor in editors:  # both go within microseconds
                editor.stdin.write("go\n")
            for editor in editors:
                editor.stdin.flush()
            results = [finish(editor) for editor in editors]
            on_disk = subprocess.run([tool, "show", listfile], check=True, capture_output=True,
                                     text=True).stdout.split()
            lost = [ch for ch, (saved, _) in zip(channels, results) if saved and ch not in on_disk]
            was_asked = [ch for ch, (_, boxes) in zip(channels, results)
                         if any("has changed on disk" in b or "has appeared on disk" in b
                                for b in boxes)]
            both_saved += all(saved for saved, _ in results)
            lost_unasked += bool(lost)
            asked += bool(was_asked)
            print(f"round {n:2}: " +
                  "; ".join(f"{ch} {'saved' if saved else 'not saved'}"
                            f"{' (asked, No)' if ch in was_asked else ''}"
                            for ch, (saved, _) in zip(channels, results)) +
                  f"; on disk {on_disk}" + (f"; LOST UNASKED {lost}" if lost else ""))
    print(f"{args.rounds} rounds: both reported success in {both_saved}, an edit lost without "
          f"a question in {lost_unasked}, the later editor asked in {asked}")
    return 1 if lost_unasked else 0


if __name__ == "__main__":
    sys.exit(main())
