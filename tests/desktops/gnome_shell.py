#!/usr/bin/python3
"""Control of a headless GNOME Shell 43 or 48 that gnome-session.sh started. From the command line, in that desktop's
environment (`source "$DESKTOP_DIR/gnome/gnome.env"`):

  gnome_shell.py eval 'JS'                  org.gnome.Shell.Eval; prints the value as JSON (needs unsafe mode)
  gnome_shell.py windows                    one JSON line per window: title, class, client type, frame, focus, pid...
  gnome_shell.py wait TITLE [SECONDS]       waits until a normal window whose title contains TITLE has the focus
  gnome_shell.py close TITLE                MetaWindow.delete() of the normal windows whose title contains TITLE
  gnome_shell.py shot FILE.png              org.gnome.Shell.Screenshot of the whole screen (FILE made absolute)
  gnome_shell.py move X Y                   the pointer to X, Y (a Clutter virtual pointer made inside the shell)
  gnome_shell.py click X Y [BUTTON]         move, then press and release BUTTON (1 left, 2 middle, 3 right)
  gnome_shell.py keys ACTION...               keys through org.gnome.Mutter.RemoteDesktop, evdev codes:
                                            down:CODE up:CODE tap:CODE sym:KEYSYM(tap) sleep:SECONDS
                                            e.g. keys down:56 tap:79 tap:81 tap:82 up:56  (Alt + KP_1 KP_3 KP_0)
  gnome_shell.py keyd                       the keyboard daemon that gnome-session.sh starts (see Keys, keyd)

From Python: GnomeShell(env), env being the desktop's environment (a dict of its env file).
"""
import json
import os
import socket
import sys
import time

from gi.repository import Gio, GLib


def connect(address):
    """A connection of its own to the session bus at address (never the process's shared one: a test may drive
    two desktops, and each has its own bus)."""
    return Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
        None, None)


def wait_listed_window(windows, title, timeout, focus):
    """The first normal window of windows() whose title contains `title` (and, if asked, has the focus), or None."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        for w in windows():
            if w['normal'] and title in (w['title'] or '') and (w['focus'] or not focus):
                return w
        time.sleep(0.1)
    return None


def call(conn, dest, path, iface, method, args=None, reply_type=None, timeout_ms=20000):
    reply = conn.call_sync(dest, path, iface, method, args, GLib.VariantType(reply_type) if reply_type else None,
                           Gio.DBusCallFlags.NONE, timeout_ms, None)
    return reply.unpack() if reply is not None else None


WINDOWS_JS = r'''global.get_window_actors().map(a => { const w = a.meta_window; const r = w.get_frame_rect();
  const b = w.get_buffer_rect();
  return {title: w.get_title(), cls: w.get_wm_class(), client: w.get_client_type() == 0 ? 'wayland' : 'x11',
          x: r.x, y: r.y, w: r.width, h: r.height, bx: b.x, by: b.y, bw: b.width, bh: b.height,
          above: w.is_above(), decorated: w.decorated, focus: w.has_focus(), pid: w.get_pid(),
          layer: w.get_layer(), type: w.get_window_type(), normal: w.get_window_type() == 0,
          minimized: w.minimized, id: w.get_id(), attached: w.is_attached_dialog()}; })'''

POINTER_JS = r'''(() => { const Clutter = imports.gi.Clutter; const GLib = imports.gi.GLib;
  if (!global._testPointer) global._testPointer = Clutter.get_default_backend().get_default_seat()
      .create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
  const d = global._testPointer; const t = GLib.get_monotonic_time();
  d.notify_absolute_motion(t, %f, %f);
  %s
  return true; })()'''


class GnomeShell:
    """One desktop, reached through its session bus and its runtime directory."""

    def __init__(self, env):
        self.env = env
        self.conn = connect(env['DBUS_SESSION_BUS_ADDRESS'])

    def eval(self, js):
        """Runs JS inside the shell (org.gnome.Shell.Eval, unsafe mode only) and returns its value, from JSON."""
        ok, out = call(self.conn, 'org.gnome.Shell', '/org/gnome/Shell', 'org.gnome.Shell', 'Eval',
                       GLib.Variant('(s)', (js,)))
        if not ok:
            raise RuntimeError('Eval failed: %s' % out)
        return json.loads(out) if out else None

    def windows(self):
        """Every window the shell shows, bottom to top. type 0 is a normal window (Meta.WindowType.NORMAL); x, y,
        w, h are the frame's; attached, a modal dialog that the shell holds to its parent's middle, without buttons
        on its title bar (GNOME Shell 48 with Qt 6.8's message boxes)."""
        return self.eval(WINDOWS_JS)

    def wait_window(self, title, timeout=10.0, focus=True):
        """The first normal window whose title contains `title` (and, by default, has the keyboard focus), or None."""
        return wait_listed_window(self.windows, title, timeout, focus)

    def close(self, title):
        """Closes, as the window's close button does, the normal windows whose title contains `title`.
        Normal windows only: MetaWindow.delete() on an open Wayland popup (a menu) crashed gnome-shell 43."""
        return self.eval('global.get_window_actors().map(a => a.meta_window)'
                         '.filter(w => w.get_window_type() == 0 && (w.get_title() || "").includes(%s))'
                         '.map(w => { w.delete(global.get_current_time()); return w.get_title(); })'
                         % json.dumps(title))

    def shot(self, path):
        """A PNG of the whole screen at `path`; returns (success, file written). Needs unsafe mode."""
        return call(self.conn, 'org.gnome.Shell.Screenshot', '/org/gnome/Shell/Screenshot',
                    'org.gnome.Shell.Screenshot', 'Screenshot', GLib.Variant('(bbs)', (False, False, os.path.abspath(path))))

    def pointer(self, x, y, button=None):
        """Moves the pointer to x, y (one virtual pointer, made inside the shell on first use and kept) and, with
        `button` (1 left, 2 middle, 3 right), clicks there. gnome-session.sh moves it once at start, because the
        first click of a fresh virtual pointer is lost."""
        self.eval(POINTER_JS % (x, y, ''))
        if button:
            time.sleep(0.05)
            self.eval(POINTER_JS % (x, y, 'd.notify_button(t, %d, Clutter.ButtonState.PRESSED);' % button))
            time.sleep(0.08)
            self.eval(POINTER_JS % (x, y, 'd.notify_button(t, %d, Clutter.ButtonState.RELEASED);' % button))

    def button(self, x, y, button, pressed):
        self.eval(POINTER_JS % (x, y, 'd.notify_button(t, %d, Clutter.ButtonState.%s);'
                                % (button, 'PRESSED' if pressed else 'RELEASED')))

    def keys(self, actions):
        """Sends key actions through the keyboard daemon, or, when none runs, through a session of its own."""
        path = keyd_socket(self.env)
        if os.path.exists(path):
            c = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            c.connect(path)
            with c, c.makefile('rw') as f:
                f.write(' '.join(actions) + '\n')
                f.flush()
                reply = f.readline().strip()
                if reply != 'ok':
                    raise RuntimeError(reply or 'keyboard daemon closed the connection')
        else:
            k = Keys(self.env)
            k.run(actions)
            time.sleep(0.2)
            k.stop()


class Keys:
    """A keyboard: one org.gnome.Mutter.RemoteDesktop session. The session belongs to the D-Bus connection that
    made it and ends with it, so it gets a connection of its own."""

    def __init__(self, env):
        self.conn = connect(env['DBUS_SESSION_BUS_ADDRESS'])
        (self.path,) = call(self.conn, 'org.gnome.Mutter.RemoteDesktop', '/org/gnome/Mutter/RemoteDesktop',
                            'org.gnome.Mutter.RemoteDesktop', 'CreateSession', None, '(o)')
        self._session('Start')
        time.sleep(0.1)
        # The first key press of a new session is lost (a typed 'a' arrives as its release alone): spend it on Shift.
        self.code(42, True)
        time.sleep(0.03)
        self.code(42, False)
        time.sleep(0.1)

    def _session(self, method, args=None):
        return call(self.conn, 'org.gnome.Mutter.RemoteDesktop', self.path,
                    'org.gnome.Mutter.RemoteDesktop.Session', method, args)

    def code(self, code, down):
        self._session('NotifyKeyboardKeycode', GLib.Variant('(ub)', (code, down)))

    def sym(self, keysym, down):
        self._session('NotifyKeyboardKeysym', GLib.Variant('(ub)', (keysym, down)))

    def run(self, actions, gap=0.03):
        for action in actions:
            kind, _, value = action.partition(':')
            if kind == 'sleep':
                time.sleep(float(value))
                continue
            if kind not in ('down', 'up', 'tap', 'sym'):
                raise ValueError('unknown key action %r' % action)
            v = int(value, 0)
            if kind == 'sym':
                self.sym(v, True)
                time.sleep(gap)
                self.sym(v, False)
            else:
                if kind in ('down', 'tap'):
                    self.code(v, True)
                if kind == 'tap':
                    time.sleep(gap)
                if kind in ('up', 'tap'):
                    self.code(v, False)
            time.sleep(gap)

    def stop(self):
        try:
            self._session('Stop')
        except GLib.Error:
            pass


def keyd_socket(env):
    return os.path.join(env['XDG_RUNTIME_DIR'], 'keyd.sock')


def keyd(env):
    """A keyboard that stays plugged in: one RemoteDesktop session for the desktop's whole life. Without one the
    headless seat has no keyboard at all, and a session made per command adds and removes the keyboard each time,
    which loses the first key and leaves an open Wayland popup (menu) without keys. Protocol on the Unix socket:
    one line of key actions in, 'ok' or 'error ...' out."""
    path = keyd_socket(env)
    k = Keys(env)
    if os.path.exists(path):
        os.unlink(path)
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(path + '.new')
    server.listen(4)
    os.rename(path + '.new', path)  # the socket's name appears only once it takes connections
    while True:
        conn, _ = server.accept()
        with conn, conn.makefile('rw') as f:
            for line in f:
                try:
                    k.run(line.split())
                    f.write('ok\n')
                except Exception as e:  # report any failure to the client, keep the keyboard
                    f.write('error %s\n' % e)
                f.flush()


def main(argv):
    if not argv:
        print(__doc__, end='')
        return 2
    cmd, args = argv[0], argv[1:]
    if cmd == 'keyd':
        keyd(os.environ)
        return 0
    shell = GnomeShell(os.environ)
    if cmd == 'eval':
        print(json.dumps(shell.eval(args[0])))
    elif cmd == 'windows':
        for w in shell.windows():
            print(json.dumps(w))
    elif cmd == 'wait':
        w = shell.wait_window(args[0], float(args[1]) if len(args) > 1 else 10.0)
        print(json.dumps(w))
        return 0 if w else 1
    elif cmd == 'close':
        print(json.dumps(shell.close(args[0])))
    elif cmd == 'shot':
        ok, written = shell.shot(args[0])
        print(written)
        return 0 if ok else 1
    elif cmd == 'move':
        shell.pointer(float(args[0]), float(args[1]))
    elif cmd == 'click':
        shell.pointer(float(args[0]), float(args[1]), int(args[2]) if len(args) > 2 else 1)
    elif cmd == 'keys':
        shell.keys(args)
    else:
        print(__doc__, end='')
        return 2
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
