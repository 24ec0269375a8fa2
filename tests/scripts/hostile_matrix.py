#!/usr/bin/env python3
"""Plays a script against the stand-in service in one hostile mode and checks what the run cost and touched.

The desktop program runs headless as a child of this one; its peak resident memory comes from the kernel's
account of that child (wait4), so nothing in the game measures itself. The call record must show every HTTP
request and every redirect followed going to the stand-in's loopback host, and nowhere else.
"""
import json
import os
import subprocess
import sys
from urllib.parse import urlsplit

PEAK_LIMIT_MB = 400
ALLOWED_HOSTS = {"127.0.0.1"}


def main():
    arguments = sys.argv[1:]
    # 0 leaves memory unchecked: a sanitized build's shadow memory says nothing of the game's own.
    limit_mb = PEAK_LIMIT_MB
    if arguments[:1] == ["--peak-limit-mb"]:
        limit_mb = int(arguments[1])
        arguments = arguments[2:]
    if len(arguments) < 3:
        print("usage: hostile_matrix.py [--peak-limit-mb N] PROGRAM SCRIPT MODE [OPTION...]")
        return 2
    program, script, mode, *options = arguments
    record = "calls.jsonl"
    command = [program, "--headless", "--data", "data", "--pref", "yinsi_agree=bool:true",
               "--service-mode", mode, "--record", record, *options, "--script", script]
    child = subprocess.Popen(command)
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = os.waitstatus_to_exitcode(status)
    peak = usage.ru_maxrss * 1024  # kilobytes on Linux
    failures = []
    if child.returncode != 0:
        failures.append(f"the program ended with status {child.returncode}")
    if limit_mb > 0 and peak >= limit_mb * 1024 * 1024:
        failures.append(f"peak memory {peak // (1024 * 1024)} MB, not below {limit_mb} MB")
    requests = 0
    with open(record, encoding="utf-8") as lines:
        for line in lines:
            call = json.loads(line)
            if call.get("call") not in ("http", "http.redirect"):
                continue
            requests += 1
            host = urlsplit(call["url"]).hostname
            if host not in ALLOWED_HOSTS:
                failures.append(f"{call['call']} to {call['url'][:120]}")
    if requests == 0:
        failures.append("no request was made at all")
    print(f"{mode}: status {child.returncode}, peak {peak // (1024 * 1024)} MB, {requests} requests and redirects")
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
