#!/usr/bin/env python3
"""Makes the binary resources of the library from the identifiers widl wrote:
the two 20-byte interface-identifier records and the two icons (24-bit, one image each).
Usage: make_resources.py IDS_C OUTDIR"""
import math
import re
import struct
import sys
from pathlib import Path


def guid_bytes(ids_c, name):
    """The 16-byte standard layout of a GUID defined in a widl identifier file."""
    m = re.search(r"MIDL_DEFINE_GUID\(\w+,\s*" + re.escape(name) + r",\s*([^)]*)\)", ids_c)
    if not m:
        sys.exit(f"make_resources: {name} not found")
    parts = [int(p, 16) for p in m.group(1).split(",")]
    return struct.pack("<IHH8B", *parts)


def iid_record(guid):
    return struct.pack("<I", 16) + guid


# ---- icons: shapes drawn with 4x4 supersampling; outside every shape is transparent ----
def render(size, shapes):
    """shapes: (inside(x, y) -> bool, (r, g, b)) in painting order. Answers rows top-down of
    (rgb, opaque) per pixel."""
    rows = []
    n = 4
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0, 0, 0]
            hits = 0
            for sy in range(n):
                for sx in range(n):
                    x, y = px + (sx + 0.5) / n, py + (sy + 0.5) / n
                    colour = None
                    for inside, c in shapes:
                        if inside(x, y):
                            colour = c
                    if colour:
                        hits += 1
                        for i in range(3):
                            acc[i] += colour[i]
            opaque = hits * 2 >= n * n
            rgb = tuple(a // hits for a in acc) if hits else (0, 0, 0)
            row.append((rgb, opaque))
        rows.append(row)
    return rows


def ico(size, rows):
    """One 24-bit image with its mask, as an .ico file."""
    xor_stride = (size * 3 + 3) & ~3
    and_stride = ((size + 31) // 32) * 4
    xor = bytearray()
    mask = bytearray()
    for row in reversed(rows):  # bottom-up
        line = bytearray()
        bits = bytearray(and_stride)
        for x, (rgb, opaque) in enumerate(row):
            r, g, b = rgb if opaque else (0, 0, 0)
            line += bytes((b, g, r))
            if not opaque:
                bits[x // 8] |= 0x80 >> (x % 8)
        xor += line + bytes(xor_stride - len(line))
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 24, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = header + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 24, len(image), 6 + 16)
    return directory + entry + image


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def ring(cx, cy, r_out, r_in):
    return lambda x, y: r_in * r_in <= (x - cx) ** 2 + (y - cy) ** 2 <= r_out * r_out


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def bar(x0, y0, x1, y1, half_width):
    """A thick segment from (x0, y0) to (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    length2 = dx * dx + dy * dy

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
        return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= half_width
    return inside


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def manufacturer_icon():
    """The maker's mark: a white Q on a teal tile."""
    teal, white = (0, 110, 120), (255, 255, 255)
    return render(32, [
        (rounded_rect(1, 1, 31, 31, 6), teal),
        (ring(15.5, 15, 10, 6.5), white),
        (bar(18, 18, 26, 26, 2.0), white),
    ])


def device_icon():
    """The transmitter: a round head housing with a display on a probe with a hot tip."""
    steel, dark, glass, red, white = (150, 156, 164), (60, 64, 72), (20, 60, 140), (210, 30, 30), (250, 250, 250)
    return render(48, [
        (rect(21, 28, 27, 44), dark),
        (rect(22, 28, 26, 43), steel),
        (disc(24, 43.5, 3.5), red),
        (disc(24, 16, 14), dark),
        (disc(24, 16, 12.5), steel),
        (rounded_rect(15, 10, 33, 21, 2), glass),
        (rect(18, 13, 19.5, 18), white),
        (rect(21.5, 13, 23, 18), white),
        (rect(25, 13, 30, 14.5), white),
        (disc(24, 38, 1.6), red),
    ])


def main():
    ids_c = Path(sys.argv[1]).read_text()
    out = Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    (out / "iid_kernelinformation.bin").write_bytes(iid_record(guid_bytes(ids_c, "IID__KernelInformation")))
    (out / "iid_dddatamodel.bin").write_bytes(iid_record(guid_bytes(ids_c, "IID__DDDataModel")))
    (out / "manufacturer.ico").write_bytes(ico(32, manufacturer_icon()))
    (out / "device.ico").write_bytes(ico(48, device_icon()))


if __name__ == "__main__":
    main()
