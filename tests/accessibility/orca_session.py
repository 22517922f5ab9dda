#!/usr/bin/python3
"""Plays the quiz by ear: the Orca screen reader runs on the virtual screen, the quiz starts on a
small quiz folder, and the pupil's part is played with keys only: Orca's flat review finds and
presses the buttons, digits, Enter and Tab go into the route row. Every step waits until Orca
has said what it must, and the spoken lines are checked in order. After each way into the route
row and out of a cell, fresh flat reviews, one after another, must read every cell once.

Usage (inside tests/support/virtual-session.sh --wm --a11y):
  orca_session.py [--press orca|mouse|space] [--dialogs ROUNDS | --error-after-hint ROUNDS |
                  --by-ear TASKS --quiz MAPO] PROGRAM WORKDIR XWIN
--press: how buttons are pressed: Orca's flat-review click (the default), a mouse click at the
button's place, or Space on the button once it has the focus. Played by mouse, the pupil also
clicks the cell to go to instead of Enter, Tab and Shift+Tab. --dialogs: instead of the whole
play, opens the hint dialog and the error box ROUNDS times each and counts how often Orca spoke
each whole; any miss fails. --error-after-hint: the error box after the hint dialog, on the
path of a quick typing over a selected cell, ROUNDS times. --by-ear: the first TASKS tasks of
the quiz folder MAPO solved with keys alone in a Russian Orca, the map walked by its streets.

Orca writes what it speaks to its debug file as "SPEECH OUTPUT: '...'". It writes that file with
a block buffer unless the file is a terminal, so the file given to it is a pseudo-terminal whose
other end this script reads while Orca runs. Orca gets a home and XDG folders of its own: a
speech-dispatcher state left by an earlier run can hang its start. Without a synthesiser it
still logs what it would say. Orca starts through tests/support/private-orca.py, so that it
neither ends nor is ended by any other Orca on the machine, the user's own screen reader among
them. Exit status 77 when Orca or xdotool is missing."""
import inspect
import os
import pty
import re
import shutil
import signal
import subprocess
import sys
import threading
import time
import tty

import smallquiz

PRIVATE_ORCA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support", "private-orca.py")

STEP_SECONDS = 90  # a loaded two-core machine can take long for one spoken line
# A route cell as a review reads it: its number, or its name when it is empty.
CELL_ITEM = re.compile(r"\d+|Пункт \d+")
ROW_ITEM = re.compile(r"(^| )Пункт \d+( |$)")
SPEECH = re.compile(r"SPEECH OUTPUT: '(?P<text>.*)'(?P<tail>(?: voice=\w+)?\s?[\[{].*)$")


class Speech:
    """What Orca has said so far, read live from its debug stream."""

    def __init__(self, master_fd, copy_path):
        self._fd = master_fd
        self._copy = open(copy_path, "w", encoding="utf-8")
        self._lock = threading.Condition()
        self._raw = []
        self.spoken = []  # (text, is_key_echo)
        self.read_to = 0  # spoken entries the steps have looked at
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        pending = b""
        while True:
            try:
                chunk = os.read(self._fd, 65536)
            except OSError:
                chunk = b""
            if not chunk:
                break
            pending += chunk
            *lines, pending = pending.split(b"\n")
            with self._lock:
                for raw in lines:
                    line = raw.decode("utf-8", "replace").rstrip("\r")
                    self._copy.write(line + "\n")
                    self._raw.append(line)
                    match = SPEECH.search(line)
                    if match:
                        text = match.group("text")
                        # Orca echoes a pressed key as its name followed by a blank.
                        self.spoken.append((text, text.endswith(" ")))
                self._lock.notify_all()
        self._copy.flush()

    def mark(self):
        with self._lock:
            return len(self._raw)

    def wait_raw(self, fragments, since=0, seconds=STEP_SECONDS):
        """Waits until Orca logs a line holding one of fragments; returns that fragment."""
        deadline = time.monotonic() + seconds
        with self._lock:
            while True:
                for line in self._raw[since:]:
                    for fragment in fragments:
                        if fragment in line:
                            return fragment
                if not self._lock.wait(max(0.0, deadline - time.monotonic())) and time.monotonic() > deadline:
                    raise Failure(f"Orca did not log any of {fragments!r} within {seconds} s")

    def next_line(self, seconds=STEP_SECONDS):
        """The next spoken line that is not a key echo."""
        deadline = time.monotonic() + seconds
        with self._lock:
            while True:
                while self.read_to < len(self.spoken):
                    text, echo = self.spoken[self.read_to]
                    self.read_to += 1
                    if not echo:
                        return text
                if not self._lock.wait(max(0.0, deadline - time.monotonic())) and time.monotonic() > deadline:
                    raise Failure(f"Orca said nothing more within {seconds} s")

    def expect(self, wanted, seconds=STEP_SECONDS, echo=False):
        """Waits for a spoken line that wanted (a string it must contain, or a predicate)
        accepts, after the lines already looked at; returns it and everything said before."""
        accept = wanted if callable(wanted) else (lambda text: wanted in text)
        deadline = time.monotonic() + seconds
        skipped = []
        with self._lock:
            while True:
                while self.read_to < len(self.spoken):
                    text, is_echo = self.spoken[self.read_to]
                    self.read_to += 1
                    if is_echo == echo and accept(text):
                        return text, skipped
                    skipped.append(text)
                if not self._lock.wait(max(0.0, deadline - time.monotonic())) and time.monotonic() > deadline:
                    heard = "\n  ".join(skipped[-15:])
                    raise Failure(f"Orca did not say {described(wanted)} within {seconds} s; it said:\n  {heard}")


class Failure(Exception):
    pass


def described(wanted):
    """A line to wait for as a failure names it: the text, or the line of the test that asks."""
    if not callable(wanted):
        return repr(wanted)
    try:
        return "what " + inspect.getsource(wanted).strip() + " accepts"
    except (OSError, TypeError):
        return repr(wanted)


def keys(*names):
    for name in names:
        subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)


def type_digits(speech, digits):
    for digit in digits:
        keys(digit)
        speech.expect(digit + " ", echo=True)


class Session:
    def __init__(self, program, workdir, xwin, path="orca", quiz=None, language=None):
        self.program, self.workdir, self.xwin, self.path = program, workdir, xwin, path
        self.quiz_source, self.language = quiz, language
        self.orca = self.quiz = None
        self.speech = None

    def start_orca(self):
        home = os.path.join(self.workdir, "home")
        shutil.rmtree(home, ignore_errors=True)
        env = dict(os.environ, HOME=home, LANG="C.UTF-8", LC_ALL="C.UTF-8",
                   XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"))
        if self.language:
            env["LANGUAGE"] = self.language  # Orca's own words (role names) in that language
        for folder in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
            os.makedirs(env[folder], exist_ok=True)
        master, slave = pty.openpty()
        tty.setraw(slave)
        self.speech = Speech(master, os.path.join(self.workdir, "orca-debug.txt"))
        with open(os.path.join(self.workdir, "orca-output.txt"), "w") as output:
            self.orca = subprocess.Popen([sys.executable, PRIVATE_ORCA, "--debug-file=" + os.ttyname(slave)],
                                         env=env, stdin=subprocess.DEVNULL, stdout=output,
                                         stderr=subprocess.STDOUT)
        self.speech.wait_raw(["ORCA: Startup complete notification made"])

    def start_quiz(self):
        folder = os.path.join(self.workdir, "quiz")
        if self.quiz_source:
            shutil.rmtree(folder, ignore_errors=True)
            shutil.copytree(self.quiz_source, os.path.join(folder, "mapo"))
        else:
            smallquiz.write(folder)
        env = dict(os.environ)
        if "ASAN_OPTIONS" in env:
            # Qt's AT-SPI bridge loses the key events it handed a screen reader that did not
            # answer in time ("QSpiApplication::keyEventError"); the sanitizer build would
            # report Qt's leak as this session's failure. Our own code's leaks are the other
            # tests' to find.
            env["ASAN_OPTIONS"] += ":detect_leaks=0"
        with open(os.path.join(self.workdir, "quiz-output.txt"), "w") as output:
            self.quiz = subprocess.Popen([self.program], cwd=folder, env=env, stdin=subprocess.DEVNULL,
                                         stdout=output, stderr=subprocess.STDOUT)
        self.window = subprocess.run([self.xwin, "wait", "talvira", "30"], check=True,
                                     capture_output=True, text=True).stdout.strip()
        # The focus is in the route row when the window opens; then it says what to press.
        self.speech.expect("Маршрут")
        self.speech.expect("нажмите F6")

    def flat_review(self, item=lambda text: True):
        """Starts a fresh flat review of the window, whatever the state Orca was left in, and
        returns the item it starts on: the next line said that item accepts."""
        keys("KP_Subtract")
        said = self.speech.expect(lambda t: t in ("Entering flat review.", "Leaving flat review."))[0]
        if said == "Leaving flat review.":
            keys("KP_Subtract")
            self.speech.expect("Entering flat review.")
        return self.speech.expect(item)[0]

    def check_row(self, cells, current, when, reviews=3):
        """Fresh flat reviews, one after another, with the focus in the route row: each starts on
        the current cell (counted from 1) and reads the row's line as the row shows it, every
        cell once and in order, an empty one by its name. A review that met the cell and the
        editor lying on it would read that cell twice; one that took either for hidden after
        it was on show again would leave it out."""
        def reading(n):
            return cells[n - 1] or f"Пункт {n}"
        wanted = " ".join(reading(n) for n in range(1, len(cells) + 1))
        # What the quiz says meanwhile ("Маршрут очищен.", "Text unselected.") may come
        # between the review's lines: the items are picked out by their form.
        for review in range(1, reviews + 1):
            start = self.flat_review(lambda t: CELL_ITEM.fullmatch(t) is not None)
            if start != reading(current):
                raise Failure(f"review {review} {when} starts on {start!r}, not on cell {current} ({reading(current)!r})")
            keys("KP_Up")  # the current line
            line, _ = self.speech.expect(lambda t: ROW_ITEM.search(t) is not None)
            if line != wanted:
                raise Failure(f"review {review} {when} reads the row as {line!r}, not {wanted!r}")
        print(f"{reviews} reviews {when} read the row as {wanted!r}", flush=True)

    def press(self, button):
        """Presses the button the session's way: Orca's click, the mouse or Space. Returns True
        when the button has taken the focus."""
        return {"orca": self.review_click, "mouse": self.click, "space": self.space}[self.path](button)

    def review_click(self, button):
        """Finds the button in Orca's flat review, line by line and item by item, and has Orca
        click it. Orca first synthesises a mouse click, which gives the button the focus; where
        that fails, as on this virtual screen, it uses the button's press action, and the focus
        stays where it was. Returns True when the button has taken the focus."""
        self.flat_review()
        keys("Insert+KP_Home")
        line = self.speech.next_line()
        for _ in range(30):
            if re.search(rf"(^| ){re.escape(button)}( |$)", line):
                break
            keys("KP_Page_Up")
            line = self.speech.next_line()
        else:
            raise Failure(f"flat review found no line with {button!r}")
        keys("KP_Begin")  # a new line is reviewed from its first item
        item = self.speech.next_line()
        for _ in range(40):
            if item == button:
                break
            keys("KP_Right")
            item = self.speech.next_line()
        else:
            raise Failure(f"flat review found no item {button!r} on the line {line!r}")
        since = self.speech.mark()
        keys("KP_Divide")
        pressed = f"EVENT SYNTHESIZER: press on [push button | {button}] result: True"
        return self.speech.wait_raw([pressed, f"SPEECH OUTPUT: '{button} push button.'"], since) != pressed

    def button_place(self, button, role="push button"):
        """The centre of the button (or another object of the role) on the screen, as the
        accessibility bus reports it."""
        import pyatspi
        from gi.repository import GLib
        deadline = time.monotonic() + STEP_SECONDS
        while time.monotonic() < deadline:
            try:
                for app in pyatspi.Registry.getDesktop(0):
                    if app is None or app.name != "talvira":
                        continue
                    found = pyatspi.findDescendant(
                        app, lambda node: node is not None and node.getRoleName() == role
                        and node.name == button and node.getState().contains(pyatspi.STATE_SHOWING))
                    if found is not None:
                        box = found.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                        return found, box.x + box.width // 2, box.y + box.height // 2
            except (GLib.GError, ValueError):
                pass  # an object vanished during the search (a dialog closing): look again
            time.sleep(0.2)
        raise Failure(f"no {role} {button!r} on show")

    def click(self, button, role="push button"):
        """A mouse click at the button's place, as a pupil with some sight gives it."""
        _, x, y = self.button_place(button, role)
        subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], check=True)
        return True

    def click_cell(self, number):
        """A mouse click on route cell number (counted from 1)."""
        self.click(f"Пункт {number}", role="text")

    def move_to(self, number, key):
        """Moves to route cell number: by key, or by a click on it when the session plays by mouse."""
        if self.path == "mouse":
            self.click_cell(number)
        else:
            keys(key)

    def space(self, button):
        """The button takes the focus, as Tab from another button gives it, and Space presses it."""
        found, _, _ = self.button_place(button)
        found.queryComponent().grabFocus()
        self.speech.expect(f"{button} push button.")
        keys("space")
        return True

    def finish(self):
        if self.quiz and self.quiz.poll() is None:
            subprocess.run([self.xwin, "close", self.window], check=False)
            try:
                self.quiz.wait(30)
            except subprocess.TimeoutExpired:
                self.quiz.kill()
                self.quiz.wait()
        if self.orca and self.orca.poll() is None:
            self.orca.send_signal(signal.SIGTERM)
            try:
                self.orca.wait(30)
            except subprocess.TimeoutExpired:
                self.orca.kill()
                self.orca.wait()


def play(session):
    speech = session.speech
    task = smallquiz.TASKS[0]
    first, second, third = (str(n) for n in task["route"])
    by_mouse = session.path == "mouse"

    cells = [""] * 16  # the route row as it shows

    # Task: the task text, as it shows, and where the typing goes. A review reads each cell
    # once, here and after every way into the row and out of a cell.
    session.press("Задача")
    spoken, _ = speech.expect(task["shown"])
    assert spoken.endswith("Пункт 1."), spoken
    session.check_row(cells, 1, "after Task")

    # Enter and Tab move on, or a click on the next cell; the reader says the cell it has come to.
    type_digits(speech, first)
    cells[0] = first
    session.check_row(cells, 1, "after typing into cell 1")
    session.move_to(2, "Return")
    speech.expect("Пункт 2 text.")
    session.check_row(cells, 2, "after moving on to cell 2")
    type_digits(speech, second)
    cells[1] = second
    session.move_to(3, "Tab")
    speech.expect("Пункт 3 text.")

    # Check with the last point missing: the try-again message, then where the focus is.
    session.press("Проверка")
    speech.expect("Попробуйте ещё раз ! Пункт 3.")
    session.check_row(cells, 3, "after a failed check")

    # Each cell reads its text: back to cell 2 and on to cell 3 again.
    type_digits(speech, third)
    cells[2] = third
    session.move_to(2, "shift+Tab")
    speech.expect("Пункт 2 text.")
    assert speech.next_line() == f"{second} selected.", "cell 2 did not read its text"
    session.move_to(3, "Tab")
    speech.expect("Пункт 3 text.")
    assert speech.next_line() == f"{third} selected.", "cell 3 did not read its text"
    session.check_row(cells, 3, "after moving back and on")

    session.press("Проверка")
    speech.expect("Отлично ! рядовой навигационной службы")

    # Hint: caption, the hint lines in order as they show, then the button.
    session.press("Подсказка")
    speech.expect("alert Information.")
    lines = speech.next_line()
    at = -1
    for hint in filter(None, task["hints_shown"]):
        found = lines.find(hint, at + 1)
        assert found > at, f"hint line {hint!r} missing or out of order in {lines!r}"
        at = found
    speech.expect("OK push button.")
    keys("Return")
    # The focus goes back where it was: on the button when it took the focus, else in the row.
    speech.expect(lambda t: t in ("Подсказка push button.", "Пункт 3 text."))

    # Clear empties the row; back in it, a cell reads empty. Shift+Tab goes from the button back
    # into the row, at cell 3, or, when the focus stayed in the row, on to cell 2. By mouse the
    # pupil clicks cell 3, where she was, and then cell 1, where a new route starts.
    session.press("Очистка")
    if by_mouse:
        session.click_cell(3)
    else:
        keys("shift+Tab")
    cell, _ = speech.expect(lambda t: re.fullmatch(r"Пункт [23] text\.", t))
    number = cell.split()[1]
    assert speech.next_line() == f"Номер {number}-го пункта маршрута.", f"cell {number} still reads a text after Clear"
    cells = [""] * 16
    session.check_row(cells, int(number), "after Clear, back in the row" + (" by a click on the current cell" if by_mouse else ""))
    if by_mouse:
        session.click_cell(1)
        speech.expect("Пункт 1 text.")
        assert speech.next_line() == "Номер 1-го пункта маршрута.", "cell 1 still reads a text after Clear"
        number = "1"
        session.check_row(cells, 1, "after a click on another cell")

    # A number too large for a cell: the error box says its message.
    type_digits(speech, "99999999999")
    session.press("Проверка")
    speech.expect("alert ")
    speech.expect("'99999999999' is not a valid integer value.")
    speech.expect("OK push button.")
    keys("Return")
    speech.expect(lambda t: t in ("Проверка push button.", f"Пункт {number} text."))


# How the pupil reads each task of the bundled quiz: where it starts (the landmark's first
# letters, typed into the landmark list) and its legs: the street as the text names it after
# "по", the direction when the text gives one, and the street or place where the leg ends.
# These are the task texts' own words; where the route goes the session finds by ear.
READINGS = [
    ("От школы пройдите по Полевой улице на восток до улицы Гоголя.",
     "шк", [("Полевой", "восток", "улицы Гоголя")]),
    ("От вокзала идите по улице Гоголя на юг до проспекта Мира.",
     "вок", [("улице Гоголя", "юг", "проспекта Мира")]),
    ("От рынка пройдите по проспекту Победы на юг до Набережной.",
     "ры", [("проспекту Победы", "юг", "Набережной")]),
    ("От почты по проспекту Мира на запад до Берёзовой улицы, по ней до Садовой.",
     "поч", [("проспекту Мира", "запад", "Берёзовой"), ("Берёзовой", None, "Садовой")]),
]
ARROWS = {"север": "Up", "восток": "Right", "юг": "Down", "запад": "Left"}
EXIT = re.compile(r"на (север|восток|юг|запад) по (.+?) — (\d+)")
STEP = re.compile(r"^по (.+?) на (север|восток|юг|запад): (\d+)")


def hear_point(speech):
    """The point the map's focus came to: its number and what was said of it."""
    said, _ = speech.expect(lambda t: STEP.match(t) or re.match(r"^\d+, ", t))
    step = STEP.match(said)
    return int(step.group(3) if step else said.split(",")[0]), said


def exits_here(speech):
    keys("space")
    said, _ = speech.expect(lambda t: EXIT.search(t) is not None)
    return [(d, street, int(n)) for d, street, n in EXIT.findall(said)]


def step(speech, arrow):
    """One arrow key on the map: the point reached, or None where no street goes that way."""
    keys(arrow)
    said, _ = speech.expect(lambda t: STEP.match(t) or t.endswith("улицы нет"))
    match = STEP.match(said)
    return (int(match.group(3)), said) if match else (None, said)


def put(speech, number, cell):
    keys("Return")
    speech.expect(f"Пункт {cell}: {number}")
    return cell + 1


def jump(speech, number):
    for digit in str(number):
        keys(digit)
    keys("Return")
    speech.expect(lambda t: t.startswith(f"{number}, "))


def leg_goes(speech, arrow, street, until):
    """Walks from here by arrow along the street without putting anything into the route:
    whether the leg's end comes before the street ends."""
    while True:
        reached, said = step(speech, arrow)
        if reached is None or not said.startswith(f"по {street} "):
            return False
        if until in said:
            return True
        if "конец" in said:
            return False


def walk_leg(speech, at, came_from, leg, cell):
    street, direction, until = leg
    choices = [(d, n) for d, s, n in exits_here(speech) if s == street and n != came_from]
    if direction:
        choices = [(d, n) for d, n in choices if d == direction]
    elif len(choices) > 1:
        # The text does not say which way: try each way by ear, then come back.
        for d, _ in choices:
            found = leg_goes(speech, ARROWS[d], street, until)
            jump(speech, at)
            if found:
                choices = [(d, None)]
                break
    if not choices:
        raise Failure(f"no way {direction or ''} along {street} from {at}")
    arrow = ARROWS[choices[0][0]]
    while True:
        reached, said = step(speech, arrow)
        if reached is None or not said.startswith(f"по {street} "):
            raise Failure(f"{street} does not go on {arrow} from {at}: {said!r}")
        came_from, at = at, reached
        cell = put(speech, at, cell)
        if until in said:
            return at, came_from, cell


BUTTONS = ("Очистка", "Задача", "Подсказка", "Проверка")


def focus_button(speech, name):
    """F6 until a button has the focus (the first one on show), then Tab to the button, by what
    Orca names as each control takes it."""
    for _ in range(3):
        keys("F6")
        said, _ = speech.expect(lambda t: t.startswith(BUTTONS + ("Пункт ", "Карта города")))
        if said.startswith(BUTTONS):
            break
    for _ in range(4):
        if said.startswith(name):
            return
        keys("Tab")
        said, _ = speech.expect(lambda t: t.startswith(BUTTONS + ("Пункт ",)))
    raise Failure(f"Tab did not reach {name!r}")


def play_by_ear(session, tasks):
    """Solves the bundled quiz's first tasks with keys alone, hearing only what Orca says."""
    speech = session.speech
    for number, (text, letters, legs) in enumerate(READINGS[:tasks], 1):
        if number == 1:
            keys("F6")
            speech.expect(lambda t: t.startswith("Задача"))
        else:
            focus_button(speech, "Очистка")
            keys("space")
            speech.expect("Маршрут очищен")
            focus_button(speech, "Задача")
        keys("space")
        heard, _ = speech.expect(lambda t: t.startswith("От "))
        if not heard.startswith(text):
            raise Failure(f"task {number} reads {heard!r}, not {text!r}")
        if not heard.endswith("Пункт 1."):
            keys("Home")  # route cell 1, where the route begins
            speech.expect("Пункт 1")
        keys("shift+F6")  # the map
        hear_point(speech)
        keys("F7")
        speech.expect(lambda t: t.startswith("Ориентиры") or ", " in t)
        subprocess.run(["xdotool", "type", "--delay", "150", letters], check=True)
        speech.expect(lambda t: t.startswith(letters[:2]))
        keys("Return")
        at, _ = hear_point(speech)
        cell = put(speech, at, 1)
        came_from = None
        for leg in legs:
            at, came_from, cell = walk_leg(speech, at, came_from, leg, cell)
        keys("F9")
        walk, _ = speech.expect(lambda t: re.match(r"^\d+, по ", t) is not None)
        print(f"task {number}: the route read back: {walk}", flush=True)
        focus_button(speech, "Проверка")
        keys("space")
        speech.expect("Отлично !")
        print(f"task {number} solved by ear", flush=True)


def play_error_after_hint(session, rounds):
    """The path on which the error box's message was lost: the hint dialog opened and closed,
    a mouse click on route cell 1 that holds 12, eleven 9s typed quickly over the selected 12,
    and a mouse click on Проверка. Returns how often Orca said the message."""
    speech = session.speech
    task = smallquiz.TASKS[0]
    number = "99999999999"
    session.press("Задача")
    speech.expect(task["shown"])
    spoken = 0
    subprocess.run(["xdotool", "type", "--delay", "30", "12"], check=True)
    speech.expect("2 ", echo=True)
    for round in range(rounds):
        session.press("Подсказка")
        until_ok(speech)
        keys("Return")
        speech.expect("Подсказка push button.")
        # Cell 1 is current; coming back to it from cell 2 selects its 12.
        session.click_cell(2)
        speech.expect("Пункт 2")
        session.click_cell(1)
        speech.expect("Пункт 1")
        subprocess.run(["xdotool", "type", "--delay", "30", number], check=True)
        session.press("Проверка")
        said = until_ok(speech)
        keys("Return")
        heard = f"'{number}' is not a valid integer value." in said
        spoken += heard
        print(f"round {round + 1}: message {'spoken' if heard else 'lost'}: {said[-4:]}", flush=True)
        speech.expect("Проверка push button.")
        session.press("Очистка")
        session.click_cell(1)
        speech.expect("Пункт 1")
        subprocess.run(["xdotool", "type", "--delay", "30", "12"], check=True)
        speech.expect("2 ", echo=True)
    return spoken


def until_ok(speech):
    """Everything Orca says up to the dialog's OK button, which it reads last."""
    _, said = speech.expect("OK push button.")
    return said


def hint_spoken(session, task):
    """Hint, and whether Orca said the dialog's caption and its lines, in order."""
    session.press("Подсказка")
    said = until_ok(session.speech)
    keys("Return")
    session.speech.expect(lambda t: t in ("Подсказка push button.", "Пункт 1 text.") or t.startswith("Пункт 1"))
    if "alert Information." not in said:
        return False
    lines = " ".join(said[said.index("alert Information.") + 1:])
    at = -1
    for hint in filter(None, task["hints_shown"]):
        at = lines.find(hint, at + 1)
        if at < 0:
            return False
    return True


def error_spoken(session, number):
    """Check on a number too large for a cell, and whether Orca said the error box's message."""
    session.press("Проверка")
    said = until_ok(session.speech)
    keys("Return")
    session.speech.expect(lambda t: t == "Проверка push button." or t.startswith("Пункт 1"))
    return any(t.startswith("alert ") for t in said) and f"'{number}' is not a valid integer value." in said


def play_dialogs(session, rounds):
    """The two dialogs, again and again: the hint dialog and the error box for a number too
    large for a cell. Returns how often each was spoken whole."""
    task = smallquiz.TASKS[0]
    number = "99999999999"
    session.press("Задача")
    session.speech.expect(task["shown"])
    type_digits(session.speech, number)
    hints = errors = 0
    for round in range(rounds):
        hints += hint_spoken(session, task)
        errors += error_spoken(session, number)
        print(f"round {round + 1}: hint {hints}, error box {errors}", flush=True)
    return hints, errors


def main():
    args = sys.argv[1:]
    path, rounds, by_ear, quiz, error_rounds = "orca", 0, 0, None, 0
    while args and args[0].startswith("--"):
        option, value = args[0], args[1]
        args = args[2:]
        if option == "--press":
            path = value
        elif option == "--dialogs":
            rounds = int(value)
        elif option == "--error-after-hint":
            error_rounds = int(value)
        elif option == "--by-ear":
            by_ear = int(value)
        elif option == "--quiz":
            quiz = value
        else:
            print(f"unknown option {option}")
            return 2
    program, workdir, xwin = args[:3]
    for tool in ("orca", "xdotool"):
        if not shutil.which(tool):
            print(f"SKIP: {tool} is missing")
            return 77
    os.makedirs(workdir, exist_ok=True)
    session = Session(program, workdir, xwin, path, quiz, "ru" if by_ear else None)
    status = 0
    try:
        session.start_orca()
        session.start_quiz()
        if by_ear:
            play_by_ear(session, by_ear)
        elif error_rounds:
            spoken = play_error_after_hint(session, error_rounds)
            print(f"error box message after the hint dialog spoken {spoken} of {error_rounds}")
            if spoken < error_rounds:
                raise Failure("the error box's message was lost")
        elif rounds:
            hints, errors = play_dialogs(session, rounds)
            print(f"pressed by {path}: hint dialog spoken whole {hints} of {rounds}, "
                  f"error box message {errors} of {rounds}")
            if hints < rounds or errors < rounds:
                raise Failure("a dialog was not spoken whole")
        else:
            play(session)
    except (Failure, AssertionError, subprocess.CalledProcessError) as error:
        print(f"FAIL: {error}")
        if session.orca and session.orca.poll() is not None:
            print(f"FAIL: Orca ended during the session (status {session.orca.returncode})")
        status = 1
    finally:
        session.finish()
    if session.speech:
        print("Orca said:")
        for text, echo in session.speech.spoken:
            print(("  key  " if echo else "  ") + text)
    print(f"Orca's debug stream: {os.path.join(workdir, 'orca-debug.txt')}")
    if status == 0 and session.quiz and session.quiz.returncode != 0:
        print(f"FAIL: the quiz ended with exit status {session.quiz.returncode}")
        status = 1
    return status


sys.exit(main())
