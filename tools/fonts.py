"""The generators' side of content/fonts.json: resolves a font role to a file, the same way the
game does (fontconfig by family, then the package path)."""

import json
import os
import subprocess


def load_roles(fonts_json):
    with open(fonts_json, encoding="utf-8") as f:
        text = "\n".join(line for line in f if not line.lstrip().startswith("//"))
    return json.loads(text)


def find_font_file(fonts_json, role):
    roles = load_roles(fonts_json)
    if role not in roles:
        raise SystemExit("%s: no font role '%s'" % (fonts_json, role))
    entry = roles[role]
    pattern = entry["family"] + (":style=" + entry["style"] if entry.get("style") else "")
    try:
        found = subprocess.run(["fc-match", "-f", "%{family}|%{file}", pattern],
                               check=True, capture_output=True, text=True).stdout
        families, path = found.split("|", 1)
        if entry["family"].lower() in [f.strip().lower() for f in families.split(",")] and os.path.isfile(path):
            return path
    except (OSError, subprocess.CalledProcessError, ValueError):
        pass
    if os.path.isfile(entry.get("path", "")):
        return entry["path"]
    raise SystemExit("%s: font role '%s' (%s) not found; install the Debian package %s"
                     % (fonts_json, role, entry["family"], entry.get("package", "?")))
