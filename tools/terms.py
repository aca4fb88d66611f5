#!/usr/bin/env python3
"""Checks that each term that the code names literally, where a text is shown (Localize("title_shop"),
label->SetTerm("room_busy"), a toast's term), is declared by a USES_ASSETS("term", ...) of the program, so that
the content check finds it missing in a language: an undeclared one shows as its raw key and no check sees it.

Prints each undeclared term as "file:line: term" and fails. Usage: tools/terms.py [SOURCES], by default src.
"""
import os
import re
import sys

# The calls that show a term, each with the place of its term among the arguments.
TERM_ARGUMENT = {
    "Localize": 0,
    "SetTerm": 0,
    "Has": 0,  # Localization::Has
    "Noun": 1,  # TermArgument::Noun(name, term, count)
    "SeasonDaysHoursText": 0,
    "ShowCalledOff": 0,
    "ClanToast": 0,
    "ShowEngineRefusal": 0,
    "Toast": 0,  # the events' Toast(term, ...); the clan shop's takes a text, never a literal
    # The screens' own helpers that show a term.
    "Captioned": 0,
    "EloChange": 0,
    "Explain": 0,
    "Introduce": 0,
    "Notice": 0,
    "OfferVideoOr": 0,
    "Refuse": 0,
    "ShowSceneToast": 0,
    "WithAmount": 0,
}
CALL = re.compile(r"\b(" + "|".join(TERM_ARGUMENT) + r")\s*\(")
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
TERM = re.compile(r"^[a-z][a-z0-9_]*$")


def without_comments(text):
    """The source with comments blanked and strings kept, its lines where they were."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == '"' or (c == "'" and not text[i - 1 : i].isalnum()):
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(text[i : j + 1])
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def arguments(text, start):
    """The arguments of the call whose "(" is at start, each as its top-level text and its offset."""
    depth, i, args, begin, top = 0, start, [], start + 1, []
    while i < len(text):
        c = text[i]
        if c == '"':
            j = i + 1
            while j < len(text) and text[j] != '"':
                j += 2 if text[j] == "\\" else 1
            if depth == 1:
                top.append((text[i : j + 1], i))
            i = j + 1
            continue
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                args.append(top)
                return args
        elif c == "," and depth == 1:
            args.append(top)
            top = []
        i += 1
    return args


def expand(pattern):
    """A pattern's names: "a{1..3}" and "a{x,y}" as the content check reads them."""
    m = re.search(r"\{([^{}]*)\}", pattern)
    if not m:
        return [pattern]
    head, tail = pattern[: m.start()], pattern[m.end() :]
    inner = m.group(1)
    r = re.fullmatch(r"(-?\d+)\.\.(-?\d+)", inner)
    choices = [str(k) for k in range(int(r.group(1)), int(r.group(2)) + 1)] if r else inner.split(",")
    return [name for choice in choices for name in expand(head + choice + tail)]


def sources(root):
    for folder, _, files in os.walk(root):
        for name in sorted(files):
            if name.endswith((".h", ".cpp")):
                yield os.path.join(folder, name)


def main():
    os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    root = sys.argv[1] if len(sys.argv) > 1 else "src"
    declared, named = set(), []
    for path in sorted(sources(root)):
        with open(path, encoding="utf-8") as f:
            text = without_comments(f.read())
        for m in re.finditer(r'\bUSES_ASSETS\s*\(\s*"term"', text):
            for args in arguments(text, text.index("(", m.start())):
                for literal, _ in args:
                    declared.update(expand(literal[1:-1]))
        for m in CALL.finditer(text):
            args = arguments(text, m.end() - 1)
            place = TERM_ARGUMENT[m.group(1)]
            if place >= len(args):
                continue
            for literal, at in args[place]:
                term = literal[1:-1]
                # A literal joined to more ("quest_" + name) is a part of a term that only the run composes.
                joined = text[at + len(literal) :].lstrip().startswith("+") or text[:at].rstrip().endswith("+")
                if TERM.match(term) and not joined:
                    named.append((path, text.count("\n", 0, at) + 1, term))
    undeclared = [(path, line, term) for path, line, term in named if term not in declared]
    for path, line, term in undeclared:
        print(f"{path}:{line}: {term}")
    if undeclared:
        print(
            f"These {len(undeclared)} terms are shown by name but declared by no USES_ASSETS(\"term\", ...), so "
            "that the content check would not find one missing in a language: declare each beside its use.",
            file=sys.stderr,
        )
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
