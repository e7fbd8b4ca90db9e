#!/usr/bin/env python3
"""Drives the Windows client under Wine against the demo server, as a user would.

  login_under_wine.py CLIENT_DIR DEMO_SERVER OUT_DIR

CLIENT_DIR holds the deployed Tarvik_client.exe with the operator's
Setting.ini, as shipped; DEMO_SERVER is the demo operator server built for
this machine. Wine's prefix and the X display come from the environment
(WINEPREFIX, DISPLAY). The run: the login window shows;
a wrong password is refused; the right one, with the password remembered,
opens the main window with the user's module row; a module button opens no
page (this build has no browser) and the support log says so; logging out
shows the login window again, and Escape there ends the program with code 0.
Before that, the main window's maximise box restores it, its title band moves
it and its right border widens it. With the folder's Setting.ini read-only,
a remembered login goes to the user's own copy under %LOCALAPPDATA%, and the
folder's file stays as it was.
Setting.ini must then be in the Windows form: CRLF lines, the password sealed
by the system's protection. A second run, at Windows' 150 % display scale,
with "CodePage=936" and a server that reads forms as GBK, logs in a Chinese
name and password pasted into the fields: the server knows the name, and
Setting.ini holds it in code page 936.
Screenshots and logs go to OUT_DIR. Exits non-zero with the reason on the
first step that fails.
"""
import os
import re
import shlex
import shutil
import socket
import subprocess
import sys
import time

# The login window's controls, from the program's skin (IDW_LOGIN): the centre
# of each, relative to the window.
SERVER_FIELD = (268 + 80, 190 + 9)
REMEMBER_BOX = (446 + 10, 283 + 9)
LOGIN_SIZE = (626, 440)
# The main window's first module button, and the logout link from its right
# edge (IDW_MAIN); its maximise box from the right edge, a point of its title
# band, its size when not maximised.
MODULE_BUTTON = (120, 60)
LOGOUT_FROM_RIGHT = (56, 86)
MAXIMIZE_BOX_FROM_RIGHT = (42, 13)
TITLE_BAND = (300, 14)
MAIN_SKIN_SIZE = (1000, 650)


# What Wine's commands are started through: empty, or a command that runs them
# as the prefix's owner when that is another user (install_under_wine.py).
WINE_AS = shlex.split(os.environ.get("TARVIK_WINE_AS", ""))


def wine(*args):
    return [*WINE_AS, "wine", *args]


def wineserver(*args):
    return [*WINE_AS, "wineserver", *args]


# The scale of the run under way, Windows' display setting (LogPixels / 96):
# the points above are the skin's, in logical pixels; the X display's are
# physical.
scale = 1.0


def px(value):
    return round(value * scale)


def from_right(window, offset):
    """The point offset from window's right edge, in logical pixels."""
    return (window[3] / scale - offset[0], offset[1])


def set_display_scale(log_pixels):
    """Windows' display scale for the programs started next in the prefix."""
    global scale
    subprocess.run(wine("reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t", "REG_DWORD",
                        "/d", str(log_pixels), "/f"), capture_output=True, check=True)
    subprocess.run(wineserver("-w"), check=True)
    scale = log_pixels / 96


# What a failure's line starts with.
RUN_NAME = "login under Wine"


def fail(text):
    print(RUN_NAME + ": FAILED - " + text, flush=True)
    sys.exit(1)


def wait_for(what, check, seconds=60, step=0.25):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = check()
        if value:
            return value
        time.sleep(step)
    fail("timed out waiting for " + what)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout


def client_windows():
    """The client's visible top-level windows: (id, x, y, width, height)."""
    found = []
    for wid in xdotool("search", "--onlyvisible", "--classname", "tarvik_client.exe").split():
        geometry = dict(re.findall(r"(\w+)=(\d+)", xdotool("getwindowgeometry", "--shell", wid)))
        if geometry:
            found.append((wid, int(geometry["X"]), int(geometry["Y"]), int(geometry["WIDTH"]),
                          int(geometry["HEIGHT"])))
    return found


def login_window():
    for window in client_windows():
        if window[3:] == (px(LOGIN_SIZE[0]), px(LOGIN_SIZE[1])):
            return window
    return None


def main_window():
    # The main window shows maximised, larger than the login window.
    for window in client_windows():
        if window[3] > 800 and window[4] > 500:
            return window
    return None


def click(window, point):
    xdotool("mousemove", str(window[1] + px(point[0])), str(window[2] + px(point[1])))
    time.sleep(0.2)
    xdotool("click", "1")
    time.sleep(0.3)


def drag(window, point, by):
    """Drags with the left button from point of window by (dx, dy), in steps."""
    x, y = window[1] + px(point[0]), window[2] + px(point[1])
    by = (px(by[0]), px(by[1]))
    xdotool("mousemove", str(x), str(y))
    time.sleep(0.2)
    xdotool("mousedown", "1")
    time.sleep(0.2)
    for step in (1, 2):
        xdotool("mousemove", str(x + by[0] * step // 2), str(y + by[1] * step // 2))
        time.sleep(0.2)
    xdotool("mouseup", "1")
    time.sleep(0.5)


def main_window_where(what, check):
    """The main window once check(window) holds for it."""
    def found():
        window = main_window()
        return window if window and check(window) else None

    return wait_for(what, found, 30)


def keys(*names):
    for name in names:
        xdotool("key", name)
        time.sleep(0.15)


def type_text(text):
    xdotool("type", "--delay", "60", text)
    time.sleep(0.2)


def paste(text):
    """Replaces the focused field's text by pasting it from the X clipboard.
    xdotool cannot type Chinese into Wine's windows: it lends one spare key
    code to every character, and Wine keeps the first character it read there."""
    holder = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard"], stdin=subprocess.PIPE,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    holder.stdin.write(text.encode("utf-8"))
    holder.stdin.close()
    time.sleep(0.5)
    keys("ctrl+a", "ctrl+v")
    time.sleep(0.3)
    holder.terminate()
    holder.wait()


def screenshot(out, name):
    subprocess.run(["import", "-window", "root", os.path.join(out, name)], check=False)


def login_posts(log_path):
    if not os.path.exists(log_path):
        return []
    with open(log_path, encoding="utf-8", errors="replace") as f:
        return [line for line in f if "/tms/login.do" in line and '"POST"' in line]


def local_app_data_files(name):
    """The paths of %LOCALAPPDATA%\\Tarvik_client\\name of the prefix's users that exist."""
    users = os.path.join(os.environ["WINEPREFIX"], "drive_c", "users")
    found = []
    for user in os.listdir(users) if os.path.isdir(users) else []:
        path = os.path.join(users, user, "AppData", "Local", "Tarvik_client", name)
        if os.path.exists(path):
            found.append(path)
    return found


def find_missing_view_line():
    """The support log's line saying a page had no view to show it, if written."""
    for path in local_app_data_files("client.log"):
        with open(path, encoding="utf-8", errors="replace") as f:
            for line in f:
                if "browser: no view to show" in line:
                    return line
    return None


def fill_login(window, server, user, password):
    click(window, SERVER_FIELD)
    keys("ctrl+a")
    type_text(server)
    keys("Tab")
    keys("ctrl+a")
    type_text(user)
    keys("Tab")
    type_text(password)


def write_settings(client_dir, server, extra_setting=""):
    """A fresh Setting.ini as the demo ships it, pointing at server, with
    extra_setting added to [Setting]; written as on Windows, with CRLF lines."""
    source_ini = os.path.join(os.path.dirname(__file__), "..", "..", "tools", "demo-server", "Setting.ini")
    with open(source_ini, encoding="utf-8") as f:
        ini = re.sub(r"(?m)^Server=.*$", "Server=" + server, f.read())
    ini = ini.replace("[URL]", extra_setting + ("\n" if extra_setting else "") + "[URL]", 1)
    ini_path = os.path.join(client_dir, "Setting.ini")
    with open(ini_path, "w", encoding="utf-8", newline="\r\n") as f:
        f.write(ini)
    return ini_path


def read_settings(ini_path):
    """Setting.ini's bytes, after checking the Windows form every write keeps:
    CRLF lines, a remembered password sealed by the system's protection."""
    with open(ini_path, "rb") as f:
        written = f.read()
    if b"\r\n" not in written or re.search(rb"(?<!\r)\n", written):
        fail("Setting.ini is not written with CRLF lines: %r" % written[:200])
    if not re.search(rb"(?m)^UserPsw=dpapi1:", written):
        fail("the remembered password is not sealed by the system's protection: %r" % written[:300])
    if not re.search(rb"(?m)^BaoCun=1\r$", written):
        fail("the remembered login is not in Setting.ini: %r" % written[:300])
    return written


class Run:
    """The demo server and the client of one run, stopped on leaving."""

    def __init__(self, client_dir, demo_server, out, name, server_args=()):
        self.out = out
        self.port, track_port = free_port(), free_port()
        self.server = "127.0.0.1:%d" % self.port
        self.demo_log = os.path.join(out, name + "-demo-server.log")
        if os.path.exists(self.demo_log):
            os.remove(self.demo_log)
        self.demo = subprocess.Popen(
            [demo_server, "--port", str(self.port), "--track-port", str(track_port), "--log", self.demo_log,
             *server_args], stdout=open(os.path.join(out, name + "-demo-server.out"), "w"), stderr=subprocess.STDOUT)
        self.client = None
        self.client_dir = client_dir
        self.name = name

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        if self.client and self.client.poll() is None:
            self.client.kill()
        self.demo.terminate()
        self.demo.wait()

    def start_client(self):
        def server_up():
            if self.demo.poll() is not None:
                fail("the demo server ended (see %s-demo-server.out)" % self.name)
            try:
                socket.create_connection(("127.0.0.1", self.port), 1).close()
                return True
            except OSError:
                return False

        wait_for("the demo server", server_up, 30)
        self.client = subprocess.Popen(wine(os.path.join(self.client_dir, "Tarvik_client.exe")),
                                       cwd=self.client_dir,
                                       stdout=open(os.path.join(self.out, self.name + "-client.out"), "w"),
                                       stderr=subprocess.STDOUT)
        window = wait_for("the login window", login_window, 120)
        time.sleep(1)
        return window

    def posts(self):
        return login_posts(self.demo_log)

    def submit(self, what, shot):
        """Submits the filled-in login window: the main window it opens, and
        the login posts the server has seen."""
        keys("Return")
        main = wait_for(what, main_window, 60)
        time.sleep(2)
        screenshot(self.out, shot)
        return main, self.posts()

    def log_out_and_leave(self, main, shot=None):
        """Logout shows the login window again; Escape there ends the program with code 0."""
        click(main, from_right(main, LOGOUT_FROM_RIGHT))
        wait_for("the login window after the logout", login_window, 30)
        time.sleep(1)
        if shot:
            screenshot(self.out, shot)
        keys("Escape")
        wait_for("the program to end", lambda: self.client.poll() is not None, 60)
        if self.client.returncode != 0:
            fail("the program ended with code %d" % self.client.returncode)


def ascii_login(client_dir, demo_server, out):
    """Refused and remembered logins, a module without a browser, logout and Escape."""
    with Run(client_dir, demo_server, out, "ascii") as run:
        # The folder as deployed, with the operator's Setting.ini: the server
        # is typed in, the login page's path comes from the file.
        ini_path = os.path.join(client_dir, "Setting.ini")
        with open(ini_path, "rb") as f:
            if not re.search(rb"(?m)^login=/tms/login.do\r$", f.read()):
                fail("the deployed folder has no operator's Setting.ini with the login page's path")
        window = run.start_client()
        screenshot(out, "login.png")

        # A wrong password: refused, the window stays and says so.
        fill_login(window, run.server, "zhangsan", "wrong")
        keys("Return")
        wait_for("the refused login's post", lambda: len(run.posts()) >= 1, 60)
        time.sleep(1.5)
        if not login_window():
            fail("the login window went away after a refused login")
        screenshot(out, "refused.png")

        # The right password, remembered.
        fill_login(window, run.server, "zhangsan", "demo123")
        click(window, REMEMBER_BOX)
        main, posts = run.submit("the main window", "main.png")
        if len(posts) != 2 or "zhangsan" not in posts[1]:
            fail("the server saw these login posts: %r" % posts)
        written = read_settings(ini_path)
        if b"demo123" in written or not re.search(rb"(?m)^UserName=zhangsan\r$", written):
            fail("the remembered login is not as it should be in Setting.ini: %r" % written[:300])
        shutil.copy(ini_path, os.path.join(out, "ascii-Setting.ini"))

        # A module button: this build has no browser view, which the support
        # log says; nothing else happens.
        click(main, MODULE_BUTTON)
        support_log = wait_for("the support log's line on the missing view", find_missing_view_line, 30)
        print("login under Wine: the support log says: " + support_log.strip())

        # The maximise box restores the window to its skin size; a drag on the
        # title band moves it, and one on its right border widens it.
        click(main, from_right(main, MAXIMIZE_BOX_FROM_RIGHT))
        restored = main_window_where("the main window restored",
                                     lambda w: w[3:] == (px(MAIN_SKIN_SIZE[0]), px(MAIN_SKIN_SIZE[1])))
        drag(restored, TITLE_BAND, (40, 30))
        moved = main_window_where("the main window moved by its title band",
                                  lambda w: w[1:3] == (restored[1] + px(40), restored[2] + px(30)))
        drag(moved, from_right(moved, (2, 300)), (60, 0))
        main = main_window_where("the main window widened by its border",
                                 lambda w: w[1:] == (moved[1], moved[2], moved[3] + px(60), moved[4]))
        screenshot(out, "moved-resized.png")
        run.log_out_and_leave(main, "logout.png")


def read_only_login(client_dir, demo_server, out):
    """An operator's read-only Setting.ini (Windows' read-only attribute) in a
    folder the user can write stays as it is: the login is remembered in the
    user's own copy under %LOCALAPPDATA%, made from it."""
    with Run(client_dir, demo_server, out, "read-only") as run:
        ini_path = write_settings(client_dir, run.server)
        os.chmod(ini_path, 0o444)
        with open(ini_path, "rb") as f:
            operator = f.read()
        window = run.start_client()
        click(window, SERVER_FIELD)
        keys("Tab", "ctrl+a")
        type_text("zhangsan")
        keys("Tab")
        type_text("demo123")
        click(window, REMEMBER_BOX)
        main, posts = run.submit("the main window after the login with a read-only Setting.ini", "read-only-main.png")
        if len(posts) != 1 or "zhangsan" not in posts[0]:
            fail("the server of the read-only Setting.ini saw these login posts: %r" % posts)
        with open(ini_path, "rb") as f:
            if f.read() != operator or os.stat(ini_path).st_mode & 0o222:
                fail("the login changed the read-only Setting.ini beside the program")
        users = local_app_data_files("Setting.ini")
        if len(users) != 1:
            fail("the login was not remembered in the user's own Setting.ini: %r" % users)
        written = read_settings(users[0])
        if not re.search(rb"(?m)^UserName=zhangsan\r$", written) or b"login=/tms/login.do" not in written:
            fail("the user's Setting.ini does not hold the login and the operator's paths: %r" % written[:400])
        shutil.copy(users[0], os.path.join(out, "read-only-user-Setting.ini"))
        run.log_out_and_leave(main)
        os.chmod(ini_path, 0o644)


def gbk_login(client_dir, demo_server, out):
    """A Chinese name and password, pasted, reach a GBK server and are remembered
    in code page 936; with Windows' display scale at 150 %, which the windows
    follow (the login window is found at 1.5 times its skin size)."""
    with Run(client_dir, demo_server, out, "gbk", ["--form-charset", "GBK"]) as run:
        ini_path = write_settings(client_dir, run.server, "CodePage=936")
        window = run.start_client()
        click(window, SERVER_FIELD)
        keys("Tab")
        paste("王五")
        keys("Tab")
        paste("密码123")
        click(window, REMEMBER_BOX)
        screenshot(out, "gbk-login.png")
        main, posts = run.submit("the main window after the Chinese login", "gbk-main.png")
        if len(posts) != 1 or '["userName","王五"]' not in posts[0]:
            fail("the GBK server saw these login posts: %r" % posts)
        written = read_settings(ini_path)
        gbk_name = "王五".encode("cp936")
        if not re.search(rb"(?m)^UserName=" + re.escape(gbk_name) + rb"\r$", written) \
                or not re.search(rb"(?m)^CodePage=936\r$", written) or "密码".encode("cp936") in written:
            fail("Setting.ini does not hold the name in code page 936: %r" % written[:300])
        shutil.copy(ini_path, os.path.join(out, "gbk-Setting.ini"))
        time.sleep(1)
        run.log_out_and_leave(main)


def main():
    client_dir, demo_server, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    # The support log of this run only.
    users = os.path.join(os.environ["WINEPREFIX"], "drive_c", "users")
    for user in os.listdir(users) if os.path.isdir(users) else []:
        shutil.rmtree(os.path.join(users, user, "AppData", "Local", "Tarvik_client"), ignore_errors=True)

    try:
        set_display_scale(96)
        ascii_login(client_dir, demo_server, out)
        read_only_login(client_dir, demo_server, out)
        set_display_scale(144)
        gbk_login(client_dir, demo_server, out)
    finally:
        set_display_scale(96)
    print("login under Wine: passed (login window, refused login, remembered login, main window, "
          "a module without a browser, restore, move and resize, logout, Escape, exit code 0; "
          "a read-only Setting.ini kept, the login remembered in the user's own; "
          "a Chinese login remembered in code page 936, at 150 % display scale)")


if __name__ == "__main__":
    main()
