#!/usr/bin/python3
"""Runs Debian's Orca for a test: its own launcher (/usr/bin/orca), with the
debug log written line by line, so that what Orca has spoken is in the file
as soon as it is said, and apart from any other Orca on the machine: this
one neither takes the process name "orca" nor looks for others by that
name (the launcher refuses to start beside another and, told to replace
one, ends it). Arguments go to Orca; --debug-file names the log.
"""
import builtins
import runpy
import sys

launcher = runpy.run_path("/usr/bin/orca", run_name="orca_launcher")
log = next((a.split("=", 1)[1] for a in sys.argv[1:] if a.startswith("--debug-file=")), None)
plain_open = builtins.open


def open_line_buffered(file, mode="r", *args, **kwargs):
    if file == log and "w" in mode:
        return plain_open(file, mode, buffering=1, encoding="utf-8")
    return plain_open(file, mode, *args, **kwargs)


builtins.open = open_line_buffered
main = launcher["main"]
main.__globals__["setProcessName"] = lambda name: False
main.__globals__["otherOrcas"] = lambda: []
sys.exit(main())
