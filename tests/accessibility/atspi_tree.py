#!/usr/bin/python3
"""Lists the accessible tree of the running quiz over AT-SPI and checks that a screen reader
finds every control by a Russian name.  Usage: atspi_tree.py APP-NAME"""
import sys
import time

import pyatspi


def find_app(name, seconds=15):
    deadline = time.time() + seconds
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name == name and app.childCount > 0:
                return app
        time.sleep(0.2)
    return None


def walk(node, depth, out):
    out.append((depth, node.getRoleName(), node.name, node.description))
    for child in node:
        if child is not None:
            walk(child, depth + 1, out)


def main():
    app = find_app(sys.argv[1])
    if app is None:
        print("FAIL: the program did not appear on the accessibility bus")
        return 1
    tree = []
    walk(app, 0, tree)
    for depth, role, name, description in tree:
        print("  " * depth + f"{role}: {name!r} ({description!r})")

    names = {name for _, _, name, _ in tree}
    expected = ["Задача", "Очистка", "Подсказка", "Проверка", "Маршрут", "Карта города",
                "Введите  последовательно  номера  маршрута,  начиная  с  первого  пункта:",
                "навигационной службы"] + [f"Пункт {n}" for n in range(1, 17)]
    missing = [n for n in expected if n not in names]
    unnamed = [(role, description) for _, role, name, description in tree[1:]
               if not name and role not in ("filler", "scroll bar", "panel", "unknown")]
    undescribed = [name for _, role, name, description in tree
                   if name in expected and not description]
    ok = not missing and not undescribed
    print(f"missing names: {missing}")
    print(f"named but not described: {undescribed}")
    print(f"controls without a name (roles): {unnamed}")
    print("1 passed, 0 failed" if ok else "0 passed, 1 failed")
    return 0 if ok else 1


sys.exit(main())
