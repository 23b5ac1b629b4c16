#!/usr/bin/python3
"""Gives kwin_wayland a free X display number for its Xwayland, as kwin_wayland_wrapper does in a Plasma session
(the wrapper cannot be used here: it execs the installed kwin_wayland, which will not start in a container).

  kwin_xsockets.py FIRST NUMBER_FILE KWIN_WAYLAND [ARGS...]

Takes the first free display from :FIRST up (the lock file /tmp/.X<N>-lock, made exclusively, with this process's
pid, which stays KWin's pid; the socket /tmp/.X11-unix/X<N> and its abstract twin), writes N to NUMBER_FILE, then
execs KWIN_WAYLAND ARGS with both sockets open and --xwayland-fd FD --xwayland-fd FD --xwayland-display :N added.
KWin starts Xwayland on them when the first X client connects. The caller removes the lock file and the socket
after KWin has ended."""
import os
import socket
import sys

if len(sys.argv) < 4 or not sys.argv[1].isdigit():
    sys.exit(__doc__)
first, number_file, argv = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
os.makedirs('/tmp/.X11-unix', mode=0o1777, exist_ok=True)


def take(n):
    """The two listening sockets of display n, or None when another server has it."""
    lock = '/tmp/.X%d-lock' % n
    try:
        fd = os.open(lock, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
    except FileExistsError:
        return None
    os.write(fd, b'%10d\n' % os.getpid())
    os.close(fd)
    path = '/tmp/.X11-unix/X%d' % n
    if os.path.exists(path):
        os.unlink(path)  # a stale socket: nobody held the lock
    sockets = []
    try:
        for address in (path, '\0' + path):
            s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            s.bind(address)
            s.listen(32)
            os.set_inheritable(s.fileno(), True)
            sockets.append(s)
    except OSError:  # the abstract name is held by a server without a lock file
        for s in sockets:
            s.close()
        if sockets:
            os.unlink(path)
        os.unlink(lock)
        return None
    return sockets


for n in range(first, first + 200):
    sockets = take(n)
    if sockets:
        break
else:
    sys.exit('kwin_xsockets: no free X display from :%d' % first)
with open(number_file, 'w') as f:
    f.write('%d\n' % n)
argv += ['--xwayland-fd', str(sockets[0].fileno()), '--xwayland-fd', str(sockets[1].fileno()),
         '--xwayland-display', ':%d' % n]
os.execvp(argv[0], argv)
