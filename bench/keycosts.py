#!/usr/bin/env python3
"""The CPU that each key of a run costs a program, measured from outside.

    keycosts.py PID INTERVAL_MS KEY...

Sends the keys to the focused window one at a time with xdotool, INTERVAL_MS apart, and
reads the program's CPU (every thread's time on the processor, from /proc) before each
key and after the last. What the program spends between one key and the next, less what it
spends idle over as long, is that key's cost. Once the last key is sent it waits until the
program is quiet again (less than 3 ms in half a second): the whole run is every event the
keys queued. Prints one line:

    PER_KEY_MS SLOWEST_MS MEDIAN_MS SLOWEST_INDEX

PER_KEY_MS is the run's CPU, idle time taken off, divided by the number of keys; the
slowest and the median are of the keys one by one.
"""
import os
import subprocess
import sys
import time


def cpu_ns(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as stat:
                total += int(stat.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass  # a thread that ended meanwhile
    return total


def wait_quiet(pid, bound=180.0):
    deadline = time.monotonic() + bound
    while time.monotonic() < deadline:
        before = cpu_ns(pid)
        time.sleep(0.5)
        if cpu_ns(pid) - before < 3_000_000:
            return


def main():
    pid, interval = int(sys.argv[1]), float(sys.argv[2]) / 1000
    keys = sys.argv[3:]
    if not keys:
        sys.exit("keycosts.py: no keys given")
    wait_quiet(pid)
    wall0, idle0 = time.monotonic(), cpu_ns(pid)
    time.sleep(1)
    idle_rate = (cpu_ns(pid) - idle0) / (time.monotonic() - wall0)  # ns of CPU per s

    marks = []  # (wall, cpu) before each key
    start = time.monotonic()
    for n, key in enumerate(keys):
        due = start + n * interval
        now = time.monotonic()
        if due > now:
            time.sleep(due - now)
        marks.append((time.monotonic(), cpu_ns(pid)))
        subprocess.run(["xdotool", "key", "--clearmodifiers", key], check=True)
    due = start + len(keys) * interval
    now = time.monotonic()
    if due > now:
        time.sleep(due - now)
    marks.append((time.monotonic(), cpu_ns(pid)))
    wait_quiet(pid)
    end_wall, end_cpu = time.monotonic(), cpu_ns(pid)
    # The last half second of quiet is idle time of the run too.
    run = end_cpu - marks[0][1] - idle_rate * (end_wall - marks[0][0])
    each = sorted(
        (max(0.0, (c1 - c0) - idle_rate * (w1 - w0)), n)
        for n, ((w0, c0), (w1, c1)) in enumerate(zip(marks, marks[1:]))
    )
    slowest, index = each[-1]
    print(f"{max(0.0, run) / len(keys) / 1e6:.2f} {slowest / 1e6:.2f} "
          f"{each[len(each) // 2][0] / 1e6:.2f} {index}")


if __name__ == "__main__":
    main()
