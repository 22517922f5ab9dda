#!/usr/bin/env python3
"""Writes the hand-made seed inputs of the fuzz targets into corpus/<target>/."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

SEEDS = {
    "integertext": {
        "zero": b"0", "plus": b"+7", "minus": b"-3", "leading-zeros": b"000000000002147483647",
        "max": b"2147483647", "above-max": b"2147483648", "min": b"-2147483648",
        "below-min": b"-2147483649", "wrap": b"4294967296", "blanks": b"  12",
        "trailing-blank": b"12 ", "tab": b"\t12", "dollar": b"$1F", "x": b"x1f", "X": b"X1F",
        "0x": b"0x10", "0X": b"0X7fffffff", "hex-negative": b"$FFFFFFFF",
        "hex-nine": b"$100000000", "hex-zeros": b"$0000000FF", "sign-hex": b"-$10",
        "lone-dollar": b"$", "lone-sign": b"-", "point": b"1.5", "letter": b"12a",
        "only-blanks": b"   ",
    },
    # The first byte places the chunk boundaries (and whether hint lines are cut).
    "linereader": {
        "crlf": b"\x00one\r\ntwo\r\nthree\r\n", "no-last-end": b"\x05one\r\ntwo\r\nthree",
        "empty-last": b"\x02a\r\nb\r\n\r\n", "lf-only": b"\x03a\nb\nc\n", "lone-cr": b"\x07a\rb\r",
        "cr-cr-lf": b"\x01a\r\r\nb\n\r", "eof-mid": b"\x04ab\x1acd\r\n",
        "long-hint": b"\x01" + b"h" * 75 + b"\r\n" + b" x " * 30 + b"\r\n",
        "nul": b"\x09a\x00b\r\n\x00\r\n",
    },
    "answerreader": {
        "rows": b"\x00" + b"".join((" ".join(str(k * 16 + j) for j in range(16)) + "\r\n").encode() for k in range(10)),
        "one-line": b"\x11" + " ".join(str(i) for i in range(160)).encode(),
        "short": b"\x03" + b"1 2 3\r\n4\t5\n6\x007",
        "forms": b"\x05+7 007 -3 $1F 0x10 -2147483648 X1F x1f 0X1F",
        "invalid": b"\x06 1 2 2147483648 4", "word-after": b"\x01" + b"1 " * 160 + b"word",
        "token-33": b"\x02" + b"0" * 32 + b"1 5", "eof": b"\x04 1 2\x1a 3 4",
        "crlf-columns": b"\x08\r\n 1\n\r 2 \r\r3",
    },
    # Split at "\n=====\n": questions, hints, answers.
    "loader": {
        "all-three": b"Task one\r\nTask two\r\n\n=====\nh1\r\nh2\r\nh3\r\nh4\r\n\n=====\n"
                     + b"12 14 0\r\n3 4\r\n",
        "questions-only": b"q1\r\nq2",
        "no-answers": b"q\r\n\n=====\nhint\r\n",
        "empty-files": b"\n=====\n\n=====\n",
        "bad-token": b"q\n=====\nh\n=====\n1 2 1.5 4",
        "eleven-questions": b"".join(b"q%d\r\n" % i for i in range(11)) + b"\n=====\n"
                            + b"".join(b"h%d\r\n" % i for i in range(42)) + b"\n=====\n" + b"7 " * 170,
        "ctrl-z": b"a\x1ab\n=====\nh\x1a\n=====\n1\x1a 2",
    },
    # Cells split at byte 0xFF, each decoded as UTF-8.
    "routereading": {
        "route": b"3\xff\xff007\xff0",
        "full": b"\xff".join(b"%d" % (i * 7) for i in range(16)),
        "pasted": b"  12\xff-5\xff+5\xff$1F\xffx1F\xffX1F\xff0x1f\xff0X1F\xff$FFFFFFFF",
        "fail-middle": b"1\xff2\xff2147483648\xff4",
        "trailing-blank": b"12 \xff1", "tab": b"\t1", "newline": b"1\n",
        "cyrillic": "1\u0437".encode(), "arabic-digit": "\u0663".encode(),
        "fullwidth-digit": "\uff11".encode(), "many-digits": b"0" * 1000 + b"5",
    },
}

for target, seeds in SEEDS.items():
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
