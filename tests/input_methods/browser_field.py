"""A browser's text area as a native Wayland client of a test desktop, for the input-method tests: the page of
typing_clients.py shows its text in the window's title, which the compositor reports, and the field speaks to the
tests as im_cases.Field does."""

import os
import queue
import shutil
import subprocess
import tempfile
import threading
import time

from im_cases import Field
from typing_clients import PAGE, chromium_command, firefox_command, text_in_title

# The page shows this many of its last characters in the title: enough for the longest case.
TAIL = 30
BROWSERS = {
    "Firefox": (firefox_command, {"MOZ_ENABLE_WAYLAND": "1"}, []),
    "Chromium": (chromium_command, {},
                 ["--ozone-platform=wayland", "--enable-wayland-ime", "--wayland-text-input-version=3"]),
}


class WaylandBrowserField(Field):
    def __init__(self, desktop, name, env):
        command, extra_env, flags = BROWSERS[name]
        self.title = name
        self.desktop = desktop
        self.folder = tempfile.mkdtemp(prefix="runetab-browser-")
        page = os.path.join(self.folder, "field.html")
        with open(page, "w", encoding="utf-8") as out:
            out.write(PAGE)
        self.process = subprocess.Popen(command(self.folder, f"file://{page}?{TAIL}") + flags,
                                        env=dict(env, HOME=self.folder, **extra_env), stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.lines = queue.Queue()
        self.text, self.text_time_us, self.keys, self.menus, self.ready = "", 0, [], 0, False
        self.stopping = False
        threading.Thread(target=self._poll, daemon=True).start()
        self.wait_for(lambda: self.ready, f"{name}'s page focused on Wayland", timeout=60)

    def window(self):
        for window in self.desktop.windows():
            if window["normal"] and "text:" in (window["title"] or "") and window["client"] == "wayland":
                return window
        return None

    def _poll(self):
        seen, text = None, ""
        while not self.stopping:
            try:
                window = self.window()
            except Exception:  # the desktop is going away with the test
                return
            if window and window["focus"] and window["title"] != seen:
                seen = window["title"]
                text = text_in_title(seen, text)
                self.lines.put("ready")
                self.lines.put(f"text {time.monotonic_ns() // 1000} {text}")
            time.sleep(0.05)

    def close(self):
        self.stopping = True
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)

    kill = close
