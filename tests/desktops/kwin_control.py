#!/usr/bin/python3
"""Control of a headless KWin 5.27 or 6.3 that kde-session.sh started. From the command line, in that desktop's
environment (`source "$DESKTOP_DIR/kde/kde.env"`: DBUS_SESSION_BUS_ADDRESS, XDG_RUNTIME_DIR, KWIN_LOG, FAKE_INPUT):

  kwin_control.py js 'CODE'             runs CODE as a KWin script; what it passes to out(VALUE) is printed as JSON
  kwin_control.py windows               one JSON line per window: caption, class, pid, frame, focus, client type...
  kwin_control.py wait TITLE [SECONDS]  waits until a normal window whose caption contains TITLE is active
  kwin_control.py close TITLE           closeWindow() of the normal windows whose caption contains TITLE
  kwin_control.py shot FILE.png         org.kde.KWin.ScreenShot2.CaptureArea of the whole screen, written as PNG
  kwin_control.py keys ACTION...          input through fake_input (org_kde_kwin_fake_input): down:CODE up:CODE
                                        tap:CODE (evdev key codes), move:X,Y, click:BUTTON (272 left), sleep:S
  kwin_control.py click X Y [BUTTON]    move, then click BUTTON (evdev: 272 left, 273 right, 274 middle)

From Python: KWin(env), env being the desktop's environment (a dict of its env file).

KWin scripts cannot return values over D-Bus; js() has the script print() a marked line, which KWin writes to its
log (kde-session.sh turns on kwin_scripting debug output and sends KWin's output to $KWIN_LOG), and reads it there.
"""
import json
import os
import struct
import subprocess
import sys
import tempfile
import threading
import time
import uuid
import zlib

from gi.repository import Gio, GLib

from gnome_shell import connect, wait_listed_window

# KWin 6 renamed the calls (windowList, workspaceWidth) and has no windowId, but a window's class shows in its name
# ("KWin::X11Window(0x...)"). Every script starts with PRELUDE_JS, which gives both releases' windows one way.
PRELUDE_JS = r'''const windowList = () => workspace.windowList ? workspace.windowList() : workspace.clientList();
const isX11 = c => c.windowId !== undefined ? c.windowId != 0 : String(c).indexOf('X11Window') >= 0;
const screenSize = () => workspace.workspaceWidth !== undefined ? [workspace.workspaceWidth, workspace.workspaceHeight]
                                                                 : [workspace.displayWidth, workspace.displayHeight];
'''
# A Wayland window's noBorder says nothing of what is drawn: there a frame larger than the surface is a decoration.
WINDOWS_JS = r'''out(windowList().map(c => { const f = c.frameGeometry; const b = c.bufferGeometry;
  return {title: c.caption, cls: String(c.resourceClass), pid: c.pid, x: f.x, y: f.y, w: f.width, h: f.height,
          above: c.keepAbove, focus: c.active,
          decorated: !c.noBorder && (isX11(c) || f.height != b.height || f.width != b.width),
          client: isX11(c) ? 'x11' : 'wayland', normal: c.normalWindow, popup: c.popupWindow, layer: c.layer,
          stack: c.stackingOrder}; }));'''


def _png(path, width, height, rows):
    """Writes 8-bit RGB rows (bytes, width * 3 each) as a PNG."""
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)
    raw = b''.join(b'\0' + r for r in rows)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
                + chunk(b'IDAT', zlib.compress(raw, 6)) + chunk(b'IEND', b''))


class KWin:
    """One desktop, reached through its session bus, its log and its fake input client."""

    def __init__(self, env):
        self.env = env
        self.conn = connect(env['DBUS_SESSION_BUS_ADDRESS'])

    def _call(self, path, iface, method, args=None):
        return self.conn.call_sync('org.kde.KWin', path, iface, method, args, None, Gio.DBusCallFlags.NONE, 20000,
                                   None).unpack()

    def _scripting(self, method, args=None):
        return self._call('/Scripting', 'org.kde.kwin.Scripting', method, args)

    def js(self, code, timeout=5.0):
        """Runs code as a KWin script, with out(value) to hand back one JSON-able value; returns that value."""
        log = self.env['KWIN_LOG']
        mark = 'TESTSCRIPT-' + uuid.uuid4().hex
        src = (PRELUDE_JS + 'function out(v) { print("%s " + JSON.stringify(v)); }\n'
               'try {\n%s\n} catch (e) { print("%s " + JSON.stringify({error: String(e)})); }\n' % (mark, code, mark))
        fd, path = tempfile.mkstemp(suffix='.js', dir=self.env['XDG_RUNTIME_DIR'])
        os.write(fd, src.encode())
        os.close(fd)
        start = os.path.getsize(log)
        result, found = None, False
        try:
            self._scripting('loadScript', GLib.Variant('(ss)', (path, mark)))
            self._scripting('start')
            end = time.monotonic() + timeout
            while time.monotonic() < end and not found:
                with open(log, errors='replace') as f:
                    f.seek(start)
                    text = f.read()
                i = text.find(mark + ' ')
                if i >= 0:
                    result, found = json.loads(text[i + len(mark) + 1:].split('\n', 1)[0]), True
                else:
                    time.sleep(0.02)
        finally:
            self._scripting('unloadScript', GLib.Variant('(s)', (mark,)))
            os.unlink(path)
        if not found:
            raise TimeoutError('no answer from the KWin script within %.0f s (see %s)' % (timeout, log))
        if isinstance(result, dict) and list(result) == ['error']:
            raise RuntimeError(result['error'])
        return result

    def load_persistent(self, code, name):
        """Loads a script that stays loaded (signal handlers, e.g. workspace.clientAdded), once per KWin run.
        Returns False when a script of that name is loaded already."""
        (loaded,) = self._scripting('isScriptLoaded', GLib.Variant('(s)', (name,)))
        if loaded:
            return False
        path = os.path.join(self.env['XDG_RUNTIME_DIR'], '%s.js' % name)
        with open(path, 'w') as f:
            f.write(code)
        self._scripting('loadScript', GLib.Variant('(ss)', (path, name)))
        self._scripting('start')
        return True

    def windows(self):
        """Every window KWin manages; x, y, w, h are the frame's."""
        return self.js(WINDOWS_JS)

    def wait_window(self, title, timeout=10.0, focus=True):
        """The first normal window whose caption contains `title` (and, by default, is active), or None."""
        return wait_listed_window(self.windows, title, timeout, focus)

    def close(self, title):
        """Closes, as the close button does, the normal windows whose caption contains `title`."""
        return self.js('out(windowList().filter(c => c.normalWindow && c.caption.indexOf(%s) >= 0)'
                       '.map(c => { c.closeWindow(); return c.caption; }));' % json.dumps(title))

    def shot(self, path):
        """The whole screen as a PNG at `path`; returns KWin's metadata (width, height, stride, format...)."""
        size = self.js('out(screenSize());')
        r, w = os.pipe()
        chunks = []

        def read_all():  # KWin writes the image into the pipe before it answers: read while the call waits
            while True:
                data = os.read(r, 1 << 20)
                if not data:
                    break
                chunks.append(data)
        reader = threading.Thread(target=read_all, daemon=True)
        reader.start()
        fds = Gio.UnixFDList.new()
        index = fds.append(w)  # a duplicate of w: both copies must be closed, or the reader never sees the end
        os.close(w)
        try:
            try:
                res, _ = self.conn.call_with_unix_fd_list_sync(
                    'org.kde.KWin', '/org/kde/KWin/ScreenShot2', 'org.kde.KWin.ScreenShot2', 'CaptureArea',
                    GLib.Variant('(iiuua{sv}h)', (0, 0, size[0], size[1], {}, index)), None, Gio.DBusCallFlags.NONE,
                    20000, fds, None)
            except GLib.Error as error:
                # KWin 6 takes screenshots only when it draws with OpenGL, which its virtual output does only on a
                # GPU's render node.
                raise RuntimeError(f"KWin takes no screenshot here ({error.message})") from None
        finally:
            for fd in fds.steal_fds():
                os.close(fd)
        meta = res.unpack()[0]
        reader.join(10)
        os.close(r)
        if reader.is_alive():
            raise TimeoutError('the screenshot pipe did not end')
        data = b''.join(chunks)
        width, height, stride = meta['width'], meta['height'], meta['stride']
        rows = []
        for y in range(height):  # QImage 32-bit formats: B, G, R, A (or X) bytes in memory on little-endian machines
            px = data[y * stride:y * stride + width * 4]
            rgb = bytearray(width * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = px[2::4], px[1::4], px[0::4]
            rows.append(bytes(rgb))
        _png(path, width, height, rows)
        return meta

    def fake_input(self, actions):
        """Runs the fake_input client (kde-session.sh builds it; kde.env names it in FAKE_INPUT) with these actions."""
        env = dict(os.environ, WAYLAND_DISPLAY=self.env['WAYLAND_DISPLAY'], XDG_RUNTIME_DIR=self.env['XDG_RUNTIME_DIR'])
        subprocess.run([self.env['FAKE_INPUT']] + list(actions), check=True, env=env)


def main(argv):
    if not argv:
        print(__doc__, end='')
        return 2
    cmd, args = argv[0], argv[1:]
    kwin = KWin(os.environ)
    if cmd == 'js':
        print(json.dumps(kwin.js(args[0])))
    elif cmd == 'windows':
        for w in kwin.windows():
            print(json.dumps(w))
    elif cmd == 'wait':
        w = kwin.wait_window(args[0], float(args[1]) if len(args) > 1 else 10.0)
        print(json.dumps(w))
        return 0 if w else 1
    elif cmd == 'close':
        print(json.dumps(kwin.close(args[0])))
    elif cmd == 'shot':
        meta = kwin.shot(args[0])
        print(os.path.abspath(args[0]), json.dumps(meta))
    elif cmd == 'keys':
        kwin.fake_input(args)
    elif cmd == 'click':
        kwin.fake_input(['move:%s,%s' % (args[0], args[1]), 'click:%s' % (args[2] if len(args) > 2 else 272)])
    else:
        print(__doc__, end='')
        return 2
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
