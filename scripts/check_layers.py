#!/usr/bin/python3
"""Fails on an #include that runs against the layers of the repository.

The layers are the libraries of the build: CMakeLists.txt (and the cmake/ files it includes)
says which sources each library holds and which libraries it links. A file may include the
files of its own library and of every library that library links, directly or through others;
nothing else. tests/, bench/ and tools/ may include anything.

Beside the link graph a few rules that no link can show (NARROWER_RULES): inside the engine,
core/ never includes nodes/ and render/ takes only the engine's basic types from core/; the host
bridge uses of the engine only core/ and services/; host/ reaches the game only through app/;
and no backend (a platform library the host links) includes another backend.

Usage: scripts/check_layers.py [ROOT]   (prints one line per fault, exits 1 if there is any)
"""
import fnmatch
import os
import re
import subprocess
import sys

# Folders whose includes are not checked.
FREE_FOLDERS = ["tests", "bench", "tools", "cmake"]

# The engine's basic types: the library that the pure board model links, and all that the
# engine's render/ may take from core/ (so that core/ and render/ do not include each other).
ENGINE_BASE_LIBRARY = "vn_base"


def narrower_rules(build):
    """(includer prefix, target prefix, allowed(target) or None, why): rules within a library
    or narrower than its links. A target under the target prefix must pass allowed()."""
    base = build.files_of(ENGINE_BASE_LIBRARY)
    return [
        ("engine/core/", "engine/nodes/", None, "engine/core never includes engine/nodes"),
        ("engine/render/", "engine/core/", lambda t: t in base,
         "engine/render takes of engine/core only the basic types (%s)" % ", ".join(sorted(base))),
        ("app/bridge/", "engine/", lambda t: t.startswith(("engine/core/", "engine/services/")),
         "app/bridge/ includes of the engine only engine/core/, engine/services/"),
        ("host/", "", lambda t: not build.is_game(t) or t.startswith("app/"),
         "host/ reaches the game only through app/"),
    ]


# System headers of the backends and of the driver: only platform/ and host/ include them
# (jsoncpp also promo/, which reads the more-games catalogue with it).
SDL = re.compile(r"^(SDL2/)?SDL(_[a-z]+)?\.h$")
FONTCONFIG = re.compile(r"^fontconfig/")
JSONCPP = re.compile(r"^json/")
CURL = re.compile(r"^curl/")
PUGIXML = re.compile(r"^pugixml\.hpp$")
ENGINE_SYSTEM_FORBIDDEN = [(SDL, "SDL"), (FONTCONFIG, "fontconfig"), (JSONCPP, "jsoncpp"), (CURL, "curl")]
GAME_SYSTEM_FORBIDDEN = [(SDL, "SDL"), (FONTCONFIG, "fontconfig"), (CURL, "curl"), (PUGIXML, "pugixml")]

# Temporary: includes that run against the layers and are being removed (none today). Delete
# each entry together with its include; an entry that no longer matches is reported.
TEMPORARY_ALLOWED: set = set()

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


# --- The build files -------------------------------------------------------------------------

def cmake_commands(text):
    """The commands of a CMake file as (name, [arguments]); comments dropped, quotes removed."""
    commands, i, n = [], 0, len(text)
    word = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
    while i < n:
        c = text[i]
        if c == "#":
            i = text.find("\n", i)
            i = n if i < 0 else i
            continue
        m = word.match(text, i)
        if not m:
            i += 1
            continue
        j = m.end()
        while j < n and text[j] in " \t":
            j += 1
        if j >= n or text[j] != "(":
            i = m.end()
            continue
        args, depth, k, token = [], 1, j + 1, ""
        while k < n and depth:
            ch = text[k]
            if ch == '"':
                end = text.find('"', k + 1)
                end = n if end < 0 else end
                token += text[k + 1:end]
                k = end + 1
                continue
            if ch == "#" and not token:
                k = text.find("\n", k)
                k = n if k < 0 else k
                continue
            if ch == "(":
                depth += 1
            elif ch == ")":
                depth -= 1
            if ch.isspace() or ch in "()":
                if token:
                    args.append(token)
                    token = ""
            else:
                token += ch
            k += 1
        commands.append((m.group(0).lower(), args))
        i = k
    return commands


class Build:
    """Which files each library holds and which libraries it links, read from the build files."""

    def __init__(self, root):
        self.root = root
        self.specs = {}  # library -> [(kind, path)]: "file", "folder" (its own files), "tree"
        self.excluded = {}  # library -> [regex]
        self.links = {}  # library -> set of linked names
        self.variables = {}
        self.words = {}
        self.removed = {}
        self.filters = {}
        self.read(os.path.join(root, "CMakeLists.txt"))

    def source_path(self, item):
        item = item.replace("${CMAKE_SOURCE_DIR}/", "").replace("${CMAKE_CURRENT_SOURCE_DIR}/", "")
        return item if "${" not in item else None

    def expand(self, items):
        """Source items as specs; ${VAR} of collected sources expands to its specs."""
        specs = []
        for item in items:
            m = re.fullmatch(r"\$\{(\w+)\}", item)
            if m:
                specs.extend(self.variables.get(m.group(1), []))
                continue
            path = self.source_path(item)
            if path and re.search(r"\.(cpp|h)$", path):
                specs.append(("file", path) if "*" not in path else ("glob", path))
        return specs

    def read(self, path):
        with open(path, encoding="utf-8") as f:
            commands = cmake_commands(f.read())
        skipping = 0
        for name, args in commands:
            if name in ("function", "macro"):
                skipping += 1
            elif name in ("endfunction", "endmacro"):
                skipping -= 1
            elif not skipping:
                self.command(name, args)

    def command(self, name, args):
        if name == "include" and args:
            path = os.path.join(self.root, self.source_path(args[0]) or "")
            if os.path.isfile(path):
                self.read(path)
        elif name == "set" and args:
            self.variables[args[0]] = self.expand(args[1:])
            # Words of every branch, since the check reads no if(): a library named in either
            # counts as linked.
            self.words.setdefault(args[0], []).extend(args[1:])
        elif name == "varnel_sources" and args:
            self.variables[args[0]] = [("tree", d) for d in args[1:]]
        elif name == "file" and len(args) >= 3 and args[0] in ("GLOB", "GLOB_RECURSE"):
            kind = "tree" if args[0] == "GLOB_RECURSE" else "folder"
            specs = []
            for pattern in args[2:]:
                path = self.source_path(pattern)
                if path and path.endswith("/*.cpp"):
                    specs.append((kind, path[: -len("/*.cpp")]))
            self.variables[args[1]] = specs
        elif name == "list" and len(args) >= 3 and args[0] == "REMOVE_ITEM":
            gone = self.expand(args[2:])
            self.variables[args[1]] = [s for s in self.variables.get(args[1], []) if s not in gone]
            self.removed.setdefault(args[1], []).extend(p for k, p in gone if k == "file")
        elif name == "list" and len(args) >= 5 and args[0] == "FILTER" and args[2] == "EXCLUDE":
            self.filters.setdefault(args[1], []).append(args[4].replace("\\\\", "\\"))
        elif name in ("add_library", "add_executable") and args:
            items = [a for a in args[1:] if a not in ("STATIC", "SHARED", "OBJECT", "INTERFACE", "IMPORTED")]
            lib = self.specs.setdefault(args[0], [])
            for item in items:
                lib.extend(self.expand([item]))
                m = re.fullmatch(r"\$\{(\w+)\}", item)
                if m:
                    self.excluded.setdefault(args[0], []).extend(self.filters.get(m.group(1), []))
                    for path in self.removed.get(m.group(1), []):
                        self.excluded.setdefault(args[0], []).append(re.escape(path) + "$")
            self.links.setdefault(args[0], set())
        elif name == "varnel_library" and len(args) >= 2:
            self.specs.setdefault(args[0], []).append(("folder", args[1]))
            self.links.setdefault(args[0], set()).update(args[2:])
        elif name == "target_link_libraries" and args:
            named = []
            for a in args[1:]:
                m = re.fullmatch(r"\$\{(\w+)\}", a)
                named.extend(self.words.get(m.group(1), []) if m else [a])
            self.links.setdefault(args[0], set()).update(
                a for a in named if a not in ("PUBLIC", "PRIVATE", "INTERFACE"))

    # -- Membership --

    def holds(self, library, path):
        """Whether the library compiles `path` (a .cpp), or holds it as a header of its folders."""
        if any(re.search(r, "/" + path) for r in self.excluded.get(library, [])):
            return False
        folder = os.path.dirname(path)
        for kind, spec in self.specs.get(library, []):
            if kind == "file" and spec == path:
                return True
            if kind == "glob" and fnmatch.fnmatch(path, spec):
                return True
            if kind == "folder" and folder == spec:
                return True
            if kind == "tree" and (folder == spec or folder.startswith(spec + "/")):
                return True
        return False

    def libraries_of(self, path):
        """The libraries a file belongs to. A header goes with the source of its name beside it;
        one without such a source, with the libraries that compile its folder's sources."""
        if path.endswith(".h"):
            source = path[:-2] + ".cpp"
            if os.path.exists(os.path.join(self.root, source)):
                path = source
            else:
                named = {lib for lib, specs in self.specs.items() if ("file", path) in specs}
                if named:
                    return named
                path = path[:-2] + ".cpp"
        return {lib for lib in self.specs if self.holds(lib, path)}

    def files_of(self, library):
        """The repository files a library holds by name (its header-only files included)."""
        return {p for kind, p in self.specs.get(library, []) if kind == "file"} | {
            p[:-4] + ".h" for kind, p in self.specs.get(library, []) if kind == "file" and p.endswith(".cpp")}

    def reach(self, library):
        seen, todo = set(), [library]
        while todo:
            lib = todo.pop()
            if lib not in seen and lib in self.specs:
                seen.add(lib)
                todo.extend(self.links.get(lib, ()))
        return seen

    def is_game(self, path):
        return not path.startswith(("engine/", "platform/", "host/")) and not is_free(path)

    def backends(self):
        """The platform libraries that the host links and no other platform library does (the
        shared pieces, such as the SDL drawing, are linked by the backends)."""
        def under(lib, folder):
            return any(p == folder or p.startswith(folder + "/") for _, p in self.specs.get(lib, []))
        platform = {lib for lib in self.specs if under(lib, "platform")}
        host = {lib for lib in self.specs if under(lib, "host")}
        linked_by_host = set().union(set(), *(self.links.get(h, set()) for h in host))
        shared = set().union(set(), *(self.links.get(p, set()) for p in platform))
        return (linked_by_host & platform) - shared


def is_free(path):
    return any(path.startswith(f + "/") for f in FREE_FOLDERS)


# --- The check -------------------------------------------------------------------------------

def quoted_fault(build, rules, backends, path, target):
    """Why `path` may not include the repository file `target`; None if it may."""
    for prefix, into, allowed, why in rules:
        if path.startswith(prefix) and target.startswith(into) and (allowed is None or not allowed(target)):
            return why
    mine, theirs = build.libraries_of(path), build.libraries_of(target)
    if not theirs:
        return "%s is in no library of the build" % target
    if theirs <= backends and not theirs & mine and mine & backends:
        return "a backend never includes another backend (%s)" % ", ".join(sorted(theirs))
    # A file compiled into several libraries (a shared source) needs the target in one of them.
    if any(build.reach(lib) & theirs for lib in mine):
        return None
    return "%s (%s) does not link %s" % (" or ".join(sorted(mine)), os.path.dirname(path), " or ".join(sorted(theirs)))


def system_fault(path, header):
    if path.startswith("engine/"):
        rules, where = ENGINE_SYSTEM_FORBIDDEN, "engine"
    elif path.startswith(("platform/", "host/")) or is_free(path):
        return None
    else:
        where = path.split("/")[0]
        rules = GAME_SYSTEM_FORBIDDEN + ([] if where == "promo" else [(JSONCPP, "jsoncpp")])
    for pattern, name in rules:
        if pattern.search(header):
            return "%s/ never includes %s headers" % (where, name)
    return None


def sources(root):
    listed = subprocess.run(
        ["git", "-C", root, "ls-files", "--cached", "--others", "--exclude-standard", "*.h", "*.cpp"],
        check=True, capture_output=True, text=True).stdout.split()
    return sorted(p for p in set(listed) if os.path.exists(os.path.join(root, p)))


def resolve(root, path, name):
    """The repository path that a quoted include names: from the root, else next to the file."""
    if os.path.exists(os.path.join(root, name)):
        return os.path.normpath(name)
    beside = os.path.normpath(os.path.join(os.path.dirname(path), name))
    if os.path.exists(os.path.join(root, beside)):
        return beside
    return None


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    build = Build(root)
    rules, backends = narrower_rules(build), build.backends()
    faults, used = [], set()
    for path in sources(root):
        if is_free(path):
            continue
        if not build.libraries_of(path):
            faults.append("%s: in no library of the build (CMakeLists.txt)" % path)
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                kind, name = m.groups()
                if kind == '"':
                    target = resolve(root, path, name)
                    fault = quoted_fault(build, rules, backends, path, target) if target else "no such file %s" % name
                else:
                    fault = system_fault(path, name)
                if not fault:
                    continue
                if (path, name) in TEMPORARY_ALLOWED:
                    used.add((path, name))
                    continue
                faults.append('%s:%d: #include %s%s%s: %s' % (path, number, kind, name, ">" if kind == "<" else '"',
                                                              fault))
    for path, name in sorted(TEMPORARY_ALLOWED - used):
        print("check_layers: %s no longer includes %s: delete its allow-list entry" % (path, name))
    for fault in faults:
        print(fault)
    if faults:
        print("check_layers: %d include(s) against the layers" % len(faults))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
