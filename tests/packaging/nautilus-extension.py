#!/usr/bin/python3
"""The Nautilus extension as installed, loaded with the real Nautilus 4.0 bindings: which folders
get "Открыть в Тальвире" and "Открыть в редакторе викторин Тальвиры" (a quiz folder and mapo
itself, on the folder and on the background of the open folder; nothing else), their labels by
language, the command line each would run, and then, with stand-ins for the installed quiz and
editor, what really starts and in which folder. The folder's name holds blanks, quotes, a dollar
sign, a backquote and a leading dash, which a shell between the menu and the program would mangle.

Usage: nautilus-extension.py BUILD_DIR   (installs BUILD_DIR into a temporary prefix)
Exit status 77 when python3-nautilus (the Nautilus 4.0 bindings) is missing."""
import contextlib
import io
import os
import shutil
import subprocess
import sys
import tempfile
import time
import types

try:
    import gi

    gi.require_version("Nautilus", "4.0")
    from gi.repository import Gio, GObject, Nautilus
except (ImportError, ValueError) as missing:
    print(f"SKIP: the Nautilus 4.0 bindings are missing ({missing}); python3-nautilus installs them")
    sys.exit(77)

QUIZ = ("Открыть в Тальвире", "Открыть в редакторе викторин Тальвиры")
QUIZ_EN = ("Open in Talvira", "Open in the Talvira quiz editor")
SECONDS = 20


class Info(GObject.Object, Nautilus.FileInfo):
    """What Nautilus hands an extension for one file: its location and whether it is a folder."""

    def __init__(self, location, directory=None):
        super().__init__()
        self.location = location
        self.directory = directory

    def do_get_uri(self):
        return self.location.get_uri()

    def do_get_uri_scheme(self):
        return self.location.get_uri_scheme()

    def do_get_location(self):
        return self.location.dup()

    def do_get_name(self):
        return self.location.get_basename()

    def do_is_directory(self):
        if self.directory is not None:
            return self.directory
        return os.path.isdir(self.location.get_path())


def local(path):
    return Info(Gio.File.new_for_path(path))


def load(path):
    # As nautilus-python does: the file run as a module of its own.
    module = types.ModuleType("talvira_folder_actions")
    module.__file__ = path
    with open(path, encoding="utf-8") as source:
        exec(compile(source.read(), path, "exec"), vars(module))
    providers = [value for value in vars(module).values()
                 if isinstance(value, type) and issubclass(value, Nautilus.MenuProvider)]
    assert len(providers) == 1, f"the extension defines {len(providers)} menu providers"
    return module, providers[0]()


def labels(items):
    return tuple(item.props.label for item in items)


def wait_for_record(record):
    deadline = time.monotonic() + SECONDS
    while not os.path.exists(record):
        if time.monotonic() > deadline:
            raise AssertionError(f"the stand-in program did not start within {SECONDS} s")
        time.sleep(0.05)
    with open(record, encoding="utf-8") as f:
        lines = f.read().split("\n")[:-1]
    os.remove(record)
    return lines[0], lines[1:]


def main():
    build_dir = sys.argv[1]
    work = tempfile.mkdtemp()
    failures = []
    try:
        prefix = os.path.join(work, "pre fix")
        install = subprocess.run(["cmake", "--install", build_dir, "--prefix", prefix], capture_output=True, text=True)
        assert install.returncode == 0, f"cmake --install failed:\n{install.stdout}{install.stderr}"
        extension = os.path.join(prefix, "share", "nautilus-python", "extensions", "talvira_folder_actions.py")
        launcher = os.path.join(prefix, "libexec", "talvira", "talvira-open-folder")
        editor = os.path.join(prefix, "bin", "talvira-editor")
        module, provider = load(extension)

        def folder(*parts, mapo="mapo"):
            path = os.path.join(work, *parts)
            os.makedirs(os.path.join(path, mapo) if mapo else path)
            return path

        quiz = folder("-викторина 'с' \"кавычками\" $HOME `id` %f")
        capital = folder("Capital", mapo="MAPO")
        plain = folder("plain", mapo=None)
        with open(os.path.join(plain, "mapo"), "w"):
            pass  # a file named mapo makes no quiz folder
        second = folder("second")
        offered = {
            "quiz folder": ([local(quiz)], quiz),
            "its mapo folder": ([local(os.path.join(quiz, "mapo"))], os.path.join(quiz, "mapo")),
            "mapo in capitals": ([local(capital)], capital),
            "a folder holding a file named mapo": ([local(plain)], None),
            "a plain file": ([local(os.path.join(plain, "mapo"))], None),
            "two quiz folders": ([local(quiz), local(second)], None),
            "a folder on another machine": ([Info(Gio.File.new_for_uri("sftp://host/quiz/mapo"), directory=True)], None),
        }
        os.environ["LANGUAGE"] = "ru"
        started = []
        real_start, module.start = module.start, started.append
        for case, (files, path) in offered.items():
            items = provider.get_file_items(files)
            want = QUIZ if path else ()
            if labels(items) != want:
                failures.append(f"{case}: offered {labels(items)}, expected {want}")
                continue
            background = provider.get_background_items(files[0]) if len(files) == 1 else []
            if labels(background) != want:
                failures.append(f"{case}: on the open folder's background offered {labels(background)}, expected {want}")
            for item in items + background:
                item.activate()
            want_started = [[launcher, path], [editor, path]] * 2 if path else []
            if started != want_started:
                failures.append(f"{case}: the items would start {started}, expected {want_started}")
            started.clear()
            print(f"{case}: {'offered ' + ', '.join(want) + ' for ' + path if path else 'nothing offered'}")
        if len({item.props.name for item in provider.get_file_items([local(quiz)]) + provider.get_background_items(local(quiz))}) != 4:
            failures.append("the menu items' names are not all different")

        # The labels follow the language, as the other folder actions' Name[ru] does.
        for language, want in (("ru_RU.UTF-8", QUIZ), ("de:ru", QUIZ), ("de", QUIZ_EN), ("C", QUIZ_EN)):
            os.environ["LANGUAGE"] = language
            got = labels(provider.get_file_items([local(quiz)]))
            if got != want:
                failures.append(f"LANGUAGE={language}: labels {got}, expected {want}")
        os.environ["LANGUAGE"] = "ru"

        # For real: the installed quiz and editor replaced by stand-ins that write down where they
        # run and what they were given.
        record = os.path.join(work, "started")
        for program in ("talvira", "talvira-editor"):
            stand_in = os.path.join(prefix, "bin", program)
            with open(stand_in, "w") as f:
                f.write(f"#!/bin/sh\nprintf '%s\\n' \"$PWD\" \"$@\" > '{record}.part' && mv '{record}.part' '{record}'\n")
            os.chmod(stand_in, 0o755)
        module.start = real_start
        for given in (quiz, os.path.join(quiz, "mapo")):
            quiz_item, editor_item = provider.get_file_items([local(given)])
            quiz_item.activate()
            cwd, args = wait_for_record(record)
            if (cwd, args) != (quiz, []):
                failures.append(f"on {given!r} the quiz ran in {cwd!r} with {args}, expected {quiz!r} and no arguments")
            editor_item.activate()
            cwd, args = wait_for_record(record)
            if args != [given]:
                failures.append(f"on {given!r} the editor was given {args}, expected [{given!r}]")
            print(f"on {given!r}: the quiz ran in {quiz!r}, the editor was given the folder")
        # A program gone is told on standard error (Nautilus's journal); Nautilus goes on.
        os.remove(editor)
        told = io.StringIO()
        with contextlib.redirect_stderr(told):
            provider.get_file_items([local(quiz)])[1].activate()
        if editor not in told.getvalue():
            failures.append(f"a missing editor was told as {told.getvalue()!r}")

    except AssertionError as error:
        failures.append(str(error))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for failure in failures:
        print(f"FAIL: {failure}")
    return 1 if failures else 0


sys.exit(main())
