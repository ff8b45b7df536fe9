#!/usr/bin/env python3
"""Runs a command while a TCP port on loopback accepts connections.

    with_listener.py COMMAND [ARG...]

Every argument "{PORT}" becomes the port. The game's connectivity probe knocks on a TCP
port; pointing it here with "--ping-target 127.0.0.1:{PORT}" lets a headless run see the
network as up without reaching past this machine. The command's output and exit code are
passed through.
"""

import socket
import subprocess
import sys


def main():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as listener:
        listener.bind(("127.0.0.1", 0))
        # The kernel completes the handshakes of waiting connections; nothing need accept.
        listener.listen(64)
        port = str(listener.getsockname()[1])
        command = [port if arg == "{PORT}" else arg.replace("{PORT}", port) for arg in sys.argv[1:]]
        return subprocess.run(command, check=False).returncode


if __name__ == "__main__":
    sys.exit(main())
