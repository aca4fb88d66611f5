#!/usr/bin/env python3
"""Checks that each term that the code names literally, where a text is shown (Localize("title_shop"),
label->SetTerm("room_busy"), a toast's term), is declared by a USES_ASSETS("term", ...) of the program, so that
the content check finds it missing in a language: an undeclared one shows as its raw key and no check sees it.

It also reads the terms that a call shows through a name given just before it (const char* title = won ?
"victory" : "defeat"; label->SetTerm(title)), the terms of the tables of refusals, and the terms that the run
composes from a literal part ("quest_" + name, fmt::format("map_world_{}", world)): one of those whose family no
declaration names, as "quest_*", fails too.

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
# A term argument that is a name alone, whose literals stand where it was given its value.
NAME_ARGUMENT = re.compile(r"\s*([A-Za-z_]\w*)\s*$")
# The tables that name a term for each refusal of the server's: {status, "term"}.
REFUSALS = re.compile(r"\bRefusalText\s+\w+\s*\[\s*\]\s*=\s*\{")
# A literal part of a composed term, with what stands for the composed part.
FORMAT = re.compile(r"fmt::format\(\s*$")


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


def closing(text, start):
    """The offset of the bracket that closes the one at start."""
    depth, i = 0, start
    while i < len(text):
        c = text[i]
        if c == '"':
            i += 1
            while i < len(text) and text[i] != '"':
                i += 2 if text[i] == "\\" else 1
        elif c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                return i
        i += 1
    return len(text)


def given_literals(text, name, before):
    """The literals of the last value given to name before the offset: "name = ...;" or "name{...}"."""
    found = None
    for m in re.finditer(r"\b" + re.escape(name) + r"\s*(=(?!=)|\{)", text[:before]):
        found = m
    if not found:
        return []
    end = closing(text, found.end() - 1) if found.group(1) == "{" else text.find(";", found.end())
    return [(m.group(0), m.start()) for m in LITERAL.finditer(text, found.end(), max(end, found.end()))]


def family(literal_text, at, text):
    """The pattern of a term that the run composes from this literal, or None for a whole term."""
    term = literal_text[1:-1]
    if FORMAT.search(text[:at]) and "{}" in term:
        return re.sub(r"\{\}", "*", term)
    if text[at + len(literal_text) :].lstrip().startswith("+"):
        return term + "*"
    if text[:at].rstrip().endswith("+"):
        return "*" + term
    return None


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


def argument_texts(text, start):
    """The arguments of the call whose "(" is at start, each as its whole text and its offset."""
    end = closing(text, start)
    depth, i, pieces, begin = 0, start + 1, [], start + 1
    while i < end:
        c = text[i]
        if c == '"':
            i += 1
            while i < end and text[i] != '"':
                i += 2 if text[i] == "\\" else 1
        elif c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == "," and depth == 0:
            pieces.append((text[begin:i], begin))
            begin = i + 1
        i += 1
    pieces.append((text[begin:end], begin))
    return pieces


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
    declared, named, composed = set(), [], []
    for path in sorted(sources(root)):
        with open(path, encoding="utf-8") as f:
            text = without_comments(f.read())
        for m in re.finditer(r'\bUSES_ASSETS\s*\(\s*"term"', text):
            for args in arguments(text, text.index("(", m.start())):
                # Literals side by side are one string, as the compiler joins them.
                declared.update(expand("".join(literal[1:-1] for literal, _ in args)))

        def line_of(at, text=text):
            return text.count("\n", 0, at) + 1

        for m in CALL.finditer(text):
            start = m.end() - 1
            place = TERM_ARGUMENT[m.group(1)]
            pieces = argument_texts(text, start)
            if place >= len(pieces):
                continue
            piece, piece_at = pieces[place]
            top = arguments(text, start)
            literals = top[place] if place < len(top) else []
            given = NAME_ARGUMENT.fullmatch(piece)
            formatted = re.match(r"\s*fmt::format\(\s*(" + LITERAL.pattern + ")", piece)
            if given:
                literals = given_literals(text, given.group(1), start)
            elif formatted:
                literals = [(formatted.group(1), piece_at + formatted.start(1))]
            for literal, at in literals:
                term = literal[1:-1]
                pattern = family(literal, at, text)
                if pattern is not None:
                    # A part of a term that only the run composes: some declared term must be of its family.
                    if re.fullmatch(r"[A-Za-z0-9_*]*", pattern) and pattern.strip("*"):
                        composed.append((path, line_of(at), pattern))
                elif TERM.match(term):
                    named.append((path, line_of(at), term))
        for m in REFUSALS.finditer(text):
            start = m.end() - 1
            for lm in LITERAL.finditer(text, start, closing(text, start)):
                if TERM.match(lm.group(1)):
                    named.append((path, line_of(lm.start()), lm.group(1)))
    undeclared = [(path, line, term) for path, line, term in named if term not in declared]
    patterns = {pattern: re.compile(re.escape(pattern).replace(r"\*", ".+")) for _, _, pattern in composed}
    undeclared += [
        (path, line, pattern)
        for path, line, pattern in composed
        if not any(patterns[pattern].fullmatch(term) for term in declared)
    ]
    undeclared.sort(key=lambda found: (found[0], found[1]))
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
