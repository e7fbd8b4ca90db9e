#!/usr/bin/env python3
"""The client as an IT department installs it and its users run it, under Wine.

  install_under_wine.py OLDER_SETUP OLDER_VERSION NEWER_SETUP NEWER_VERSION DEMO_SERVER OUT_DIR

Wine's prefix and the X display come from the environment (WINEPREFIX,
DISPLAY); Wine's commands run through TARVIK_WINE_AS (another user, when this
runs as root). Wine has one user, who is the machine's administrator too:
between the installer's runs the test takes Program Files from that user, as
an administrator's install leaves it for the users. The run:
1. OLDER_SETUP installs silently with /SERVER= and /LOGINPATH=: the program in
   Program Files, both in its Setting.ini, a Start menu entry for all users, one entry
   in the installed programs' list.
2. The user, who cannot write Program Files, starts the installed client and
   logs in without typing the server, remembering the login: the user's own
   Setting.ini is made under %LOCALAPPDATA%, the installed one is unchanged.
3. The operator edits the installed Setting.ini; NEWER_SETUP installs silently
   over it: the edited file and the user's remembered login are kept, the
   older version's own file is gone, one entry with NEWER_VERSION.
4. The uninstaller, silent: the program, its shortcut and its entry go; the
   user's Setting.ini and support log stay.
5. NEWER_SETUP with its pages (screenshots), the Start menu entry's target, and
   the client started from that entry in Wine's Start menu (screenshots), with
   the login the user's file still remembers.
Exits non-zero with the reason on the first step that fails.
"""
import os
import re
import subprocess
import sys
import time

import login_under_wine as driver
from login_under_wine import fail, keys, screenshot, type_text, wait_for, wine, wineserver

PRODUCT = "Tarvik Client"
UNINSTALL = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
ENTRY_VALUES = ("DisplayName", "DisplayVersion", "Publisher", "DisplayIcon", "EstimatedSize", "UninstallString")
# Wine's desktop with a task bar, at the display's top left: its Start button,
# the menu's "Programs" and the first entry of that folder.
DESKTOP = (1280, 800)
START_BUTTON = (20, DESKTOP[1] - 10)
START_PROGRAMS = (50, DESKTOP[1] - 82)
START_ENTRY = (160, DESKTOP[1] - 82)
# The login page's path given to the installer: the demo server's, with a
# query that the server's log shows the post went to.
LOGIN_PATH = "/tms/login.do?via=installer"
# A file only the older build carries (test-windows-gui adds it): the upgrade
# must take it away.
OLDER_ONLY = "older-only.txt"

prefix = os.environ["WINEPREFIX"]
drive_c = os.path.join(prefix, "drive_c")
program_files = os.path.join(drive_c, "Program Files")
program = os.path.join(program_files, "Tarvik_client")
shortcut = os.path.join(drive_c, "ProgramData", "Microsoft", "Windows", "Start Menu", "Programs", PRODUCT + ".lnk")


def run_wine(*args):
    """A Windows program to its end, and every process it started."""
    subprocess.run(wine(*args), capture_output=True)
    subprocess.run(wineserver("-w"), check=True)


def administrator(granted):
    """Gives Program Files to Wine's user (the installer, run as administrator)
    or takes it away (what a user who is not an administrator has)."""
    owner = os.stat(prefix)
    for root, dirs, files in os.walk(program_files):
        if os.geteuid() == 0:
            # Another owner, as the administrator is; the files keep their
            # modes, so none of them is marked read-only.
            for path in [root] + [os.path.join(root, name) for name in dirs + files]:
                os.chown(path, owner.st_uid if granted else 0, owner.st_gid if granted else 0, follow_symlinks=False)
        else:
            # The same owner: its folders lose their write permission.
            mode = os.stat(root).st_mode & 0o7777
            os.chmod(root, (mode | 0o200) if granted else (mode & ~0o222))


def file_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def user_settings_dir():
    """%LOCALAPPDATA%\\Tarvik_client of Wine's user."""
    users = os.path.join(drive_c, "users")
    for user in os.listdir(users):
        path = os.path.join(users, user, "AppData", "Local", "Tarvik_client")
        if user != "Public" and os.path.isdir(os.path.join(users, user, "AppData")):
            return path
    fail("Wine's prefix has no user profile")


def entries():
    """The installed programs' list: {key: {value: data}} of every entry."""
    listing = subprocess.run(wine("reg", "query", UNINSTALL, "/s"), capture_output=True, text=True,
                             errors="replace").stdout
    found, key = {}, None
    for line in listing.splitlines():
        if line.startswith("HKEY_"):
            key = line.strip()
            found[key] = {}
        elif key and line.startswith("    "):
            parts = line.strip().split(None, 2)
            if len(parts) >= 2:
                found[key][parts[0]] = parts[2] if len(parts) == 3 else ""
    return found


def our_entries():
    return [values for values in entries().values() if values.get("DisplayName") == PRODUCT]


def check_entry(version):
    mine = our_entries()
    if len(mine) != 1:
        fail("the installed programs' list holds %d entries for %s: %r" % (len(mine), PRODUCT, mine))
    entry = mine[0]
    missing = [name for name in ENTRY_VALUES if not entry.get(name)]
    if missing or entry["DisplayVersion"] != version or entry["Publisher"] != "Tarvik" \
            or "Tarvik_client.exe" not in entry["DisplayIcon"] or "uninstall.exe" not in entry["UninstallString"] \
            or int(entry["EstimatedSize"], 16) < 10000:
        fail("the installed programs' entry is not as it should be (missing %r): %r" % (missing, entry))
    return entry


def shortcut_target(path):
    """The program a shell link starts: the local path in its link information."""
    data = file_bytes(path)
    flags = int.from_bytes(data[20:24], "little")
    offset = 76
    if flags & 1:  # a list of item identifiers comes first
        offset += 2 + int.from_bytes(data[offset:offset + 2], "little")
    if not flags & 2:
        fail("the shortcut has no link information: %r" % data[:120])
    base = offset + int.from_bytes(data[offset + 16:offset + 20], "little")
    return data[base:data.index(b"\0", base)].decode("mbcs" if os.name == "nt" else "latin-1")


def installed_login(run, out):
    """The user's login from the installed client, the server from its Setting.ini."""
    window = run.start_client()
    screenshot(out, "installed-login.png")
    driver.click(window, driver.SERVER_FIELD)
    keys("Tab", "ctrl+a")
    type_text("zhangsan")
    keys("Tab")
    type_text("demo123")
    driver.click(window, driver.REMEMBER_BOX)
    main, posts = run.submit("the installed client's main window", "installed-main.png")
    if len(posts) != 1 or "zhangsan" not in posts[0] or '["via","installer"]' not in posts[0]:
        fail("the server given to the installer saw these login posts: %r" % posts)
    run.log_out_and_leave(main)


def installer_pages(setup_path, out):
    """The installer as a person sees it: its pages, Return taking each to the next."""
    setup = subprocess.Popen(wine(setup_path), stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT)

    def page(name, what):
        wait_for(what, lambda: driver.xdotool("search", "--onlyvisible", "--name", what).split(), 60)
        time.sleep(1)
        screenshot(out, name)

    page("installer-welcome.png", "Setup")
    keys("Return")
    time.sleep(1)
    screenshot(out, "installer-directory.png")
    keys("Return")
    wait_for("the installer's last page", lambda: os.path.exists(os.path.join(program, "uninstall.exe")), 120)
    time.sleep(2)
    screenshot(out, "installer-finish.png")
    keys("Return")
    wait_for("the installer to end", lambda: setup.poll() is not None, 60)
    subprocess.run(wineserver("-w"), check=True)


def start_from_start_menu(out):
    """Wine's desktop with its Start menu: Programs, then the entry, starts the
    client as the user, with the login remembered in the user's own file."""
    desktop = subprocess.Popen(wine("explorer", "/desktop=shell,%dx%d" % DESKTOP), stdout=subprocess.DEVNULL,
                               stderr=subprocess.STDOUT)
    wait_for("Wine's desktop", lambda: driver.xdotool("search", "--onlyvisible", "--name", "Wine desktop").split(), 60)
    time.sleep(2)
    for point in (START_BUTTON, START_PROGRAMS, START_ENTRY):
        driver.xdotool("mousemove", str(point[0]), str(point[1]))
        time.sleep(0.2)
        if point == START_BUTTON:
            driver.xdotool("click", "1")
        time.sleep(1)
    screenshot(out, "start-menu.png")
    driver.xdotool("click", "1")
    wait_for("the login window started from the Start menu", driver.login_window, 120)
    time.sleep(1)
    screenshot(out, "start-menu-client.png")
    # Wine's desktop keeps the keyboard and places its windows apart from
    # what X reports of them: the client ends with the prefix's processes.
    subprocess.run(wineserver("-k"))
    desktop.wait()


def main():
    driver.RUN_NAME = "install under Wine"
    older, older_version, newer, newer_version, demo, out = sys.argv[1:7]
    os.makedirs(out, exist_ok=True)
    installed_ini = os.path.join(program, "Setting.ini")

    with driver.Run(program, demo, out, "installed") as run:
        # 1. The silent install with the operator's server.
        run_wine(older, "/S", "/SERVER=" + run.server, "/LOGINPATH=" + LOGIN_PATH)
        installed = file_bytes(installed_ini)
        if not re.search(rb"(?m)^Server=" + re.escape(run.server.encode()) + rb"\r$", installed) \
                or not re.search(rb"(?m)^login=" + re.escape(LOGIN_PATH.encode()) + rb"\r$", installed):
            fail("the installed Setting.ini does not hold the server and path given to the installer: %r" % installed)
        for path in (os.path.join(program, "Tarvik_client.exe"), os.path.join(program, OLDER_ONLY), shortcut):
            if not os.path.exists(path):
                fail("the silent install left no " + path)
        first = check_entry(older_version)
        print("install under Wine: installed silently, entry %r" % first, flush=True)

        # 2. A user who cannot write Program Files.
        administrator(False)
        installed_login(run, out)
        user_ini = os.path.join(user_settings_dir(), "Setting.ini")
        remembered = driver.read_settings(user_ini)
        if not re.search(rb"(?m)^UserName=zhangsan\r$", remembered) \
                or not re.search(rb"(?m)^Server=" + re.escape(run.server.encode()) + rb"\r$", remembered) \
                or not re.search(rb"(?m)^login=" + re.escape(LOGIN_PATH.encode()) + rb"\r$", remembered):
            fail("the user's Setting.ini does not hold the login and the operator's paths: %r" % remembered)
        if file_bytes(installed_ini) != installed:
            fail("the user's login changed the installed Setting.ini: %r" % file_bytes(installed_ini))
        print("install under Wine: the user's login is remembered in " + user_ini, flush=True)

    # 3. The operator's edit, then the newer version over the older one.
    administrator(True)
    edited = installed.replace(b"Baobiao=/tms/module/baobiao.do", b"Baobiao=/tms/module/baobiao.do?period=week")
    edited = edited.replace(b"[URL]\r\n", b"[URL]\r\n; edited by the operator\r\n")
    with open(installed_ini, "wb") as f:
        f.write(edited)
    run_wine(newer, "/S")
    check_entry(newer_version)
    if file_bytes(installed_ini) != edited:
        fail("the upgrade did not keep the operator's Setting.ini: %r" % file_bytes(installed_ini))
    if file_bytes(user_ini) != remembered:
        fail("the upgrade changed the user's Setting.ini: %r" % file_bytes(user_ini))
    if os.path.exists(os.path.join(program, OLDER_ONLY)) or not os.path.exists(os.path.join(program, "Tarvik_client.exe")):
        fail("the upgrade did not replace the older version's files")
    print("install under Wine: upgraded to %s; the operator's and the user's settings kept" % newer_version,
          flush=True)

    # 4. The silent uninstall.
    support_log = os.path.join(user_settings_dir(), "client.log")
    run_wine(os.path.join(program, "uninstall.exe"), "/S")
    if os.path.exists(program) or os.path.exists(shortcut) or our_entries():
        fail("the uninstall left the program (%s), its shortcut (%s) or its entry (%r)"
             % (os.path.exists(program), os.path.exists(shortcut), our_entries()))
    if file_bytes(user_ini) != remembered or not os.path.exists(support_log):
        fail("the uninstall took the user's Setting.ini or support log")
    print("install under Wine: uninstalled; the user's Setting.ini and support log kept", flush=True)

    # 5. The installer's pages, the Start menu entry and the client started from it.
    installer_pages(newer, out)
    target = shortcut_target(shortcut)
    if target.lower() != r"c:\program files\tarvik_client\tarvik_client.exe":
        fail("the Start menu entry starts %r" % target)
    print("install under Wine: the Start menu entry starts " + target, flush=True)
    administrator(False)
    start_from_start_menu(out)
    print("install under Wine: passed (silent install with a server, a user's login, upgrade, uninstall, "
          "the installer's pages, the Start menu entry)")


if __name__ == "__main__":
    main()
