#!/usr/bin/env python3
"""Checks the message catalogues in po/ against the sources and each other.

- po/bubblegrove.pot holds exactly the texts the sources mark (Tr, TrC, TrN, TrNoop);
- every language in po/LINGUAS has a .po, and the game's language table lists the same ones;
- every message of the template is in each .po, translated and not fuzzy, unless a translator
  comment says "untranslated on purpose";
- the placeholders (%s, %1$s, %%) of every translation and plural form are those of the English;
- msgfmt --check passes;
- each language has a manual page (packaging/bubblegrove.<code>.6) naming the English page's options.
Prints one line per fault and exits 1 when there is any.
"""
import re
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
PO = ROOT / "po"
KEYWORDS = ["--keyword=", "--keyword=Tr", "--keyword=TrC:1c,2", "--keyword=TrN:1,2", "--keyword=TrNoop"]
PLACEHOLDER = re.compile(r"%(?:(\d+)\$)?([-+ #0]*\d*(?:\.\d+)?[a-zA-Z%])")


def unquote(line):
    body = line[line.index('"') + 1:line.rindex('"')]
    escapes = {"n": "\n", "t": "\t", '"': '"', "\\": "\\"}
    return re.sub(r'\\(.)', lambda m: escapes.get(m.group(1), m.group(1)), body)


def parse(path):
    """The entries of a .po or .pot: {(context, msgid): {"plural", "forms", "flags", "comments"}}."""
    entries, cur, last = {}, {}, None

    def close():
        if "msgid" in cur and cur["msgid"] != "" and not cur.get("obsolete"):
            entries[(cur.get("msgctxt"), cur["msgid"])] = cur.copy()

    for raw in path.read_text(encoding="utf-8").splitlines() + [""]:
        line = raw.strip()
        if not line:
            close()
            cur, last = {}, None
            continue
        if line.startswith("#~"):
            cur["obsolete"] = True
            continue
        if line.startswith("#,"):
            cur.setdefault("flags", set()).update(f.strip() for f in line[2:].split(","))
            continue
        if line.startswith("#"):
            cur.setdefault("comments", []).append(line)
            continue
        if line.startswith('"') and last:
            if last.startswith("msgstr"):
                cur["forms"][-1] += unquote(line)
            else:
                cur[last] += unquote(line)
            continue
        key = line.split(" ", 1)[0]
        if key.startswith("msgstr"):
            cur.setdefault("forms", []).append(unquote(line))
        elif key in ("msgctxt", "msgid", "msgid_plural"):
            cur[key] = unquote(line)
        last = key
    return entries


def placeholders(text):
    found = []
    for number, spec in PLACEHOLDER.findall(text):
        if spec != "%":
            found.append((number, spec))
    # In turn or by number: both name the same arguments when the counts and kinds agree.
    return sorted(spec for _, spec in found), sorted(n for n, _ in found if n)


def main():
    faults = []
    with tempfile.TemporaryDirectory() as tmp:
        fresh = Path(tmp) / "fresh.pot"
        sources = sorted(str(p.relative_to(ROOT)) for p in (ROOT / "src").rglob("*") if p.suffix in (".cpp", ".h"))
        subprocess.run(["xgettext", "--language=C++", "--from-code=UTF-8", *KEYWORDS, "-o", str(fresh), *sources],
                       cwd=ROOT, check=True)
        marked = set(parse(fresh))
    template = parse(PO / "bubblegrove.pot")
    for key in sorted(marked - set(template), key=str):
        faults.append(f"po/bubblegrove.pot: lacks {key[1]!r} (run tools/i18n/update-pot.sh)")
    for key in sorted(set(template) - marked, key=str):
        faults.append(f"po/bubblegrove.pot: {key[1]!r} is no longer in the sources (run tools/i18n/update-pot.sh)")

    languages = [l.strip() for l in (PO / "LINGUAS").read_text().split() if l.strip()]
    table = re.findall(r'\{"(\w+)", "[^"]*", "[^"]*", \d\}', (ROOT / "src/platform/resources/Translation.cpp").read_text())
    if sorted(languages) != sorted(c for c in table if c != "en"):
        faults.append(f"po/LINGUAS {languages} and the game's language table {table} differ")

    for code in languages:
        path = PO / f"{code}.po"
        if not path.exists():
            faults.append(f"{path.name}: missing")
            continue
        check = subprocess.run(["msgfmt", "--check", "-o", "/dev/null", str(path)], capture_output=True, text=True)
        if check.returncode != 0:
            faults.append(f"{path.name}: msgfmt --check: {check.stderr.strip()}")
        po = parse(path)
        for key, english in template.items():
            shown = key[1] if key[0] is None else f"{key[0]}|{key[1]}"
            entry = po.get(key)
            if entry is None:
                faults.append(f"{path.name}: lacks {shown!r}")
                continue
            on_purpose = any("untranslated on purpose" in c for c in entry.get("comments", []))
            forms = entry.get("forms", [])
            if "fuzzy" in entry.get("flags", set()):
                faults.append(f"{path.name}: {shown!r} is fuzzy")
            if not forms or any(f == "" for f in forms):
                if not on_purpose:
                    faults.append(f"{path.name}: {shown!r} is not translated")
                continue
            want = placeholders(english["msgid"])
            for i, form in enumerate(forms):
                if placeholders(form) != want:
                    faults.append(f"{path.name}: {shown!r} form {i} has placeholders {placeholders(form)[0]}, "
                                  f"the English {want[0]}")
    option = re.compile(r"\\-\\-[a-z][a-z\\-]*")
    english = set(option.findall((ROOT / "packaging/bubblegrove.6").read_text(encoding="utf-8")))
    for code in languages:
        manual = ROOT / "packaging" / f"bubblegrove.{code}.6"
        if not manual.exists():
            faults.append(f"{manual.name}: missing (a translation of packaging/bubblegrove.6)")
            continue
        lacking = english - set(option.findall(manual.read_text(encoding="utf-8")))
        for name in sorted(lacking):
            faults.append(f"{manual.name}: lacks the option {name.replace(chr(92), '')}")

    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
