#!/usr/bin/env python3
"""The page as a screen reader reads it: the real program on the X server, read through
AT-SPI on a private session bus with its own accessibility bus, in Italian.

    tst_screenreader.py PROGRAM

Every wait is bounded, and every process the test starts (the session bus, the
accessibility bus and its registry that the session bus starts, the program) is stopped
when it ends, whatever happened.
"""

import atexit
import datetime
import os
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest

PROGRAM = os.path.abspath(sys.argv.pop(1)) if __name__ == "__main__" else None
TIMEOUT = 10.0

WEEKDAYS = ["lunedì", "martedì", "mercoledì", "giovedì", "venerdì", "sabato", "domenica"]
SHORT_WEEKDAYS = ["lun", "mar", "mer", "gio", "ven", "sab", "dom"]
MONTHS = ["gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno", "luglio", "agosto",
          "settembre", "ottobre", "novembre", "dicembre"]
MONTH_NAMES = [m.capitalize() for m in MONTHS]


def long_date(day):
    """The date as Qt's Italian long format writes it."""
    return f"{WEEKDAYS[day.weekday()]} {day.day} {MONTHS[day.month - 1]} {day.year}"


def grid_cells(year, month):
    """The week cells of a month grid, row by row: the date or None. Weeks start on
    Monday."""
    shift = datetime.date(year, month, 1).weekday()
    cells = []
    for index in range(42):
        try:
            cells.append(datetime.date(year, month, index - shift + 1) if index >= shift else None)
        except ValueError:
            cells.append(None)
    return cells


def descendants(pid):
    """The processes started by pid, and by those, children first."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                parent = int(stat.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            continue
        children.setdefault(parent, []).append(int(entry))
    found = []
    for child in children.get(pid, []):
        found += descendants_from(children, child)
    return found


def descendants_from(children, pid):
    found = []
    for child in children.get(pid, []):
        found += descendants_from(children, child)
    return found + [pid]


def stop(pids):
    for pid in pids:
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
    deadline = time.monotonic() + 5
    for pid in pids:
        while time.monotonic() < deadline:
            try:
                os.kill(pid, 0)
            except ProcessLookupError:
                break
            time.sleep(0.05)
        else:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass


def small_bmp(path, width=40, height=30):
    """A 24-bit BMP of one colour."""
    row = bytes([200, 120, 40]) * width
    row += b"\0" * ((4 - len(row) % 4) % 4)
    pixels = row * height
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + pixels)


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], capture_output=True, text=True, timeout=TIMEOUT).stdout


def window_titled(title, process):
    """The process's visible window of that title once it is shown; None when none comes."""
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        # xdotool matches names without regard to case: the open menu is "almavera".
        for window in xdotool("search", "--onlyvisible", "--pid", str(process), "--name", ".*").split():
            if xdotool("getwindowname", window).strip() == title:
                return window
        time.sleep(0.05)
    return None


class PrivateSession:
    """A session bus of the test's own with the accessibility bus enabled on it; it
    goes when the test ends, also when CTest's timeout stops it."""

    def __init__(self):
        atexit.register(self.close)
        self.bus = None
        self.runtime = tempfile.mkdtemp(prefix="almavera-atspi-")
        os.chmod(self.runtime, 0o700)
        os.environ["XDG_RUNTIME_DIR"] = self.runtime
        self.bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1",
                                     f"--address=unix:dir={self.runtime}"],
                                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        ready, _, _ = select.select([self.bus.stdout], [], [], TIMEOUT)
        if not ready:
            self.close()
            raise RuntimeError("the session bus did not start")
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.bus.stdout.readline().strip()
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                        "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                        "variant:boolean:true"], check=True, capture_output=True, timeout=TIMEOUT)

    def close(self):
        if self.bus and self.bus.poll() is None:
            stop(descendants(self.bus.pid) + [self.bus.pid])
            self.bus.wait(timeout=TIMEOUT)
            self.bus.stdout.close()
        shutil.rmtree(self.runtime, ignore_errors=True)


class Events:
    """The AT-SPI events of the given types, as they come."""

    def __init__(self, pyatspi, *types):
        self.pyatspi = pyatspi
        self.types = types
        self.seen = []
        pyatspi.Registry.registerEventListener(self.record, *types)

    def record(self, event):
        try:
            name = event.source.name
        except Exception:  # the source may be gone already
            name = None
        self.seen.append((event.type, name, event.detail1))

    def close(self):
        self.pyatspi.Registry.deregisterEventListener(self.record, *self.types)

    def wait_for(self, wanted):
        """Waits until every (type, name, detail1) wanted has come; what did not."""
        from gi.repository import GLib
        context = GLib.MainContext.default()
        deadline = time.monotonic() + TIMEOUT
        while True:
            # Signals that arrived during a call of the callback wait in the bus
            # connection's queue until the next call: a cheap one lets them through.
            self.pyatspi.Registry.getDesktop(0).childCount
            while context.pending():
                context.iteration(False)
            missing = [w for w in wanted if not any(matches(w, seen) for seen in self.seen)]
            if not missing or time.monotonic() > deadline:
                return missing
            time.sleep(0.02)


def matches(wanted, seen):
    kind, name, detail = wanted
    return seen[0].startswith(kind) and seen[1] == name and (detail is None or seen[2] == detail)


class TestScreenReader(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.session = PrivateSession()
        # Read from the private session: imported once it is there.
        import pyatspi
        cls.pyatspi = pyatspi

    @classmethod
    def tearDownClass(cls):
        cls.session.close()

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="almavera-reader-")
        environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                           LANG="it_IT.UTF-8")
        for overriding in ("LC_ALL", "LC_MESSAGES", "LANGUAGE"):
            environment.pop(overriding, None)
        self.program = subprocess.Popen([PROGRAM], cwd=self.folder, env=environment)
        atexit.register(self.stop_program)
        self.window = self.find(lambda: self.page_window("Pagina verticale"))
        self.year = datetime.date.today().year

    def tearDown(self):
        self.stop_program()
        shutil.rmtree(self.folder, ignore_errors=True)

    def stop_program(self):
        if self.program.poll() is None:
            stop(descendants(self.program.pid) + [self.program.pid])
            self.program.wait(timeout=TIMEOUT)

    def find(self, look, timeout=TIMEOUT):
        """What look finds, asked again until it finds something or the time is up."""
        deadline = time.monotonic() + timeout
        while True:
            found = look()
            if found is not None or time.monotonic() > deadline:
                return found
            time.sleep(0.1)

    def application(self):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            app = desktop.getChildAtIndex(index)
            if app is not None and app.get_process_id() == self.program.pid:
                return app
        return None

    def page_window(self, description):
        app = self.application()
        if app is None:
            return None
        for index in range(app.childCount):
            window = app.getChildAtIndex(index)
            if window.name == "Mesario" and window.description == description \
                    and window.getState().contains(self.pyatspi.STATE_SHOWING):
                return window
        return None

    def all_of(self, root, role):
        return self.pyatspi.utils.findAllDescendants(root, lambda o: o.getRole() == role)

    def grid(self, month, year=None):
        name = f"{MONTH_NAMES[month - 1]} {year or self.year}"
        return self.find(lambda: next((t for t in self.all_of(self.window, self.pyatspi.ROLE_TABLE)
                                       if t.name == name), None), timeout=2)

    def cell(self, table, day):
        cells = grid_cells(day.year, day.month)
        index = cells.index(day)
        return table.queryTable().getAccessibleAt(index // 7, index % 7)

    def choose(self, menu, item):
        """Opens a menu of the page window by its accelerator and picks an item by its own."""
        page = window_titled("Mesario", self.program.pid)
        self.assertIsNotNone(page, "no page window")
        xdotool("windowfocus", "--sync", page)
        xdotool("key", "--clearmodifiers", f"alt+{menu}")
        # An open menu is a window titled as the program.
        self.assertIsNotNone(window_titled("almavera", self.program.pid), "the menu does not open")
        xdotool("key", item)

    def end_program(self, modified=False):
        """File > Esci, and No to the save prompt of a modified page; the exit status."""
        self.choose("f", "e")
        if modified:
            prompt = window_titled("Almavera", self.program.pid)
            self.assertIsNotNone(prompt, "no save prompt")
            xdotool("windowfocus", "--sync", prompt)
            xdotool("key", "n")

        return self.program.wait(timeout=TIMEOUT)

    def test_page_reads_as_text_tables_and_image(self):
        """The title and month names are text, the grids tables of named dates with the
        weekday headers they draw, the frame an image; the first day is selected."""
        pyatspi = self.pyatspi
        self.assertIsNotNone(self.window, "no page window described as the portrait page")
        xdotool("windowfocus", "--sync", window_titled("Mesario", self.program.pid))
        texts = [o for o in self.all_of(self.window, pyatspi.ROLE_STATIC) + self.all_of(self.window, pyatspi.ROLE_LABEL)]
        names = [o.name for o in texts]
        self.assertIn(str(self.year), names)
        for month in MONTH_NAMES:
            self.assertIn(month, names)
        title = texts[names.index(str(self.year))].queryText()
        self.assertEqual(title.getText(0, -1), str(self.year))

        images = self.all_of(self.window, pyatspi.ROLE_IMAGE)
        self.assertEqual([i.name for i in images], ["Inserisci Immagine"])

        tables = self.all_of(self.window, pyatspi.ROLE_TABLE)
        self.assertEqual([t.name for t in tables], [f"{m} {self.year}" for m in MONTH_NAMES])
        for month, table in enumerate(tables, start=1):
            grid = table.queryTable()
            self.assertEqual((grid.nRows, grid.nColumns), (6, 7))
            self.assertEqual([grid.getColumnHeader(c).name for c in range(7)], SHORT_WEEKDAYS)
            expected = grid_cells(self.year, month)
            for index, day in enumerate(expected):
                cell = grid.getAccessibleAt(index // 7, index % 7)
                self.assertEqual(cell.getRole(), pyatspi.ROLE_TABLE_CELL)
                self.assertEqual(cell.name, long_date(day) if day else "")
                selected = cell.getState().contains(pyatspi.STATE_SELECTED)
                self.assertEqual(selected, day is not None and day.day == 1, cell.name)
        # January's grid is the first tab stop: its 1st is the focused cell.
        first = self.cell(tables[0], datetime.date(self.year, 1, 1))
        self.assertTrue(first.getState().contains(pyatspi.STATE_FOCUSED))
        self.assertEqual(self.end_program(), 1)

    def test_selection_moves_are_announced(self):
        """An arrow key, a click and a wheel step each send the focus to the newly
        selected day and change the selected state of the old and the new cell."""
        pyatspi = self.pyatspi
        self.assertIsNotNone(self.window)
        january = self.grid(1)
        february = self.grid(2)
        self.assertIsNotNone(february)
        events = Events(pyatspi, "focus:", "object:state-changed:selected", "object:state-changed:focused")
        try:
            first = datetime.date(self.year, 1, 1)
            second = datetime.date(self.year, 1, 2)
            xdotool("windowfocus", "--sync", window_titled("Mesario", self.program.pid))
            xdotool("key", "Right")
            self.assertEqual(events.wait_for([("focus:", long_date(second), None),
                                              ("object:state-changed:selected", long_date(second), 1),
                                              ("object:state-changed:selected", long_date(first), 0)]), [])
            self.assertTrue(self.cell(january, second).getState().contains(pyatspi.STATE_SELECTED))

            tenth = datetime.date(self.year, 2, 10)
            x, y, width, height = self.cell(february, tenth).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            xdotool("mousemove", str(x + width // 2), str(y + height // 2), "click", "1")
            self.assertEqual(events.wait_for([("focus:", long_date(tenth), None),
                                              ("object:state-changed:selected", long_date(tenth), 1)]), [])

            # Towards the user is the next week.
            week_later = tenth + datetime.timedelta(days=7)
            xdotool("click", "5")
            self.assertEqual(events.wait_for([("focus:", long_date(week_later), None),
                                              ("object:state-changed:selected", long_date(week_later), 1),
                                              ("object:state-changed:selected", long_date(tenth), 0)]), [])
        finally:
            events.close()
        self.assertEqual(self.end_program(), 1)

    def test_new_year_and_picture_are_announced(self):
        """A year typed into the year box, whose field the prompt names, renames the
        title and the grids; an inserted picture names the frame by its file."""
        pyatspi = self.pyatspi
        self.assertIsNotNone(self.window)
        events = Events(pyatspi, "object:property-change:accessible-name")
        try:
            self.choose("f", "a")
            box = window_titled("Scegli l'anno", self.program.pid)
            self.assertIsNotNone(box, "no year box")
            app = self.application()
            field = self.find(lambda: next((f for f in self.all_of(app, pyatspi.ROLE_TEXT)
                                            if f.getState().contains(pyatspi.STATE_SHOWING)), None))
            self.assertIsNotNone(field, "the year box has no text field")
            self.assertEqual(field.name, "Anno?")
            year = self.year + 1
            xdotool("type", str(year))
            xdotool("key", "Return")
            self.assertEqual(events.wait_for([("object:property-change:accessible-name", str(year), None),
                                              ("object:property-change:accessible-name", f"Gennaio {year}", None)]), [])
            self.assertIsNotNone(self.grid(12, year))

            picture = os.path.join(self.folder, "mare.bmp")
            small_bmp(picture)
            self.choose("f", "i")
            dialog = window_titled("Apri", self.program.pid)
            self.assertIsNotNone(dialog, "no open dialog")
            xdotool("windowfocus", "--sync", dialog)
            xdotool("key", "ctrl+a")
            xdotool("type", picture)
            xdotool("key", "Return")
            frame = lambda: [i.name for i in self.all_of(self.window, pyatspi.ROLE_IMAGE)]
            self.assertEqual(self.find(lambda: frame() if frame() == ["mare.bmp"] else None), ["mare.bmp"])
        finally:
            events.close()
        self.assertEqual(self.end_program(modified=True), 1)


if __name__ == "__main__":
    # CTest's timeout ends the test with SIGTERM: the processes it started go too.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    unittest.main(verbosity=2)
