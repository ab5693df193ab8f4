#!/usr/bin/python3
"""Opens a page in headless Chromium and prints its console.log lines, in order, one a line.

Serves --root on a localhost port, loads --page (a path below the root, with any query), and ends
when the page logs the --done line (exit 0; "DONE N": the page's status N) or after --timeout
seconds (exit 1). An uncaught page exception ends the run at once (exit 3); no Chromium or a
broken start is exit 2. The done line is not printed. console.warn/error (an Emscripten page's stderr), failed loads and timings go
to stderr.

Talks to Chromium over its DevTools pipe (--remote-debugging-pipe: fd 3 in, fd 4 out, messages
ending in NUL), so it needs nothing but Python's standard library and opens no debugging port.
A console line "<--shot-prefix>NAME" makes a screenshot NAME.png in --shot-dir, after which the
harness calls window.harnessShotTaken(NAME) when the page defines it; --screenshot FILE takes one
when the page is done. A line "<--cdp-prefix>{JSON}" sends that DevTools command for the page
(Input.dispatchMouseEvent, say: trusted input, as from a person) and answers through
window.harnessCommandDone(result).
Storage belongs to the origin, port included: --loads N reloads the page in one browser, and a
kept --user-data-dir remembers its port, so a second run with it finds the same storage.
Chromium: --chromium, else $CHROMIUM, else chromium (or chromium-browser) on PATH.
"""

import argparse
import base64
import fcntl
import functools
import http.server
import json
import os
import queue
import shutil
import subprocess
import sys
import tempfile
import threading
import time

FLAGS = [
    "--headless",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--no-default-browser-check",
    "--hide-scrollbars",
    "--mute-audio",
    # WebGL without a GPU is SwiftShader; Chromium's silent fall-back to it is going away.
    "--enable-unsafe-swiftshader",
]


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".json": "application/json",
        ".data": "application/octet-stream",
    }
    isolated = False
    # Answer compressed (Content-Encoding) when the browser's Accept-Encoding names it, as a
    # compressing server does: the encodings offered, best first ("br", "gzip").
    encodings = ()
    packed = {}  # (path, mtime, encoding) -> the compressed file

    def chosen_encoding(self):
        accepted = {e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")}
        return next((e for e in self.encodings if e in accepted), None)

    def do_GET(self):
        path = self.translate_path(self.path)
        encoding = self.chosen_encoding()
        if not encoding or not os.path.isfile(path):
            return super().do_GET()
        key = (path, os.path.getmtime(path), encoding)
        if key not in self.packed:
            with open(path, "rb") as f:
                self.packed[key] = compress(f.read(), encoding)
        body = self.packed[key]
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        if self.isolated:
            # Cross-origin isolation: SharedArrayBuffer and a finer performance.now().
            self.send_header("Cross-Origin-Opener-Policy", "same-origin")
            self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()

    def log_message(self, *args):
        pass


def compress(data, encoding):
    """data as a server sends it with that Content-Encoding, at the smallest setting."""
    if encoding == "br":
        import brotli  # Debian's python3-brotli

        return brotli.compress(data, quality=11)
    import gzip

    return gzip.compress(data, 9)


def serve(root, isolated, port=0, gzip=False, brotli=False):
    Handler.isolated = isolated
    Handler.encodings = tuple(e for e, on in (("br", brotli), ("gzip", gzip or brotli)) if on)
    # As a server with its files compressed ahead: none of it while the page loads.
    for encoding in Handler.encodings:
        for folder, _, names in os.walk(root):
            for name in names:
                path = os.path.join(folder, name)
                key = (path, os.path.getmtime(path), encoding)
                if key not in Handler.packed:
                    with open(path, "rb") as f:
                        Handler.packed[key] = compress(f.read(), encoding)
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", port), functools.partial(Handler, directory=root)
    )
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def find_chromium(given):
    # A browser named on purpose is the only one tried: another one would test something else.
    named = given or os.environ.get("CHROMIUM")
    for name in [named] if named else ["chromium", "chromium-browser"]:
        path = shutil.which(name)
        if path:
            return path
    return None


class Browser:
    """One Chromium process and its DevTools pipe."""

    def __init__(self, exe, user_data_dir, width, height, log_path):
        to_child_r, self.to_child = os.pipe()
        self.from_child, from_child_w = os.pipe()
        # Out of the way of 3 and 4, which the child wants for the pipe.
        hi_r = fcntl.fcntl(to_child_r, fcntl.F_DUPFD, 10)
        hi_w = fcntl.fcntl(from_child_w, fcntl.F_DUPFD, 10)

        def wire():
            os.dup2(hi_r, 3)
            os.dup2(hi_w, 4)

        args = [exe, *FLAGS, "--remote-debugging-pipe"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.append("--no-sandbox")  # Chromium refuses to start as root otherwise.
        args += [
            f"--user-data-dir={user_data_dir}",
            f"--window-size={width},{height}",
            "about:blank",
        ]
        self.log = open(log_path, "wb")
        self.proc = subprocess.Popen(
            args,
            stdin=subprocess.DEVNULL,
            stdout=self.log,
            stderr=self.log,
            preexec_fn=wire,
            pass_fds=(3, 4),
        )
        for fd in (to_child_r, from_child_w, hi_r, hi_w):
            os.close(fd)
        self.next_id = 0
        self.replies = {}
        self.events = queue.Queue()
        self.cond = threading.Condition()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        buf = b""
        while True:
            try:
                chunk = os.read(self.from_child, 1 << 16)
            except OSError:
                chunk = b""
            if not chunk:
                self.events.put(None)
                with self.cond:
                    self.cond.notify_all()
                return
            buf += chunk
            while b"\0" in buf:
                raw, buf = buf.split(b"\0", 1)
                msg = json.loads(raw)
                if "id" in msg:
                    with self.cond:
                        self.replies[msg["id"]] = msg
                        self.cond.notify_all()
                else:
                    self.events.put(msg)

    def send(self, method, params=None, session=None, timeout=30):
        self.next_id += 1
        mid = self.next_id
        msg = {"id": mid, "method": method, "params": params or {}}
        if session:
            msg["sessionId"] = session
        os.write(self.to_child, json.dumps(msg).encode() + b"\0")
        deadline = time.monotonic() + timeout
        with self.cond:
            while mid not in self.replies:
                left = deadline - time.monotonic()
                if left <= 0 or self.proc.poll() is not None:
                    raise RuntimeError(f"no answer to {method}")
                self.cond.wait(min(left, 0.5))
            reply = self.replies.pop(mid)
        if "error" in reply:
            raise RuntimeError(f"{method}: {reply['error'].get('message')}")
        return reply.get("result", {})

    def close(self):
        # A clean close lets Chromium write its storage (IndexedDB) to the profile.
        try:
            if self.proc.poll() is None:
                self.send("Browser.close", timeout=10)
        except (OSError, RuntimeError):
            pass
        try:
            self.proc.wait(timeout=15)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()
        self.log.close()


def console_text(params):
    parts = []
    for arg in params.get("args", []):
        if "value" in arg:
            v = arg["value"]
            parts.append(v if isinstance(v, str) else json.dumps(v))
        else:
            parts.append(arg.get("description", arg.get("type", "")))
    return " ".join(parts)


def exception_text(details):
    exc = details.get("exception", {})
    return exc.get("description") or details.get("text", "exception")


def done_status(rest):
    """The page's exit status from the rest of its done line ("" = 0); a non-number is 1."""
    rest = rest.strip()
    if not rest:
        return 0
    try:
        return int(rest)
    except ValueError:
        return 1


def profile_port(profile, wanted):
    """The port a kept profile was served on: storage belongs to the origin, port included."""
    if wanted:
        return wanted
    try:
        with open(os.path.join(profile, "harness-port")) as f:
            return int(f.read())
    except (OSError, ValueError):
        return 0


class Run:
    """Collects one browser session's console lines across its page loads."""

    def __init__(self, browser, session, opts, out):
        self.browser, self.session, self.opts, self.out = browser, session, opts, out
        self.page_done = False  # the page said it was done (its status is then the exit code)
        self.diagnostics = []  # the page's console.warn/error lines
        self.network = []  # (method, params) of the Network events, once Session.watch_network()

    def shot(self, path):
        data = self.browser.send("Page.captureScreenshot", {"format": "png"}, session=self.session)
        with open(path, "wb") as f:
            f.write(base64.b64decode(data["data"]))

    def page_command(self, raw):
        """A DevTools command the page asked for (real input events, say); the page hears back
        through window.harnessCommandDone(result or {error})."""
        try:
            cmd = json.loads(raw)
            result = self.browser.send(cmd["method"], cmd.get("params"), session=self.session)
        except (ValueError, KeyError, TypeError, RuntimeError) as e:
            print(f"harness: page command failed: {e}", file=sys.stderr)
            result = {"error": str(e)}
        call = f"window.harnessCommandDone&&harnessCommandDone({json.dumps(result)})"
        self.browser.send("Runtime.evaluate", {"expression": call}, session=self.session)

    def navigate(self, url):
        self.browser.send("Page.navigate", {"url": url}, session=self.session)

    def next_line(self, deadline):
        """The page's next console.log line, after handling what is not one (screenshots and
        DevTools commands it asks for, diagnostics to stderr). Raises PageEnded on a page
        exception (code 3), a gone browser (2) or the deadline (1)."""
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise PageEnded(1, "timed out")
            try:
                ev = self.browser.events.get(timeout=min(left, 0.5))
            except queue.Empty:
                continue
            if ev is None:
                raise PageEnded(2, "chromium went away")
            if ev.get("sessionId") != self.session:
                continue
            method, params = ev["method"], ev.get("params", {})
            if method == "Runtime.consoleAPICalled":
                text = console_text(params)
                if params.get("type") != "log":
                    # The page's stderr (console.warn/error) is diagnostics, not its stream.
                    self.diagnostics.append(text)
                    if not self.opts.quiet:
                        print(f"harness: [console.{params.get('type')}] {text}", file=sys.stderr)
                elif text.startswith(self.opts.shot_prefix):
                    name = text[len(self.opts.shot_prefix) :].strip()
                    self.shot(os.path.join(self.opts.shot_dir, name + ".png"))
                    call = f"window.harnessShotTaken&&harnessShotTaken({json.dumps(name)})"
                    self.browser.send("Runtime.evaluate", {"expression": call}, session=self.session)
                elif text.startswith(self.opts.cdp_prefix):
                    self.page_command(text[len(self.opts.cdp_prefix) :])
                else:
                    return text
            elif method.startswith("Network."):
                self.network.append((method, params))
            elif method == "Runtime.exceptionThrown":
                raise PageEnded(3, "page exception: " + exception_text(params["exceptionDetails"]))
            elif method == "Log.entryAdded":
                entry = params["entry"]
                if not entry.get("url", "").endswith("/favicon.ico") and not self.opts.quiet:
                    text = f"[{entry.get('level')}] {entry.get('text')} {entry.get('url', '')}"
                    print("harness: " + text, file=sys.stderr)

    def is_done(self, text):
        return text == self.opts.done or text.startswith(self.opts.done + " ")

    def load(self, url, deadline):
        """One page load until the done line; returns the exit code."""
        start = time.monotonic()
        self.navigate(url)
        lines = 0
        while True:
            try:
                text = self.next_line(deadline)
            except PageEnded as e:
                what = f"timed out after {self.opts.timeout:g} s" if e.code == 1 else e.why
                print(f"harness: {what}", file=sys.stderr)
                return e.code
            if self.is_done(text):
                elapsed = time.monotonic() - start
                status = done_status(text[len(self.opts.done) :])
                self.page_done = True
                print(f"harness: done after {elapsed:.3f} s, {lines} lines, status {status}", file=sys.stderr)
                return status
            self.out.write(text + "\n")
            lines += 1


class PageEnded(Exception):
    def __init__(self, code, why):
        super().__init__(why)
        self.code, self.why = code, why


class Session:
    """A page that a test program converses with: one server and one browser, the page's
    console lines read as they come, trusted mouse and key input, screenshots and reloads.
        with Session(root, profile=dir) as s:
            s.open("index.html?start=classic")
            s.wait_for(lambda line: ...)
            s.drag((x0, y0), (x1, y1))
    Screenshots the page asks for (its shot lines) go to shot_dir. With gzip (and brotli) the
    server sends its files compressed when the browser's Accept-Encoding names the encoding,
    brotli before gzip, compressed ahead as a server with precompressed files."""

    def __init__(self, root, size=(480, 800), profile=None, chromium=None, isolated=False, shot_dir=".",
                 done="varnel-exit", quiet=True, gzip=False,
                 brotli=False):
        exe = find_chromium(chromium)
        if not exe:
            raise RuntimeError("no chromium on PATH (set CHROMIUM)")
        self.scratch = tempfile.mkdtemp(prefix="harness-")
        self.profile = profile or os.path.join(self.scratch, "profile")
        os.makedirs(self.profile, exist_ok=True)
        self.server = serve(os.path.abspath(root), isolated, profile_port(self.profile, 0), gzip, brotli)
        self.port = self.server.server_address[1]
        with open(os.path.join(self.profile, "harness-port"), "w") as f:
            f.write(str(self.port))
        self.size = size
        self.browser = Browser(exe, self.profile, size[0], size[1], os.path.join(self.scratch, "chromium.log"))
        self.watching = False
        self._attach()
        opts = argparse.Namespace(done=done, shot_prefix="HARNESS_SHOT ", shot_dir=shot_dir,
                                  cdp_prefix="HARNESS_CDP ", quiet=quiet, timeout=0)
        self.run = Run(self.browser, self.session, opts, sys.stdout)
        self.lines = []  # every console line so far, in order
        self.touch_enabled = False
        self.started = 0.0

    def _attach(self):
        self.target = self.browser.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.session = self.browser.send("Target.attachToTarget", {"targetId": self.target, "flatten": True})["sessionId"]
        for domain in ("Runtime", "Log", "Page"):
            self.browser.send(f"{domain}.enable", session=self.session)
        metrics = {"width": self.size[0], "height": self.size[1], "deviceScaleFactor": 1, "mobile": False}
        self.browser.send("Emulation.setDeviceMetricsOverride", metrics, session=self.session)

    def new_tab(self):
        """Closes the page's tab as a person does (its pagehide runs) and opens an empty one."""
        self.browser.send("Target.closeTarget", {"targetId": self.target})
        self._attach()
        self.run.session = self.session
        self.touch_enabled = False
        if self.watching:
            self.watch_network()

    def watch_network(self, throttle=None, offline=False):
        """Records what the page fetches (Network events); `throttle` = (bits a second down,
        round trip ms) as a phone's network, `offline` as with the network off."""
        self.watching = True
        self.browser.send("Network.enable", session=self.session)
        if throttle or offline:
            down, rtt = throttle or (0, 0)
            self.browser.send("Network.emulateNetworkConditions", {
                "offline": offline, "latency": rtt, "downloadThroughput": down / 8 if down else -1,
                "uploadThroughput": -1}, session=self.session)

    def fetched(self):
        """The page's fetches so far: url -> bytes over the wire (encodedDataLength, headers
        included) and whether a service worker answered."""
        urls, out = {}, {}
        for method, p in self.run.network:
            if method == "Network.responseReceived":
                urls[p["requestId"]] = (p["response"]["url"], p["response"].get("fromServiceWorker", False))
            elif method == "Network.loadingFinished" and p["requestId"] in urls:
                url, worker = urls[p["requestId"]]
                out[url] = (p.get("encodedDataLength", 0), worker)
        return out

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def serve_nothing(self):
        """The page's server goes away: nothing answers from now on."""
        self.server.shutdown()
        self.server.server_close()
        self.server = None

    def close(self):
        if self.browser:
            self.browser.close()
            self.browser = None
        if self.server:
            self.server.shutdown()
            self.server.server_close()
        shutil.rmtree(self.scratch, ignore_errors=True)

    def url(self, page):
        return f"http://127.0.0.1:{self.port}/{page.lstrip('/')}"

    def open(self, page):
        self.started = time.monotonic()
        self.run.navigate(self.url(page))

    def next_line(self, timeout=30.0):
        line = self.run.next_line(time.monotonic() + timeout)
        self.lines.append(line)
        return line

    def wait_for(self, predicate, timeout=30.0):
        """The first console line from now on that satisfies the predicate."""
        deadline = time.monotonic() + timeout
        while True:
            line = self.run.next_line(deadline)
            self.lines.append(line)
            if predicate(line):
                return line

    def diagnostics(self):
        return list(self.run.diagnostics)

    def evaluate(self, expression):
        r = self.browser.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                   "awaitPromise": True}, session=self.session)
        return r.get("result", {}).get("value")

    def mouse(self, kind, x, y, buttons=1):
        """A trusted mouse event at page pixel (x, y): kind is mousePressed, mouseMoved or
        mouseReleased, with the left button."""
        params = {"type": kind, "x": x, "y": y, "button": "left", "buttons": buttons, "clickCount": 1}
        if kind == "mouseMoved":
            params.pop("clickCount")
        self.browser.send("Input.dispatchMouseEvent", params, session=self.session)

    def drag(self, start, end, steps=10, pause=0.016):
        self.mouse("mousePressed", *start)
        for i in range(1, steps + 1):
            f = i / steps
            time.sleep(pause)
            self.mouse("mouseMoved", start[0] + (end[0] - start[0]) * f, start[1] + (end[1] - start[1]) * f)
        time.sleep(pause)
        self.mouse("mouseReleased", *end, buttons=0)

    def touch_drag(self, start, end, steps=10, pause=0.016):
        """The same with one finger on a touch screen (the page sees touch pointer events)."""
        def touch(kind, points):
            self.browser.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points},
                              session=self.session)
        if not self.touch_enabled:
            self.browser.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1},
                              session=self.session)
            self.touch_enabled = True
        touch("touchStart", [{"x": start[0], "y": start[1]}])
        for i in range(1, steps + 1):
            f = i / steps
            time.sleep(pause)
            touch("touchMove", [{"x": start[0] + (end[0] - start[0]) * f, "y": start[1] + (end[1] - start[1]) * f}])
        time.sleep(pause)
        touch("touchEnd", [])

    def key(self, key, code, key_code):
        """A trusted key press and release (key "Escape", code "Escape", key_code 27)."""
        for kind in ("rawKeyDown", "keyUp"):
            self.browser.send("Input.dispatchKeyEvent", {"type": kind, "key": key, "code": code,
                                                         "windowsVirtualKeyCode": key_code}, session=self.session)

    def shot(self, path):
        self.run.shot(path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--root", required=True, help="folder served on localhost")
    ap.add_argument("--page", default="index.html", help="path below the root, query included")
    ap.add_argument("--done", default="HARNESS_DONE", help="the page's last console line")
    ap.add_argument("--timeout", type=float, default=60.0, help="seconds, for all loads")
    ap.add_argument("--loads", type=int, default=1, help="load the page this often (reloads)")
    ap.add_argument("--size", default="800x600", help="viewport WIDTHxHEIGHT")
    ap.add_argument("--screenshot", help="PNG of the page when it is done")
    ap.add_argument("--shot-prefix", default="HARNESS_SHOT ", help="console prefix for a screenshot")
    ap.add_argument("--shot-dir", default=".", help="where those screenshots go")
    ap.add_argument("--cdp-prefix", default="HARNESS_CDP ",
                    help='console prefix for a DevTools command: {"method": ..., "params": ...}')
    ap.add_argument("--user-data-dir", help="browser profile, kept (default: a fresh one)")
    ap.add_argument("--port", type=int, default=0, help="server port (default: a free one, or "
                    "the one a kept profile was served on, so its storage is found again)")
    ap.add_argument("--out", help="write the console lines here instead of stdout")
    ap.add_argument("--chromium", help="the browser to run")
    ap.add_argument("--isolated", action="store_true", help="serve with COOP/COEP headers")
    ap.add_argument("--browser-log", help="keep Chromium's own output in this file")
    ap.add_argument("--quiet", action="store_true", help="keep the page's diagnostics off stderr")
    opts = ap.parse_args()

    exe = find_chromium(opts.chromium)
    if not exe:
        named = opts.chromium or os.environ.get("CHROMIUM")
        what = f"{named} not found" if named else "no chromium on PATH (set --chromium or CHROMIUM)"
        print(f"harness: {what}", file=sys.stderr)
        return 2
    width, height = (int(v) for v in opts.size.lower().split("x"))
    scratch = tempfile.mkdtemp(prefix="harness-")
    profile = opts.user_data_dir or os.path.join(scratch, "profile")
    os.makedirs(profile, exist_ok=True)
    log_path = opts.browser_log or os.path.join(scratch, "chromium.log")
    port = profile_port(profile, opts.port)
    try:
        server = serve(os.path.abspath(opts.root), opts.isolated, port)
    except OSError as e:
        print(f"harness: cannot serve on port {port}: {e}", file=sys.stderr)
        shutil.rmtree(scratch, ignore_errors=True)
        return 2
    port = server.server_address[1]
    with open(os.path.join(profile, "harness-port"), "w") as f:
        f.write(str(port))
    url = f"http://127.0.0.1:{port}/{opts.page.lstrip('/')}"
    out = open(opts.out, "w", encoding="utf-8") if opts.out else sys.stdout
    browser = None
    run = None
    code = 2
    try:
        browser = Browser(exe, profile, width, height, log_path)
        target = browser.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        attach = {"targetId": target, "flatten": True}
        session = browser.send("Target.attachToTarget", attach)["sessionId"]
        for domain in ("Runtime", "Log", "Page"):
            browser.send(f"{domain}.enable", session=session)
        metrics = {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False}
        browser.send("Emulation.setDeviceMetricsOverride", metrics, session=session)
        run = Run(browser, session, opts, out)
        deadline = time.monotonic() + opts.timeout
        for _ in range(max(opts.loads, 1)):
            code = run.load(url, deadline)
            if code != 0:
                break
        if code == 0 and opts.screenshot:
            run.shot(opts.screenshot)
    except (OSError, RuntimeError) as e:
        print(f"harness: {e}", file=sys.stderr)
        code = 2
    finally:
        if browser:
            browser.close()
        if code == 2 and not (run and run.page_done):
            tail = open(log_path, errors="replace").read().splitlines()[-20:]
            print("harness: chromium said:\n  " + "\n  ".join(tail), file=sys.stderr)
        server.shutdown()
        server.server_close()
        if out is not sys.stdout:
            out.close()
        else:
            out.flush()
        shutil.rmtree(scratch, ignore_errors=True)
    return code


if __name__ == "__main__":
    sys.exit(main())
