#!/usr/bin/python3
"""Reads an exported file with a parser independent of the program's writers
and prints what it found as JSON, for the export tests to compare:
  read_exports.py ics|vcf|csv FILE
ics: Python's icalendar; vcf: vobject; csv: the csv module in strict mode.
A file the parser refuses ends the run with a non-zero exit code."""
import csv
import io
import json
import sys


def read_ics(data):
    import icalendar
    calendar = icalendar.Calendar.from_ical(data.decode("utf-8"))
    events = []
    for event in calendar.walk("VEVENT"):
        events.append({
            "uid": str(event["UID"]),
            "summary": str(event["SUMMARY"]),
            "description": str(event["DESCRIPTION"]) if "DESCRIPTION" in event else None,
            "dtstart": event.decoded("DTSTART").isoformat(),
            "dtend": event.decoded("DTEND").isoformat() if "DTEND" in event else None,
            "dtstamp": event.decoded("DTSTAMP").isoformat(),
        })
    return {"version": str(calendar["VERSION"]), "prodid": str(calendar["PRODID"]), "events": events}


def read_vcf(data):
    import vobject
    cards = []
    for card in vobject.readComponents(data.decode("utf-8"), validate=True):
        contents = card.contents
        cards.append({
            "version": card.version.value,
            "uid": card.uid.value,
            "fn": card.fn.value,
            "email": [e.value for e in contents.get("email", [])],
            "tel": [[t.value, t.params.get("TYPE", [])] for t in contents.get("tel", [])],
            "note": card.note.value if "note" in contents else None,
        })
    return {"cards": cards}


def read_csv(data):
    text = data.decode("utf-8-sig")
    return {"rows": list(csv.reader(io.StringIO(text, newline=""), strict=True))}


def main():
    kind, path = sys.argv[1], sys.argv[2]
    with open(path, "rb") as f:
        data = f.read()
    readers = {"ics": read_ics, "vcf": read_vcf, "csv": read_csv}
    json.dump(readers[kind](data), sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
