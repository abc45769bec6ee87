#!/usr/bin/env python3
"""Writes every table name of the program in lower case.

A hotel's server on Linux runs with lower_case_table_names=0 and compares
table names letter by letter; databases moved from Windows servers hold their
tables in lower case. The program therefore names every table in lower case:
the schema's CREATE TABLE, every statement, every `table.column` qualifier,
aliases spelled one way, and the table names it passes around as values.

    lowercase-tables.py            rewrite the tree in place
    lowercase-tables.py --check    rewrite nothing; list every place that is
                                   not lower case and exit with status 1

Options: --root DIR (the tree, default: the checkout holding this script),
--schema FILE (default: DIR/schema/schema.sql; schema/demo.sql's tables are
added when it exists), and paths (files or folders, relative to DIR; default
src tools tests schema). The edits only change letter case, never length.

Where a table name is recognised:
  * in SQL text: a subquery's name when it is a table's; the value compared
    with the catalogue's table_name; after FROM, JOIN,
    INTO, UPDATE, TABLE, TABLES, TRUNCATE, DESCRIBE, REFERENCES,
    "INDEX ... ON", a trigger's "BEFORE/AFTER ... ON", "TABLE x LIKE",
    "RENAME TABLE ... TO", with comma lists and aliases after FROM, UPDATE
    and LOCK TABLES; as the qualifier of a column (name.column).
    In C++ the SQL text is the string literals; literals joined only by
    blanks, `+`, `,`, parentheses, braces, `.Add(` and the string wrappers
    read as one text, so "... FROM " followed by "TenantD ..." is one
    statement. In .sql files, the text outside comments and quoted values.
    In .json files, the string values.
  * as a value: a C++ string literal that is exactly a table name and is
    - one of a brace list of at least two literals that are all table names
      (not a pair inside a list: that is a column and its value),
    - inside the initializer of a variable named like *tables or *counters,
    - an argument of a function that takes a table name (TABLE_FUNCTIONS),
    - compared with a variable named like *table*,
    - a branch of `cond ? "A" : "B"` where both branches are table names,
    - a qualifier alone ("TenantD." replaced by "Trans." in a statement).
  * aliases: an alias written in two spellings within one file is written in
    lower case in all of that file.
Column names are not case sensitive and are left as they are. A line that
carries the comment "// tablecase: caption" holds a text that only reads
like SQL (a menu item "Update Movement") and is left as it is; one that
follows the comment "// tablecase: as spelled", alone on the line before it,
names a table as a hotel's database or an earlier version spells it, on
purpose (a test's database as it came).
"""
import argparse
import os
import re
import sys

# Tables a hotel's database may hold that the schema lacks but the program
# names (the data repair tool's lists).
EXTRA_TABLES = ["motalabat", "requests", "dailyrate"]

# Functions whose string arguments that are table names are table names.
TABLE_FUNCTIONS = {
    "Batch", "EditableModel", "Fill_Distinct_Values",
    "Fill_Distinct_Nations", "Store_Doc_No", "WriteBeforeImage", "count",
    "lastSn", "snapshot", "repair", "open", "tableRows", "tableSnapshot",
    "countRows", "rowsOf", "Desk", "DateDesk",
}

# Files that hold other spellings on purpose: the check's own samples, and
# the start's check, which renames tables into capitals.
SKIP = {"tests/platform/table_case_test.cpp", "tests/core/server_check_test.cpp"}

SQL_WORDS = {
    "where", "order", "group", "left", "right", "inner", "outer", "cross",
    "natural", "straight_join", "join", "on", "using", "set", "limit",
    "having", "union", "for", "write", "read", "low_priority", "values",
    "value", "select", "like", "lock", "ignore", "force", "use", "partition",
    "window", "as", "and", "or", "not", "in", "is", "into", "from", "local",
    "procedure", "with", "except", "intersect", "offset", "by", "when", "then",
    "else", "end", "case", "if", "exists", "delete", "update", "insert",
    "replace", "default", "character", "charset", "collate", "engine",
    "returning", "share", "nowait", "skip", "wait", "asc", "desc",
}

IDENT = r"[A-Za-z0-9_$]+"


def schema_tables(path):
    names = []
    text = open(path, encoding="latin-1").read()
    for m in re.finditer(r"CREATE\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?`?(" + IDENT + r")`?", text,
                         re.I):
        names.append(m.group(1))
    return names


# ---------------------------------------------------------------- C++ texts

def cpp_literals(src):
    """(start, end) of the contents of every string literal, comments and
    character literals skipped."""
    out = []
    i, n = 0, len(src)
    while i < n:
        c = src[i]
        if c == "/" and src.startswith("//", i):
            j = src.find("\n", i)
            i = n if j < 0 else j
            continue
        if c == "/" and src.startswith("/*", i):
            j = src.find("*/", i + 2)
            i = n if j < 0 else j + 2
            continue
        if src.startswith('R"', i) and (i == 0 or not (src[i - 1].isalnum() or src[i - 1] == "_")
                                        or src[i - 1] in "uUL8"):
            m = re.match(r'R"([^(\s]*)\(', src[i:])
            if m:
                d = m.group(1)
                s = i + m.end()
                e = src.find(")" + d + '"', s)
                if e < 0:
                    break
                out.append((s, e))
                i = e + len(d) + 2
                continue
        if c == "'":
            # a digit separator (1'000) is no character literal
            if i > 0 and src[i - 1].isalnum() and i + 1 < n and src[i + 1].isalnum() and \
                    src[i - 1].isdigit():
                i += 1
                continue
            j = i + 1
            while j < n and src[j] != "'" and src[j] != "\n":
                j += 2 if src[j] == "\\" else 1
            i = j + 1
            continue
        if c == '"':
            j = i + 1
            while j < n and src[j] != '"':
                j += 2 if src[j] == "\\" else 1
            out.append((i + 1, j))
            i = j + 1
            continue
        i += 1
    return out


JOINER = re.compile(r"^[\s)+,({]*(?:\.\s*Add\s*\(\s*)?"
                    r"(?:(?:QStringLiteral|QLatin1String|QString|QByteArray|QStringView|u8|L|u|U)\s*\(?\s*)?$")


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    return re.sub(r"//[^\n]*", " ", text)


def literal_chains(src, lits):
    """Groups of literals that read as one text."""
    chains, cur = [], []
    for k, (s, e) in enumerate(lits):
        if cur:
            between = strip_comments(src[lits[k - 1][1] + 1:s - 1])
            # a raw string's prefix/suffix characters are part of `between`
            between = re.sub(r'R$', "", between)
            if not JOINER.match(between):
                chains.append(cur)
                cur = []
        cur.append((s, e))
    if cur:
        chains.append(cur)
    return chains


class Text:
    """A text made of pieces of a file, with the file offset of each
    character, so that a change of letter case lands in the file."""

    def __init__(self, src, spans, sep="\n"):
        parts, offs = [], []
        for s, e in spans:
            piece = src[s:e]
            # escaped blanks read as blanks (same length)
            piece = piece.replace("\\n", "  ").replace("\\t", "  ").replace("\\r", "  ")
            parts.append(piece)
            offs.extend(range(s, e))
            parts.append(sep)
            offs.append(-1)
        self.text = "".join(parts)
        self.offs = offs


# ---------------------------------------------------------------- SQL rules

KW = re.compile(
    r"(?<![A-Za-z0-9_$.])(?:"
    r"(?P<list>FROM|UPDATE|TABLES)"
    r"|(?P<one>JOIN|(?<!SELECT )STRAIGHT_JOIN|INTO|TRUNCATE(?:\s+TABLE)?|DESCRIBE|REFERENCES"
    r"|INDEX\s+(?:IF\s+NOT\s+EXISTS\s+)?`?" + IDENT + r"`?\s+ON"
    r"|(?:BEFORE|AFTER)\s+(?:INSERT|UPDATE|DELETE)\s+ON"
    r"|RENAME\s+TABLES?"
    r"|TABLE(?:\s+IF\s+(?:NOT\s+)?EXISTS)?"
    r"|TO)"
    r")(?![A-Za-z0-9_$])\s+",
    re.I)
# a subquery named like a table: "(select ...) TenantD" read as that table
DERIVED = re.compile(r"\)[ \t]*(?:AS[ \t]+)?`?(" + IDENT + r")`?(?=\s*(?:\Z|WHERE|ORDER|GROUP|JOIN|INNER|"
                     r"LEFT|RIGHT|CROSS|ON|UNION|LIMIT|HAVING|\)))", re.I)
# a table named as a value in the server's catalogue: table_name = 'TenantD'
NAMED = re.compile(r"(?<![A-Za-z0-9_$])table_name\s*=\s*'(" + IDENT + r")'", re.I)
RENAME = re.compile(r"(?<![A-Za-z0-9_$])RENAME\s+TABLES?\s+[^;]*", re.I)
NAME = re.compile(r"`?(" + IDENT + r")`?(?:\.`?(" + IDENT + r")`?)?")
ALIAS = re.compile(r"\s+(?:AS\s+)?(" + r"[A-Za-z_][A-Za-z0-9_]*" + r")(?![A-Za-z0-9_$.(])", re.I)
LOCKMODE = re.compile(r"\s+(?:READ(?:\s+LOCAL)?|(?:LOW_PRIORITY\s+)?WRITE)", re.I)
QUALIFIER = re.compile(r"(?<![A-Za-z0-9_$.`@:%\\/])`?(" + IDENT + r")`?\.(?=\n?[A-Za-z_`*])"
                       r"(?!(?i:jpe?g|png|bmp|gif|ico|txt|sql|csv|xlsx?|pdf|ini|json|exe|dll)\b)")


def sql_places(text, known):
    """Yields (kind, start, end) of table names and alias declarations/uses
    in an SQL text. kind: 'table', 'alias-decl', 'qualifier'."""
    renames = [(r.start(), r.end()) for r in RENAME.finditer(text)]
    for m in KW.finditer(text):
        pos = m.end()
        listing = m.group("list") is not None
        kw = (m.group("list") or "").lower()
        word = (m.group("one") or "").upper()
        if word == "TO" and not any(a <= m.start() < b for a, b in renames):
            continue  # TO names a table only in RENAME TABLE
        while True:
            n = NAME.match(text, pos)
            if not n:
                break
            if n.group(2):  # database.table
                start, end, name = n.start(2), n.end(2), n.group(2)
            else:
                start, end, name = n.start(1), n.end(1), n.group(1)
            if name.lower() in known:
                yield ("table", start, end)
            pos = n.end()
            if kw == "tables":
                a = ALIAS.match(text, pos)
                if a and a.group(1).lower() not in SQL_WORDS:
                    yield ("alias-decl", a.start(1), a.end(1))
                    pos = a.end()
                lm = LOCKMODE.match(text, pos)
                if lm:
                    pos = lm.end()
            elif listing or m.group("one", ).upper().startswith("JOIN"):
                a = ALIAS.match(text, pos)
                if a and a.group(1).lower() not in SQL_WORDS:
                    yield ("alias-decl", a.start(1), a.end(1))
                    pos = a.end()
            like = re.match(r"\s+LIKE\s+", text[pos:]) if word.startswith("TABLE") else None
            if like:  # CREATE TABLE x LIKE y
                pos += like.end()
                continue
            if not listing:
                break
            c = re.match(r"\s*,\s*", text[pos:])
            if not c:
                break
            pos += c.end()
    for m in NAMED.finditer(text):
        if m.group(1).lower() in known:
            yield ("table", m.start(1), m.end(1))
    for m in DERIVED.finditer(text):
        if m.group(1).lower() in known:
            yield ("table", m.start(1), m.end(1))
    for m in QUALIFIER.finditer(text):
        yield ("qualifier", m.start(1), m.end(1))


# ---------------------------------------------------------------- value rules

WRAPPERS = ("QStringLiteral", "QLatin1String", "QString", "QByteArray")
WRAPPED = r"(?:(?:QLatin1String|QStringLiteral|QString|QByteArray)\s*\(\s*)?"


def opener(src, pos):
    """Index of the innermost unclosed bracket before `pos`, string wrappers
    (QStringLiteral(...) and the like) seen through; None at a `;`."""
    depth = 0
    i = pos - 1
    while i >= 0:
        c = src[i]
        if c in ")]}":
            depth += 1
        elif c in "([{":
            if depth > 0:
                depth -= 1
            else:
                m = re.search(r"([A-Za-z_][A-Za-z0-9_]*)\s*$", src[:i])
                if c == "(" and m and m.group(1) in WRAPPERS:
                    i = m.start(1) - 1
                    continue
                return i
        elif c == ";" and depth == 0:
            return None
        i -= 1
    return None


def closer(src, start):
    depth = 0
    for j in range(start, len(src)):
        c = src[j]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                return j + 1
    return len(src)


def words_before(src, i):
    """The identifier right before index i and the one before it
    (`Batch rows(` gives ("rows", "Batch"), `Desk{` gives ("Desk", ...))."""
    m = re.search(r"(?:([A-Za-z_][A-Za-z0-9_:<>]*)\s+)?([A-Za-z_][A-Za-z0-9_]*)\s*(?:\[\s*\])?\s*(=)?\s*$",
                  src[max(0, i - 200):i])
    if not m:
        return None, None, False
    return m.group(2), m.group(1), m.group(3) is not None


def initialised_name(src, pos):
    """The variable whose brace initializer holds `pos` (`name = {...}`,
    `name[] = {...}`, `name{...}`, lists inside lists too), or None."""
    i = opener(src, pos)
    while i is not None and src[i] == "{":
        before = src[max(0, i - 200):i]
        if re.search(r"[{,]\s*$", before):
            i = opener(src, i)  # a list inside a list
            continue
        name, _, _ = words_before(src, i)
        return name
    return None


def value_places(src, lits, known):
    qualifiers = [(s, e - 1) for s, e in lits
                  if src[s:e].endswith(".") and src[s:e - 1].lower() in known]
    for s, e in qualifiers:
        yield (s, e)
    tables = [(s, e) for s, e in lits if src[s:e].lower() in known]
    for s, e in tables:
        hit = False
        op = opener(src, s)
        if op is not None and src[op] == "{":
            # a brace list of at least two literals, all table names
            end = closer(src, op)
            direct = [(a, b) for a, b in lits if op < a < end and opener(src, a) == op]
            outer = opener(src, op)
            pair = len(direct) == 2 and outer is not None and src[outer] == "{"
            # a pair inside a list is a column and its value ({{"Status", "1"}, ...})
            if len(direct) >= 2 and not pair and all(src[a:b].lower() in known for a, b in direct):
                hit = True
        if not hit:
            var = initialised_name(src, s)
            if var and re.search(r"(?i)(tables?|counters?)$", var):
                hit = True
        if not hit and op is not None and src[op] in "({":
            name, prev, _ = words_before(src, op)
            if name in TABLE_FUNCTIONS or (prev and prev.split("::")[-1] in TABLE_FUNCTIONS):
                hit = True
        before = src[max(0, s - 120):s - 1]
        if not hit:
            # compared with a variable named like *table*
            if re.search(r"(?i)[A-Za-z_0-9]*table[A-Za-z_0-9]*\s*(?:[!=]=|\.\s*compare\s*\()\s*" + WRAPPED + r"$",
                         before):
                hit = True
        if not hit:
            # added to a statement text: ... + "TenantD"
            if re.search(r"\+\s*" + WRAPPED + r"$", before):
                hit = True
        if not hit:
            # cond ? "A" : "B" with both branches table names
            after = src[e + 1:e + 120]
            m = re.match(r"\s*\)?\s*:\s*" + WRAPPED + r"\"(" + IDENT + r")\"", after)
            if m and m.group(1).lower() in known and re.search(r"\?\s*" + WRAPPED + r"$", before):
                hit = True
            m = re.search(r"\?\s*" + WRAPPED + r"\"(" + IDENT + r")\"\s*\)?\s*:\s*" + WRAPPED + r"$",
                          before)
            if m and m.group(1).lower() in known:
                hit = True
        if hit:
            yield (s, e)


# ---------------------------------------------------------------- one file

def sql_texts(path, src):
    """Texts (as Text objects) holding SQL, per kind of file."""
    if path.endswith((".cpp", ".h")):
        lits = cpp_literals(src)
        return [Text(src, chain) for chain in literal_chains(src, lits)], lits
    if path.endswith(".json"):
        spans = []
        for m in re.finditer(r'"((?:[^"\\]|\\.)*)"', src):
            spans.append((m.start(1), m.end(1)))
        return [Text(src, [sp]) for sp in spans], []
    if path.endswith(".sql"):
        spans, i, n, start = [], 0, len(src), 0
        while i < n:
            c = src[i]
            if src.startswith("--", i) or c == "#":
                spans.append((start, i))
                j = src.find("\n", i)
                i = n if j < 0 else j
                start = i
                continue
            if src.startswith("/*", i):
                spans.append((start, i))
                j = src.find("*/", i)
                i = n if j < 0 else j + 2
                start = i
                continue
            if c == "'":
                spans.append((start, i))
                j = i + 1
                while j < n and src[j] != "'":
                    j += 2 if src[j] == "\\" else 1
                if j + 1 < n and src[j + 1] == "'":
                    j += 1
                i = j + 1
                start = i
                continue
            i += 1
        spans.append((start, n))
        return [Text(src, [sp for sp in spans if sp[1] > sp[0]], sep=" ")], []
    return [], []


def places(path, src, known):
    """File offsets (start, end) of every table name and alias to write in
    lower case."""
    texts, lits = sql_texts(path, src)
    out = set()
    aliases = {}  # lower -> list of (start, end, spelling) in the file
    alias_uses = []
    for t in texts:
        decls = []
        for kind, s, e in sql_places(t.text, known):
            fs, fe = t.offs[s], t.offs[e - 1] + 1
            word = t.text[s:e]
            if kind == "table":
                out.add((fs, fe))
            elif kind == "alias-decl":
                aliases.setdefault(word.lower(), []).append((fs, fe, word))
                decls.append(word)
            elif kind == "qualifier":
                if word.lower() in known:
                    out.add((fs, fe))
                else:
                    alias_uses.append((fs, fe, word))
    for fs, fe, word in alias_uses:
        if word.lower() in aliases:
            aliases[word.lower()].append((fs, fe, word))
    for lower, spots in aliases.items():
        if len({w for _, _, w in spots}) > 1:
            for fs, fe, _ in spots:
                out.add((fs, fe))
    if path.endswith((".cpp", ".h")):
        for s, e in value_places(src, lits, known):
            out.add((s, e))
    captions = {src.count("\n", 0, m.start()) for m in re.finditer(r"//\s*tablecase: caption", src)}
    # "as spelled" alone on its line speaks for the line after it
    captions |= {src.count("\n", 0, m.start()) + 1
                 for m in re.finditer(r"(?m)^[ \t]*//\s*tablecase: as spelled", src)}
    return sorted(p for p in out if src[p[0]:p[1]] != src[p[0]:p[1]].lower()
                  and src.count("\n", 0, p[0]) not in captions)


def walk(root, paths):
    for p in paths:
        full = os.path.join(root, p)
        if os.path.isfile(full):
            yield full
            continue
        for dp, dn, fn in os.walk(full):
            dn.sort()
            for f in sorted(fn):
                if f.endswith((".cpp", ".h", ".json", ".sql")):
                    yield os.path.join(dp, f)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--root", default=os.path.dirname(os.path.dirname(here)))
    ap.add_argument("--schema")
    ap.add_argument("paths", nargs="*")
    a = ap.parse_args()
    root = os.path.abspath(a.root)
    schema = a.schema or os.path.join(root, "schema", "schema.sql")
    names = schema_tables(schema)
    demo = os.path.join(os.path.dirname(schema), "demo.sql")
    if os.path.exists(demo):
        names += schema_tables(demo)
    known = {n.lower() for n in names} | set(EXTRA_TABLES)
    paths = a.paths or ["src", "tools", "tests", "schema"]
    found = 0
    for path in walk(root, paths):
        rel = os.path.relpath(path, root).replace(os.sep, "/")
        if rel in SKIP:
            continue
        enc = "latin-1" if path.endswith(".sql") else "utf-8"
        with open(path, encoding=enc, newline="") as f:
            src = f.read()
        spots = places(path, src, known)
        if not spots:
            continue
        found += len(spots)
        if a.check:
            for s, e in spots:
                line = src.count("\n", 0, s) + 1
                print(f"{rel}:{line}: {src[s:e]}")
            continue
        chars = list(src)
        for s, e in spots:
            chars[s:e] = list(src[s:e].lower())
        with open(path, "w", encoding=enc, newline="") as f:
            f.write("".join(chars))
        print(f"{rel}: {len(spots)}")
    if a.check and found:
        print(f"{found} table names not in lower case", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
