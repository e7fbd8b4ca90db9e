#!/usr/bin/env python3
"""Drives the Windows client under Wine against the demo server, as a user would.

  login_under_wine.py CLIENT_DIR DEMO_SERVER OUT_DIR

CLIENT_DIR holds the deployed Tarvik_client.exe; DEMO_SERVER is the demo
operator server built for this machine. Wine's prefix and the X display come
from the environment (WINEPREFIX, DISPLAY). The run: the login window shows;
a wrong password is refused; the right one, with the password remembered,
opens the main window with the user's module row; a module button opens no
page (this build has no browser) and the support log says so; logging out
shows the login window again, and Escape there ends the program with code 0.
Setting.ini must then be in the Windows form: CRLF lines, the password sealed
by the system's protection. Screenshots and logs go to OUT_DIR. Exits non-zero
with the reason on the first step that fails.
"""
import os
import re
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
# edge (IDW_MAIN).
MODULE_BUTTON = (120, 60)
LOGOUT_FROM_RIGHT = (56, 86)


def fail(text):
    print("login under Wine: FAILED - " + text, flush=True)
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
        if window[3:] == LOGIN_SIZE:
            return window
    return None


def main_window():
    # The main window shows maximised, larger than the login window.
    for window in client_windows():
        if window[3] > 800 and window[4] > 500:
            return window
    return None


def click(window, point):
    xdotool("mousemove", str(window[1] + point[0]), str(window[2] + point[1]))
    time.sleep(0.2)
    xdotool("click", "1")
    time.sleep(0.3)


def keys(*names):
    for name in names:
        xdotool("key", name)
        time.sleep(0.15)


def type_text(text):
    xdotool("type", "--delay", "60", text)
    time.sleep(0.2)


def screenshot(out, name):
    subprocess.run(["import", "-window", "root", os.path.join(out, name)], check=False)


def login_posts(log_path):
    if not os.path.exists(log_path):
        return []
    with open(log_path, encoding="utf-8", errors="replace") as f:
        return [line for line in f if "/tms/login.do" in line and '"POST"' in line]


def find_missing_view_line():
    """The support log's line saying a page had no view to show it, if written."""
    users = os.path.join(os.environ["WINEPREFIX"], "drive_c", "users")
    for user in os.listdir(users) if os.path.isdir(users) else []:
        path = os.path.join(users, user, "AppData", "Local", "Tarvik_client", "client.log")
        if os.path.exists(path):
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


def main():
    client_dir, demo_server, out = sys.argv[1:4]
    os.makedirs(out, exist_ok=True)
    exe = os.path.join(client_dir, "Tarvik_client.exe")
    port, track_port = free_port(), free_port()
    server = "127.0.0.1:%d" % port

    # A fresh Setting.ini as the demo ships it, pointing at this run's server.
    source_ini = os.path.join(os.path.dirname(__file__), "..", "..", "tools", "demo-server", "Setting.ini")
    with open(source_ini, encoding="utf-8") as f:
        ini = re.sub(r"(?m)^Server=.*$", "Server=" + server, f.read())
    ini_path = os.path.join(client_dir, "Setting.ini")
    # Written as on Windows, with CRLF lines.
    with open(ini_path, "w", encoding="utf-8", newline="\r\n") as f:
        f.write(ini)

    # The support log of this run only.
    users = os.path.join(os.environ["WINEPREFIX"], "drive_c", "users")
    for user in os.listdir(users) if os.path.isdir(users) else []:
        shutil.rmtree(os.path.join(users, user, "AppData", "Local", "Tarvik_client"), ignore_errors=True)

    demo_log = os.path.join(out, "demo-server.log")
    if os.path.exists(demo_log):
        os.remove(demo_log)
    demo = subprocess.Popen([demo_server, "--port", str(port), "--track-port", str(track_port), "--log", demo_log],
                            stdout=open(os.path.join(out, "demo-server.out"), "w"), stderr=subprocess.STDOUT)
    client = None
    try:
        def server_up():
            if demo.poll() is not None:
                fail("the demo server ended (see demo-server.out)")
            try:
                socket.create_connection(("127.0.0.1", port), 1).close()
                return True
            except OSError:
                return False

        wait_for("the demo server", server_up, 30)
        client = subprocess.Popen(["wine", exe], cwd=client_dir, stdout=open(os.path.join(out, "client.out"), "w"),
                                  stderr=subprocess.STDOUT)
        window = wait_for("the login window", login_window, 120)
        time.sleep(1)
        screenshot(out, "login.png")

        # A wrong password: refused, the window stays and says so.
        fill_login(window, server, "zhangsan", "wrong")
        keys("Return")
        wait_for("the refused login's post", lambda: len(login_posts(demo_log)) >= 1, 60)
        time.sleep(1.5)
        if not login_window():
            fail("the login window went away after a refused login")
        screenshot(out, "refused.png")

        # The right password, remembered.
        fill_login(window, server, "zhangsan", "demo123")
        click(window, REMEMBER_BOX)
        keys("Return")
        wait_for("the main window", main_window, 60)
        time.sleep(2)
        screenshot(out, "main.png")
        posts = login_posts(demo_log)
        if len(posts) != 2 or "zhangsan" not in posts[1]:
            fail("the server saw these login posts: %r" % posts)

        with open(ini_path, "rb") as f:
            written = f.read()
        if b"\r\n" not in written or re.search(rb"(?<!\r)\n", written):
            fail("Setting.ini is not written with CRLF lines: %r" % written[:200])
        if not re.search(rb"(?m)^UserPsw=dpapi1:", written) or b"demo123" in written:
            fail("the remembered password is not sealed by the system's protection: %r" % written[:300])
        if not re.search(rb"(?m)^BaoCun=1\r$", written) or not re.search(rb"(?m)^UserName=zhangsan\r$", written):
            fail("the remembered login is not in Setting.ini: %r" % written[:300])

        # A module button: this build has no browser view, which the support
        # log says; nothing else happens.
        main = main_window()
        click(main, MODULE_BUTTON)
        support_log = wait_for("the support log's line on the missing view", find_missing_view_line, 30)
        print("login under Wine: the support log says: " + support_log.strip())

        # Logout: the login window again; Escape there ends the program.
        click(main, (main[3] - LOGOUT_FROM_RIGHT[0], LOGOUT_FROM_RIGHT[1]))
        wait_for("the login window after the logout", login_window, 30)
        time.sleep(1)
        screenshot(out, "logout.png")
        keys("Escape")
        wait_for("the program to end", lambda: client.poll() is not None, 60)
        if client.returncode != 0:
            fail("the program ended with code %d" % client.returncode)
        print("login under Wine: passed (login window, refused login, remembered login, main window, "
              "a module without a browser, logout, Escape, exit code 0)")
    finally:
        if client and client.poll() is None:
            client.kill()
        demo.terminate()
        demo.wait()
        if os.path.exists(ini_path):
            shutil.copy(ini_path, os.path.join(out, "Setting.ini"))


if __name__ == "__main__":
    main()
