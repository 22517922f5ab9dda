"""A small quiz folder for the screen-reader sessions: two tasks, their hints and routes, written
as the program reads them (Windows-1251, CR LF). Each text stands beside the way it reads on
screen, where a single "&" is dropped and "&&" shows one."""
import os

TASKS = [
    {
        "text": "От &школы пройдите до моста",
        "shown": "От школы пройдите до моста",
        "route": [12, 5, 7],
        "hints": ["Школа && сад стоят рядом.", "", "Идите на восток.", "Мост - конец пути."],
        "hints_shown": ["Школа & сад стоят рядом.", "", "Идите на восток.", "Мост - конец пути."],
    },
    {
        "text": "От моста идите к вокзалу",
        "shown": "От моста идите к вокзалу",
        "route": [3],
        "hints": ["Вокзал на севере.", "Идите по мосту.", "Потом налево.", "Вокзал - конец пути."],
        "hints_shown": ["Вокзал на севере.", "Идите по мосту.", "Потом налево.", "Вокзал - конец пути."],
    },
]


def _write(path, lines):
    with open(path, "wb") as out:
        out.write("".join(line + "\r\n" for line in lines).encode("cp1251"))


def write(folder):
    """Writes mapo/ with the three data files into folder and returns folder."""
    mapo = os.path.join(folder, "mapo")
    os.makedirs(mapo, exist_ok=True)
    _write(os.path.join(mapo, "vopr.txt"), [task["text"] for task in TASKS])
    _write(os.path.join(mapo, "pods.txt"), [line for task in TASKS for line in task["hints"]])
    _write(os.path.join(mapo, "ob.txt"),
           [" ".join(str(n) for n in task["route"] + [0] * (16 - len(task["route"]))) for task in TASKS])
    return folder
