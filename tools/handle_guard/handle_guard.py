#!/usr/bin/env python3
"""Fails when code keeps a raw pointer or reference to an engine object past the call that got it.

Engine objects (game objects, components, assets, scenes) die while others still name them; a
kept raw pointer then reads freed memory. What is kept must be an `engine::Ref<T>` (or a handle
type built on it), which reads as null once the object is gone.

An "engine type" is every class that derives, directly or not, from `engine::Object`, together
with every other base of such a class (the interfaces components implement, such as an animation
contract) and whatever derives from those. The set is read from the source tree itself, so a new
component is covered the moment it is declared.

Rejected:
  - a data member of a class or struct whose type holds `T*` or `T&` for an engine type T,
    directly or inside a template argument (`std::vector<T*>`, `std::pair<int, T*>`, ...);
  - a namespace-scope variable, or a `static` / `thread_local` variable anywhere, of such a type;
  - a lambda that is kept beyond the call (handed to `AddListener`, `StartRoutine`,
    `AddResetHook`, `push_back`/`emplace_back`, a tween or sequence callback, or assigned to a
    member or a `std::function`) and captures `this` of an engine type (except for `StartRoutine`,
    whose routine dies with the component), `=` inside an engine type, or by value a local or
    parameter declared as a raw engine pointer.

Allowed (never reported):
  - locals, parameters and return values of any type: they end with the call;
  - pointers and references to non-engine types (library handles, plain structs, type infos);
  - pointers inside a function type (`std::function<void(T*)>`): they are arguments, not kept;
  - lambdas used within the call (wait predicates under `co_await`, algorithm predicates);
  - a line marked `// handle-guard: <reason>`: an audited link the engine keeps consistent itself
    (an object's owner back-link, an intrusive registry emptied on disable or destruction). The
    reason is required; the marker is for the engine's object model, not for app code.

Usage: handle_guard.py [ROOT] [--paths DIR ...]   exits 1 and lists each finding as file:line.
"""
import bisect
import os
import re
import sys

SCANNED = ["engine", "core", "app", "frameworks", "games", "world"]
SKIP_DIRS = {"desktop_shaders"}
MARKER = re.compile(r"//.*handle-guard:\s*\S")
# Bases that every object shares but that do not make a pointer an object pointer.
NOT_ENGINE_ROOTS = {"Reflectable"}
STORING_CALLS = re.compile(
    r"\b(AddListener|StartRoutine|AddResetHook|push_back|emplace_back|OnComplete|OnUpdate|OnKill|OnStepComplete|"
    r"AppendCallback|InsertCallback|PrependCallback|Subscribe|AddHook|Add(?:Frame|Update)Hook)\s*\("
)
KEYWORDS = {"return", "co_return", "co_await", "co_yield", "delete", "throw", "case", "goto", "new", "sizeof"}


def strip(text):
    """Blanks comments, string and char literals, keeping line breaks and the marker lines' text."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("".join("\n" if ch == "\n" else " " for ch in text[i:j]))
            i = j
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            k = text.find("(", i)
            delim = ")" + text[i + 2:k] + '"'
            j = text.find(delim, k)
            j = n if j < 0 else j + len(delim)
            out.append('""' + "".join("\n" if ch == "\n" else " " for ch in text[i + 2:j]))
            i = j
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():  # digit separator 1'000
                out.append(c)
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(c + " " * (j - i - 2) + c if j - i >= 2 else text[i:j])
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


CLASS_HEAD = re.compile(
    r"\b(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(?:alignas\([^)]*\)\s*)?(\w+)\s*(?:final\s*)?(?::\s*([^{;]*))?\{"
)


def engine_types(sources):
    bases = {}
    for text in sources:
        for m in CLASS_HEAD.finditer(text):
            names = []
            if m.group(2):
                for b in m.group(2).split(","):
                    b = re.sub(r"\b(public|protected|private|virtual)\b", "", b).strip()
                    if b.startswith("std::"):
                        continue
                    # A template base names its arguments too (a marker interface passed in).
                    names.extend(w.split("::")[-1] for w in re.findall(r"[A-Za-z_][\w:]*", b))
            bases.setdefault(m.group(1), set()).update(names)
    derived = with_derived({"Object"}, bases)
    interfaces = set()
    for name in derived:
        interfaces |= bases.get(name, set())
    # Ancestors of those interfaces, and everything deriving from any of them.
    stack = list(interfaces)
    while stack:
        for a in bases.get(stack.pop(), set()):
            if a not in interfaces:
                interfaces.add(a)
                stack.append(a)
    return with_derived((derived | interfaces) - NOT_ENGINE_ROOTS, bases)


def with_derived(found, bases):
    """`found` and every class that derives from one of them, directly or not."""
    found = set(found)
    changed = True
    while changed:
        changed = False
        for name, bs in bases.items():
            if name not in found and bs & found:
                found.add(name)
                changed = True
    return found


def drop_function_types(decl):
    """Removes `std::function<...>` arguments and parenthesised parts of template arguments."""
    out, depth, i = [], 0, 0
    while i < len(decl):
        m = re.match(r"(?:std::)?(?:function|move_only_function|(?:engine::)?Event)\s*<", decl[i:])
        if m and (i == 0 or not (decl[i - 1].isalnum() or decl[i - 1] == "_")):
            j, d = i + m.end(), 1
            while j < len(decl) and d:
                d += {"<": 1, ">": -1}.get(decl[j], 0)
                j += 1
            out.append("function<>")
            i = j
            continue
        out.append(decl[i])
        i += 1
    return "".join(out)


class Finder:
    def __init__(self, types):
        alt = "|".join(sorted(types, key=len, reverse=True))
        self.raw = re.compile(r"(?<![\w:])(?:\w+::)*(" + alt + r")\s*(?:const\s*)?(\*|&(?!&))")
        self.types = types
        self.findings = []

    def holds_raw(self, decl):
        return self.raw.search(drop_function_types(decl))

    def report(self, path, line, what, lines):
        src = lines[line - 1] if 0 < line <= len(lines) else ""
        if MARKER.search(src):
            return
        entry = f"{path}:{line}: {what}: {src.strip()}"
        if entry not in self.findings:
            self.findings.append(entry)


def split_decl(stmt):
    """(type and declarator, initializer-less) of a statement, or None when it is no variable."""
    s = re.sub(r"^\s*(public|private|protected)\s*:", "", stmt).strip()
    s = re.sub(r"^(?:[A-Z][A-Z0-9_]+\s*\([^;]*?\)\s*)+(?=[a-zA-Z_])", "", s)  # KL_COMPONENT(...) and the like
    s = re.sub(r"^\s*(public|private|protected)\s*:", "", s).strip()
    s = re.sub(r"^template\s*<.*?>\s*", "", s)
    if not s or re.search(r"\boperator\b", s) or re.match(r"(using|typedef|friend|static_assert|namespace|return|co_return|co_await|"
                         r"co_yield|throw|delete|goto|break|continue|case|default|else|do|enum|class|struct|union|"
                         r"template|extern\s+\"|#)\b", s):
        return None
    # Cut the initializer: a top-level `=` or brace.
    depth, cut = 0, len(s)
    for i, ch in enumerate(s):
        if ch in "<([":
            depth += 1
        elif ch in ">)]":
            depth -= 1
        elif depth <= 0 and (ch == "{" or (ch == "=" and s[i - 1:i + 1] not in ("==", "!=", "<=", ">=")
                                                  and s[i:i + 2] != "==")):
            cut = i
            break
    head = s[:cut].strip()
    # A top-level parenthesis left is a function (or a call / expression): no variable.
    depth = 0
    for ch in head:
        if ch == "<":
            depth += 1
        elif ch == ">":
            depth -= 1
        elif ch == "(" and depth <= 0:
            return None
    if not re.search(r"[\w\]>*&]\s*$", head) or not re.search(r"\s|[*&]", head):
        return None
    first = re.match(r"\w+", head)
    if first and first.group(0) in KEYWORDS:
        return None
    return head


def scan_file(path, rel, finder):
    with open(path, encoding="utf-8", errors="replace") as f:
        original = f.read()
    lines = original.split("\n")
    text = strip(original)
    starts = [0] + [m.end() for m in re.finditer("\n", text)]

    def line_at(pos):
        return bisect.bisect_right(starts, pos)

    # Scope stack entries: ("namespace"|"class"|"enum"|"block", class name or None).
    stack = [("namespace", None)]
    func_raw_locals = []  # per enclosing function: names declared as raw engine pointers
    begin = 0  # where the current statement starts
    i, n = 0, len(text)

    def enclosing_class():
        for kind, name in reversed(stack):
            if name:
                return name
        return None

    while i < n:
        c = text[i]
        if c == "#" and not text[begin:i].strip():
            j = i
            while True:
                j = text.find("\n", j)
                if j < 0 or text[j - 1] != "\\":
                    break
                j += 1
            i = n if j < 0 else j
            begin = i
            continue
        if c not in "{};":
            i += 1
            continue
        stmt = text[begin:i]
        lead = len(stmt) - len(stmt.lstrip())
        at = line_at(begin + lead)
        kind = stack[-1][0]
        if c == "{":
            head = stmt.strip()
            m = re.search(r"\b(class|struct|union)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)?[^(){};=]*$", head)
            if re.search(r"\bnamespace\b[^()]*$", head) or re.search(r'extern\s+"\s*"\s*$', head):
                stack.append(("namespace", None))
            elif re.search(r"\benum\b", head) and "(" not in head:
                stack.append(("enum", None))
            elif m:
                # A class declared inside a function lives with the call: its members are locals.
                stack.append(("local" if kind in ("block", "local") else "class", m.group(2) or "<anon>"))
            elif kind in ("class", "namespace") and (re.search(r"=\s*$", head) or
                                                      (re.search(r"\w\s*$", head) and not re.search(r"\)", head))):
                # A brace initializer of a member or variable: skip it, the statement goes on.
                depth, j = 1, i + 1
                while j < n and depth:
                    depth += {"{": 1, "}": -1}.get(text[j], 0)
                    j += 1
                i = j
                continue
            else:
                if kind != "block":
                    params = re.findall(r"(?:\w+::)*(\w+)\s*(?:const\s*)?\*\s*(\w+)\s*[,)=]", head)
                    func_raw_locals.append({v for t, v in params if t in finder.types})
                    # An out-of-line member function belongs to its class.
                    owner = re.search(r"(\w+)(?:<[^<>]*>)?::~?\w+\s*\(", head)
                    stack.append(("block", owner.group(1) if owner else None))
                else:
                    check_lambda_block(stmt, i, text, rel, at, finder, lines, enclosing_class(), func_raw_locals)
                    stack.append(("block", None))
        elif c == "}":
            if len(stack) > 1:
                k = stack.pop()
                if k[0] == "block" and stack[-1][0] != "block" and func_raw_locals:
                    func_raw_locals.pop()
        elif kind not in ("enum", "local"):
            handle_statement(stmt, kind, rel, at, finder, lines, enclosing_class(), func_raw_locals)
        i += 1
        begin = i


def handle_statement(stmt, kind, rel, line, finder, lines, cls, func_raw_locals):
    label = re.match(r"\s*(?:(?:public|private|protected)\s*:\s*)+", stmt)
    decl_line = line + (stmt[len(stmt) - len(stmt.lstrip()):label.end()].count("\n") if label else 0)
    if kind == "block":
        s = stmt.strip()
        # Remember locals declared as raw engine pointers (for captures).
        m = re.match(r"^(?:const\s+)?(?:\w+::)*(\w+)\s*(?:const\s*)?\*\s*(\w+)\s*(?:=|$)", s)
        if m and m.group(1) in finder.types and func_raw_locals:
            func_raw_locals[-1].add(m.group(2))
        shadow = re.match(r"^(?:const\s+)?(?:[\w:]+(?:<[^;]*>)?)\s+(\w+)\s*(?:=|\{|$)", s)
        if shadow and func_raw_locals and not (m and m.group(2) == shadow.group(1)):
            func_raw_locals[-1].discard(shadow.group(1))  # a handle or value of the same name
            for more in re.findall(r",\s*(\w+)\s*(?:=|\{|$)", s):
                func_raw_locals[-1].discard(more)
        m = re.match(r"^(?:const\s+)?auto\s*\*\s*(\w+)\s*=\s*(.*)$", s, re.S)
        if m and func_raw_locals and re.search(r"GetComponent|gameObject\(\)|\.get\(\)|Find|Load<|transform\(\)|parent\(\)|GetChild", m.group(2)):
            func_raw_locals[-1].add(m.group(1))
        if re.match(r"^(?:inline\s+|const\s+|constexpr\s+)*(static|thread_local)\b", s):
            head = split_decl(re.sub(r"^(?:inline\s+|const\s+|constexpr\s+)*(?:static|thread_local)\s+", "", s))
            if head and finder.holds_raw(head):
                finder.report(rel, decl_line, "static holds a raw engine pointer", lines)
        check_lambdas(stmt, rel, line, finder, lines, cls, func_raw_locals)
        return
    head = split_decl(stmt)
    if not head:
        return
    if re.match(r"^(?:static\s+)?(?:inline\s+)?constexpr\b", head) and not finder.holds_raw(head):
        return
    if finder.holds_raw(head):
        if kind == "class":
            finder.report(rel, decl_line, "member holds a raw engine pointer", lines)
        elif not re.match(r"^extern\b", head):
            finder.report(rel, decl_line, "global holds a raw engine pointer", lines)
    check_lambdas(stmt, rel, line, finder, lines, cls, func_raw_locals)


LAMBDA = re.compile(r"(?<![\w\])])\[([^\[\]]*)\]\s*(?:\(|\{|mutable\b|->|noexcept\b)")


def check_lambdas(stmt, rel, line, finder, lines, cls, func_raw_locals):
    if "[" not in stmt:
        return
    stored = STORING_CALLS.search(stmt)
    assigned = re.match(r"^\s*[\w.\->:\[\]]*\w\s*=\s*\[", stmt) and not re.match(r"^\s*(?:const\s+)?auto\b", stmt)
    function_local = re.match(r"^\s*(?:const\s+)?(?:std::)?function\s*<", stmt)
    if not (stored or assigned or function_local):
        return
    only_routine = stored and stored.group(1) == "StartRoutine" and not STORING_CALLS.search(stmt, stored.end())
    locals_ = set().union(*func_raw_locals) if func_raw_locals else set()
    for m in LAMBDA.finditer(stmt):
        caps = [c.strip() for c in m.group(1).split(",") if c.strip()]
        lead = len(stmt) - len(stmt.lstrip())
        at = line + stmt[lead:max(lead, m.start())].count("\n")
        for cap in caps:
            name = re.sub(r"\s*=.*", "", cap).strip()
            if cap in ("this", "=", "*this") or name == "this":
                if cap == "*this" or cls is None or cls not in finder.types:
                    continue
                if only_routine and cap == "this":
                    continue
                finder.report(rel, at, "kept lambda captures `" + cap + "` of an engine object", lines)
            elif cap.startswith("&"):
                continue
            elif "=" not in cap and name in locals_:
                finder.report(rel, at, "kept lambda captures raw engine pointer `" + name + "`", lines)
            elif "=" in cap:
                init = cap.split("=", 1)[1]
                init_name = init.strip()
                if init_name in locals_ or init_name == "this" and cls in finder.types:
                    finder.report(rel, at, "kept lambda captures raw engine pointer `" + cap + "`", lines)


def check_lambda_block(stmt, i, text, rel, line, finder, lines, cls, func_raw_locals):
    """A `{` inside a function: the statement so far may be a lambda handed on; check it whole."""
    # Take the full statement up to its top-level `;` to see where the lambda goes.
    depth, j, n = 0, i, len(text)
    while j < n:
        ch = text[j]
        if ch in "{(":
            depth += 1
        elif ch in "})":
            depth -= 1
            if depth < 0:
                break
        elif ch == ";" and depth == 0:
            break
        j += 1
    whole = stmt + text[i:j]
    check_lambdas(lambda_heads(whole), rel, line, finder, lines, cls, func_raw_locals)


def lambda_heads(whole):
    """The statement with lambda bodies blanked (kept line breaks), so only its own calls count."""
    out, depth = [], 0
    for ch in whole:
        if ch == "{":
            depth += 1
            out.append("{" if depth == 1 else " ")
        elif ch == "}":
            depth -= 1
            out.append("}" if depth == 0 else " ")
        elif depth > 0:
            out.append("\n" if ch == "\n" else " ")
        else:
            out.append(ch)
    return "".join(out)


def main(argv):
    root = "."
    paths = None
    args = list(argv)
    if "--paths" in args:
        k = args.index("--paths")
        paths = args[k + 1:]
        args = args[:k]
    if args:
        root = args[0]
    files = []
    for top in SCANNED:
        for d, dirs, names in os.walk(os.path.join(root, top)):
            dirs[:] = [x for x in dirs if x not in SKIP_DIRS]
            for nm in names:
                if nm.endswith((".h", ".hpp", ".cpp", ".cc")):
                    files.append(os.path.join(d, nm))
    sources = {}
    for f in files:
        with open(f, encoding="utf-8", errors="replace") as h:
            sources[f] = strip(h.read())
    extra = []
    if paths:
        for p in paths:
            for d, dirs, names in os.walk(p) if os.path.isdir(p) else [(os.path.dirname(p), [], [os.path.basename(p)])]:
                for nm in names:
                    if nm.endswith((".h", ".hpp", ".cpp", ".cc")):
                        f = os.path.join(d, nm)
                        extra.append(f)
                        with open(f, encoding="utf-8", errors="replace") as h:
                            sources[f] = strip(h.read())
    finder = Finder(engine_types(sources.values()))
    for f in (extra if paths else files):
        scan_file(f, os.path.relpath(f, root), finder)
    for line in finder.findings:
        print(line)
    if finder.findings:
        print(f"handle_guard: {len(finder.findings)} raw engine pointer(s) kept; hold an engine::Ref<T> instead "
              "(see tools/handle_guard/handle_guard.py for what is allowed)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
