#!/usr/bin/env python3
"""Checks a printed chart against what the host says it printed.

The host's report (the output of .print or .pdf) names every page with its
folio, the folio's cells and the device dots its picture went to. This
reads the PDF back: its page count and paper, and, rendered with pdftoppm,
pixels where the report puts chart cells: cells with a symbol must show
ink, empty cells none, and cells named red must show the live colour of an
active step (or, named not red, must not).

  print_check.py REPORT TARGET PDF PAPER ORIENTATION [--ink C,R ...]
      [--blank C,R ...] [--red C,R ...] [--not-red C,R ...]
"""
import argparse
import re
import subprocess
import sys
import tempfile
from pathlib import Path

PAPERS = {"A4": (595.3, 841.9), "Letter": (612.0, 792.0)}
RENDER_DPI = 100


def fail(message):
    print(f"print-check: {message}", file=sys.stderr)
    sys.exit(1)


def read_report(path, target):
    lines = Path(path).read_text(errors="replace").splitlines()
    head = re.compile(
        r"print (?P<target>.+?) \S+ (?:portrait|landscape)(?: summary)?: (?P<pages>\d+) page\(s\); "
        r"(?P<across>\d+) across, (?P<down>\d+) down; (?P<dx>\d+) x (?P<dy>\d+) dpi, sheet (?P<sw>\d+) x "
        r"(?P<sh>\d+) dots, origin (?P<ox>-?\d+) (?P<oy>-?\d+), folio at (?P<fl>-?\d+) (?P<ft>-?\d+) "
        r"size (?P<fw>\d+) x (?P<fh>\d+), cell (?P<cw>[\d.]+) x (?P<ch>[\d.]+) dots")
    page = re.compile(r"page (\d+): folio (\d+) (\d+), cells (-?\d+) (-?\d+) (-?\d+) (-?\d+), "
                      r"at (-?\d+) (-?\d+) (-?\d+) (-?\d+)")
    for i, line in enumerate(lines):
        m = head.fullmatch(line.strip())
        if not m or m["target"] != target:
            continue
        report = {k: (float(v) if k in ("cw", "ch") else int(v) if k != "target" else v)
                  for k, v in m.groupdict().items()}
        report["list"] = []
        for follow in lines[i + 1:i + 1 + report["pages"]]:
            p = page.fullmatch(follow.strip())
            if not p:
                break
            report["list"].append([int(x) for x in p.groups()])
        return report
    fail(f"no report of a print to {target} in {path}")


def pdf_info(pdf):
    out = subprocess.run(["pdfinfo", str(pdf)], capture_output=True, text=True)
    if out.returncode != 0:
        fail(f"pdfinfo cannot read {pdf}: {out.stderr.strip()}")
    info = dict(line.split(":", 1) for line in out.stdout.splitlines() if ":" in line)
    size = re.match(r"\s*([\d.]+) x ([\d.]+) pts", info["Page size"])
    rotation = int(info.get("Page rot", "0").strip() or 0)
    return int(info["Pages"]), float(size[1]), float(size[2]), rotation


def read_ppm(path):
    data = Path(path).read_bytes()
    parts = data.split(maxsplit=4)
    if parts[0] != b"P6":
        fail(f"{path} is not a PPM picture")
    width, height = int(parts[1]), int(parts[2])
    return width, height, parts[4][: width * height * 3]


class Page:
    def __init__(self, pdf, number, folder):
        prefix = Path(folder) / f"p{number}"
        subprocess.run(["pdftoppm", "-r", str(RENDER_DPI), "-f", str(number), "-l", str(number),
                        "-singlefile", str(pdf), str(prefix)], check=True)
        self.width, self.height, self.pixels = read_ppm(f"{prefix}.ppm")

    def count(self, box, test):
        x0, y0, x1, y1 = (int(round(v)) for v in box)
        n = 0
        for y in range(max(y0, 0), min(y1, self.height)):
            row = y * self.width * 3
            for x in range(max(x0, 0), min(x1, self.width)):
                r, g, b = self.pixels[row + 3 * x: row + 3 * x + 3]
                n += test(r, g, b)
        return n


def ink(r, g, b):
    return min(r, g, b) < 160


def red(r, g, b):
    return r > 180 and g < 110 and b < 110


def cell_box(report, entry, column, row):
    """The pixels of a cell on its rendered page, shrunk by a pixel on each
    side so a neighbour's edge does not count."""
    _, _, _, left, top, _, _, x0, y0, _, _ = entry
    scale_x = RENDER_DPI / report["dx"]
    scale_y = RENDER_DPI / report["dy"]
    dots_x = report["ox"] + x0 + (column - left) * report["cw"]
    dots_y = report["oy"] + y0 + (row - top) * report["ch"]
    return (dots_x * scale_x + 1, dots_y * scale_y + 1,
            (dots_x + report["cw"]) * scale_x - 1, (dots_y + report["ch"]) * scale_y - 1)


def page_of(report, column, row):
    for index, entry in enumerate(report["list"]):
        _, _, _, left, top, right, bottom = entry[:7]
        if left <= column < right and top <= row < bottom:
            return index + 1, entry
    fail(f"no page holds cell {column},{row}")


def cells(values):
    return [tuple(int(v) for v in value.split(",")) for value in values]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("report")
    parser.add_argument("target")
    parser.add_argument("pdf")
    parser.add_argument("paper", choices=sorted(PAPERS))
    parser.add_argument("orientation", choices=["portrait", "landscape"])
    for name in ("ink", "blank", "red", "not_red"):
        parser.add_argument("--" + name.replace("_", "-"), nargs="*", default=[])
    args = parser.parse_args()

    report = read_report(args.report, args.target)
    pages, width, height, rotation = pdf_info(args.pdf)
    if pages != report["pages"] or pages != report["across"] * report["down"] or pages != len(report["list"]):
        fail(f"{args.pdf}: {pages} page(s); the layout has {report['across']} x {report['down']} "
             f"folios and the host reported {report['pages']}")
    if rotation % 180 == 90:
        width, height = height, width
    want_w, want_h = PAPERS[args.paper]
    if args.orientation == "landscape":
        want_w, want_h = want_h, want_w
    if abs(width - want_w) > 2 or abs(height - want_h) > 2:
        fail(f"{args.pdf}: pages of {width} x {height} points, not {args.paper} {args.orientation}")

    rendered = {}
    with tempfile.TemporaryDirectory() as folder:
        def page(number):
            if number not in rendered:
                rendered[number] = Page(args.pdf, number, folder)
                p = rendered[number]
                sheet_w = report["sw"] * RENDER_DPI / report["dx"]
                sheet_h = report["sh"] * RENDER_DPI / report["dy"]
                if abs(p.width - sheet_w) > 3 or abs(p.height - sheet_h) > 3:
                    fail(f"page {number} renders {p.width} x {p.height}, the sheet is "
                         f"{sheet_w:.0f} x {sheet_h:.0f}")
            return rendered[number]

        checks = [("ink", ink, lambda n: n >= 10, "a symbol"),
                  ("blank", ink, lambda n: n == 0, "nothing"),
                  ("red", red, lambda n: n >= 3, "the red of an active step"),
                  ("not_red", red, lambda n: n == 0, "no red")]
        for name, test, holds, meaning in checks:
            for column, row in cells(getattr(args, name)):
                number, entry = page_of(report, column, row)
                n = page(number).count(cell_box(report, entry, column, row), test)
                if not holds(n):
                    fail(f"{args.pdf}: cell {column},{row} on page {number} should show {meaning} "
                         f"({n} pixel(s) counted)")
    print(f"print-check: {args.pdf}: {pages} page(s) of {args.paper} {args.orientation}, "
          f"{sum(len(getattr(args, n)) for n in ('ink', 'blank', 'red', 'not_red'))} cell(s) probed")


if __name__ == "__main__":
    main()
