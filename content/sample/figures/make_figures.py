#!/usr/bin/env python3
"""Draws the sample handbook's figures with the Python standard library only.

Run from anywhere: python3 make_figures.py [DIRECTORY] writes
  gram-stain.png          230 x 170, PNG
  concentration-time.png  480 x 320, PNG (larger than the reader's screen, so it scrolls)
  crcl-by-age.jpg         220 x 200, baseline JPEG (greyscale)
  diabetic-foot.gif       230 x 250, GIF
  therapy-duration.bmp    400 x 150, 24-bit BMP (wider than the screen only)
  antibiotic-time-out.png 230 x 600, PNG with an alpha channel (taller than the screen)
into DIRECTORY (default: the directory of this script). The output is the same on every run.
"""
import math
import os
import struct
import sys
import zlib

# --- a small raster canvas ---------------------------------------------------------------------

FONT = {  # 5 x 7 glyphs, one string of five bits per row
    "A": "01110 10001 10001 11111 10001 10001 10001", "B": "11110 10001 10001 11110 10001 10001 11110",
    "C": "01110 10001 10000 10000 10000 10001 01110", "D": "11110 10001 10001 10001 10001 10001 11110",
    "E": "11111 10000 10000 11110 10000 10000 11111", "F": "11111 10000 10000 11110 10000 10000 10000",
    "G": "01110 10001 10000 10111 10001 10001 01111", "H": "10001 10001 10001 11111 10001 10001 10001",
    "I": "01110 00100 00100 00100 00100 00100 01110", "J": "00111 00010 00010 00010 00010 10010 01100",
    "K": "10001 10010 10100 11000 10100 10010 10001", "L": "10000 10000 10000 10000 10000 10000 11111",
    "M": "10001 11011 10101 10101 10001 10001 10001", "N": "10001 11001 10101 10011 10001 10001 10001",
    "O": "01110 10001 10001 10001 10001 10001 01110", "P": "11110 10001 10001 11110 10000 10000 10000",
    "Q": "01110 10001 10001 10001 10101 10010 01101", "R": "11110 10001 10001 11110 10100 10010 10001",
    "S": "01111 10000 10000 01110 00001 00001 11110", "T": "11111 00100 00100 00100 00100 00100 00100",
    "U": "10001 10001 10001 10001 10001 10001 01110", "V": "10001 10001 10001 10001 10001 01010 00100",
    "W": "10001 10001 10001 10101 10101 10101 01010", "X": "10001 10001 01010 00100 01010 10001 10001",
    "Y": "10001 10001 01010 00100 00100 00100 00100", "Z": "11111 00001 00010 00100 01000 10000 11111",
    "0": "01110 10001 10011 10101 11001 10001 01110", "1": "00100 01100 00100 00100 00100 00100 01110",
    "2": "01110 10001 00001 00010 00100 01000 11111", "3": "11111 00010 00100 00010 00001 10001 01110",
    "4": "00010 00110 01010 10010 11111 00010 00010", "5": "11111 10000 11110 00001 00001 10001 01110",
    "6": "00110 01000 10000 11110 10001 10001 01110", "7": "11111 00001 00010 00100 01000 01000 01000",
    "8": "01110 10001 10001 01110 10001 10001 01110", "9": "01110 10001 10001 01111 00001 00010 01100",
    " ": "00000 00000 00000 00000 00000 00000 00000", ".": "00000 00000 00000 00000 00000 01100 01100",
    "-": "00000 00000 00000 11111 00000 00000 00000", "/": "00001 00010 00010 00100 01000 01000 10000",
    ":": "00000 01100 01100 00000 01100 01100 00000", "(": "00010 00100 01000 01000 01000 00100 00010",
    ")": "01000 00100 00010 00010 00010 00100 01000", "?": "01110 10001 00001 00010 00100 00000 00100",
    ">": "01000 00100 00010 00001 00010 00100 01000", "<": "00010 00100 01000 10000 01000 00100 00010",
}


class Canvas:
    def __init__(self, width, height, background):
        self.width, self.height = width, height
        self.pixels = [list(background) for _ in range(width * height)]

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y * self.width + x] = list(colour)

    def get(self, x, y):
        return tuple(self.pixels[y * self.width + x])

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                self.set(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour, thickness=1):
        self.rect(x0, y0, x1, y0 + thickness, colour)
        self.rect(x0, y1 - thickness, x1, y1, colour)
        self.rect(x0, y0, x0 + thickness, y1, colour)
        self.rect(x1 - thickness, y0, x1, y1, colour)

    def disc(self, cx, cy, r, colour):
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.set(x, y, colour)

    def line(self, x0, y0, x1, y1, colour, thickness=1, dash=0):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(steps + 1):
            if dash and (i // dash) % 2:
                continue
            x = x0 + (x1 - x0) * i / steps
            y = y0 + (y1 - y0) * i / steps
            for dy in range(thickness):
                for dx in range(thickness):
                    self.set(int(round(x)) + dx - thickness // 2, int(round(y)) + dy - thickness // 2, colour)

    def capsule(self, x0, y0, x1, y1, r, colour):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(steps + 1):
            self.disc(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, r, colour)

    def text(self, x, y, string, colour, scale=1):
        for ch in string.upper():
            rows = FONT.get(ch, FONT["?"]).split()
            for ry, bits in enumerate(rows):
                for rx, bit in enumerate(bits):
                    if bit == "1":
                        self.rect(x + rx * scale, y + ry * scale, x + (rx + 1) * scale, y + (ry + 1) * scale, colour)
            x += 6 * scale

    def text_width(self, string, scale=1):
        return len(string) * 6 * scale - scale

    def centred_text(self, cx, y, string, colour, scale=1):
        self.text(cx - self.text_width(string, scale) // 2, y, string, colour, scale)


# --- PNG ---------------------------------------------------------------------------------------

def write_png(canvas, path):
    """Colour type 2 (RGB) or, for a canvas of RGBA pixels, 6 (RGB with alpha)."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = bytearray()
    for y in range(canvas.height):
        raw.append(0)
        for x in range(canvas.width):
            raw.extend(canvas.get(x, y))
    colour_type = 6 if len(canvas.get(0, 0)) == 4 else 2
    header = struct.pack(">IIBBBBB", canvas.width, canvas.height, 8, colour_type, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
                chunk(b"IEND", b""))


# --- BMP ---------------------------------------------------------------------------------------

def write_bmp(canvas, path):
    """24-bit BI_RGB, rows bottom-up in BGR order, each padded to a multiple of four bytes."""
    row_size = (canvas.width * 3 + 3) // 4 * 4
    pixels = bytearray()
    for y in reversed(range(canvas.height)):
        row = bytearray()
        for x in range(canvas.width):
            r, g, b = canvas.get(x, y)
            row.extend((b, g, r))
        pixels.extend(row + bytes(row_size - len(row)))
    info = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 14 + len(info) + len(pixels), 0, 0, 14 + len(info)) + info + pixels)


# --- GIF (LZW) ---------------------------------------------------------------------------------

def write_gif(canvas, path):
    palette = []
    indices = []
    for y in range(canvas.height):
        for x in range(canvas.width):
            colour = canvas.get(x, y)
            if colour not in palette:
                palette.append(colour)
            indices.append(palette.index(colour))
    assert len(palette) <= 256
    bits = max(2, (len(palette) - 1).bit_length())
    table_size = 1 << bits

    clear, end = 1 << bits, (1 << bits) + 1
    codes = []
    dictionary = {(i,): i for i in range(clear)}
    next_code, width = end + 1, bits + 1
    out_bits, out_count, data = 0, 0, bytearray()

    def emit(code):
        nonlocal out_bits, out_count
        out_bits |= code << out_count
        out_count += width
        while out_count >= 8:
            data.append(out_bits & 0xFF)
            out_bits >>= 8
            out_count -= 8

    emit(clear)
    prefix = (indices[0],)
    for index in indices[1:]:
        candidate = prefix + (index,)
        if candidate in dictionary:
            prefix = candidate
            continue
        emit(dictionary[prefix])
        if next_code < 4096:
            dictionary[candidate] = next_code
            next_code += 1
            if next_code > (1 << width) and width < 12:
                width += 1
        else:
            emit(clear)
            dictionary = {(i,): i for i in range(clear)}
            next_code, width = end + 1, bits + 1
        prefix = (index,)
    emit(dictionary[prefix])
    emit(end)
    if out_count:
        data.append(out_bits & 0xFF)

    with open(path, "wb") as f:
        f.write(b"GIF89a" + struct.pack("<HHBBB", canvas.width, canvas.height, 0x80 | (bits - 1), 0, 0))
        for i in range(table_size):
            f.write(bytes(palette[i]) if i < len(palette) else b"\0\0\0")
        f.write(b"," + struct.pack("<HHHHB", 0, 0, canvas.width, canvas.height, 0))
        f.write(bytes([bits]))
        for i in range(0, len(data), 255):
            block = data[i:i + 255]
            f.write(bytes([len(block)]) + block)
        f.write(b"\0;")


# --- baseline JPEG, one greyscale component ----------------------------------------------------

ZIGZAG = [0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6, 7, 14,
          21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60,
          61, 54, 47, 55, 62, 63]
LUMINANCE_QUANT = [16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55, 14, 13, 16, 24, 40, 57, 69, 56, 14,
                   17, 22, 29, 51, 87, 80, 62, 18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92, 49,
                   64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99]
DC_BITS = [0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0]
DC_VALUES = list(range(12))
AC_BITS = [0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7D]
AC_VALUES = [
    0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71, 0x14,
    0x32, 0x81, 0x91, 0xA1, 0x08, 0x23, 0x42, 0xB1, 0xC1, 0x15, 0x52, 0xD1, 0xF0, 0x24, 0x33, 0x62, 0x72, 0x82, 0x09,
    0x0A, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A,
    0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x63, 0x64, 0x65,
    0x66, 0x67, 0x68, 0x69, 0x6A, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88,
    0x89, 0x8A, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9,
    0xAA, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA,
    0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0xEA,
    0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA]


def huffman_codes(bits, values):
    codes, code, k = {}, 0, 0
    for length in range(1, 17):
        for _ in range(bits[length - 1]):
            codes[values[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


def write_jpeg(canvas, path, quality=85):
    scale = 5000 / quality if quality < 50 else 200 - 2 * quality
    quant = [min(255, max(1, (q * scale + 50) // 100)) for q in LUMINANCE_QUANT]
    dc_codes, ac_codes = huffman_codes(DC_BITS, DC_VALUES), huffman_codes(AC_BITS, AC_VALUES)
    cosines = [[math.cos((2 * x + 1) * u * math.pi / 16) * (math.sqrt(0.5) if u == 0 else 1) for x in range(8)]
               for u in range(8)]

    def grey(x, y):
        r, g, b = canvas.get(min(x, canvas.width - 1), min(y, canvas.height - 1))
        return 0.299 * r + 0.587 * g + 0.114 * b - 128

    out = bytearray()
    acc, count = 0, 0

    def put(code, length):
        nonlocal acc, count
        acc = (acc << length) | code
        count += length
        while count >= 8:
            byte = (acc >> (count - 8)) & 0xFF
            out.append(byte)
            if byte == 0xFF:
                out.append(0)
            count -= 8

    def magnitude(value):
        size = abs(value).bit_length()
        return size, (value if value >= 0 else value + (1 << size) - 1)

    previous_dc = 0
    for by in range(0, canvas.height, 8):
        for bx in range(0, canvas.width, 8):
            block = [[grey(bx + x, by + y) for x in range(8)] for y in range(8)]
            rows = [[sum(block[y][x] * cosines[u][x] for x in range(8)) / 2 for u in range(8)] for y in range(8)]
            coefficients = [0] * 64
            for v in range(8):
                for u in range(8):
                    value = sum(rows[y][u] * cosines[v][y] for y in range(8)) / 2
                    coefficients[v * 8 + u] = int(round(value / quant[v * 8 + u]))
            zigzag = [coefficients[i] for i in ZIGZAG]
            size, bits = magnitude(zigzag[0] - previous_dc)
            previous_dc = zigzag[0]
            put(*dc_codes[size])
            if size:
                put(bits, size)
            run = 0
            for value in zigzag[1:]:
                if value == 0:
                    run += 1
                    continue
                while run > 15:
                    put(*ac_codes[0xF0])
                    run -= 16
                size, bits = magnitude(value)
                put(*ac_codes[(run << 4) | size])
                put(bits, size)
                run = 0
            if run:
                put(*ac_codes[0x00])
    if count:
        put((1 << (8 - count)) - 1, 8 - count)

    def segment(marker, payload):
        return bytes([0xFF, marker]) + struct.pack(">H", len(payload) + 2) + payload

    header = bytes([0xFF, 0xD8])
    header += segment(0xE0, b"JFIF\0" + bytes([1, 1, 0]) + struct.pack(">HH", 1, 1) + b"\0\0")
    header += segment(0xDB, bytes([0]) + bytes(quant[i] for i in ZIGZAG))
    header += segment(0xC0, bytes([8]) + struct.pack(">HH", canvas.height, canvas.width) + bytes([1, 1, 0x11, 0]))
    header += segment(0xC4, bytes([0x00] + DC_BITS + DC_VALUES))
    header += segment(0xC4, bytes([0x10] + AC_BITS + AC_VALUES))
    header += segment(0xDA, bytes([1, 1, 0x00, 0, 63, 0]))
    with open(path, "wb") as f:
        f.write(header + bytes(out) + bytes([0xFF, 0xD9]))


# --- the figures -------------------------------------------------------------------------------

WHITE, BLACK, GREY = (255, 255, 255), (0, 0, 0), (150, 150, 150)
PURPLE, PINK, DARK_PURPLE = (110, 50, 150), (220, 90, 140), (70, 20, 110)
BLUE, LIGHT_BLUE, RED, GREEN = (8, 107, 231), (200, 225, 250), (200, 40, 40), (40, 140, 60)


def gram_stain():
    c = Canvas(230, 170, (250, 246, 240))
    c.centred_text(115, 4, "GRAM STAIN SHAPES", BLACK)
    panels = [(5, 18, "CLUSTERS", PURPLE), (118, 18, "CHAINS", PURPLE), (5, 94, "DIPLOCOCCI", PINK),
              (118, 94, "RODS", PINK)]
    for x, y, label, colour in panels:
        c.frame(x, y, x + 107, y + 72, GREY)
        c.centred_text(x + 53, y + 62, label, BLACK)
    for cx, cy in [(30, 40), (38, 36), (35, 46), (44, 44), (27, 50), (40, 54), (70, 35), (78, 38), (74, 46), (82, 47),
                   (66, 44), (60, 60), (68, 58), (88, 56)]:
        c.disc(cx, cy, 4, PURPLE)
        c.disc(cx - 1, cy - 1, 1.5, DARK_PURPLE)
    for i in range(9):
        c.disc(128 + i * 9, 40 + int(6 * math.sin(i / 1.5)), 4, PURPLE)
    for i in range(7):
        c.disc(140 + i * 9, 62 - int(5 * math.sin(i / 1.3)), 4, PURPLE)
    for cx, cy in [(25, 115), (55, 110), (80, 125), (40, 135), (92, 108)]:
        c.disc(cx - 4, cy, 4, PINK)
        c.disc(cx + 4, cy, 4, PINK)
    for x0, y0, x1, y1 in [(128, 108, 146, 112), (155, 120, 168, 135), (178, 106, 198, 104), (130, 132, 150, 140),
                           (185, 128, 205, 138), (160, 104, 170, 112)]:
        c.capsule(x0, y0, x1, y1, 3, PINK)
    return c


def concentration_time():
    c = Canvas(480, 320, WHITE)
    left, top, right, bottom = 50, 30, 460, 270
    c.centred_text(255, 8, "CONCENTRATION OVER TIME WITH DOSES EVERY 8 H", BLACK)
    mic = 0.9

    def concentration(t):
        total = 0.0
        for dose_time in (0, 8, 16):
            if t >= dose_time:
                s = t - dose_time
                total += 2.4 * (math.exp(-0.35 * s) - math.exp(-2.5 * s))
        return total

    def to_screen(t, value):
        return left + (right - left) * t / 24, bottom - (bottom - top) * value / 3.0

    for i in range(0, 25, 4):
        x, _ = to_screen(i, 0)
        c.line(x, top, x, bottom, (230, 230, 230))
        c.centred_text(int(x), bottom + 6, str(i), BLACK)
    for t10 in range(0, 240):
        t = t10 / 10
        value = concentration(t)
        if value > mic:
            x, y = to_screen(t, value)
            _, ym = to_screen(t, mic)
            c.line(x, y, x, ym, LIGHT_BLUE, 3)
    previous = None
    for t10 in range(0, 241):
        t = t10 / 10
        point = to_screen(t, concentration(t))
        if previous:
            c.line(previous[0], previous[1], point[0], point[1], BLUE, 3)
        previous = point
    _, ym = to_screen(0, mic)
    c.line(left, ym, right, ym, RED, 2, dash=6)
    c.text(right - 20, int(ym) - 12, "MIC", RED)
    c.line(left, top, left, bottom, BLACK, 2)
    c.line(left, bottom, right, bottom, BLACK, 2)
    c.centred_text(255, bottom + 20, "TIME (H)", BLACK)
    for i, ch in enumerate("LEVEL"):
        c.text(14, 120 + i * 10, ch, BLACK)
    c.text(300, 60, "SHADED: TIME ABOVE MIC", BLUE)
    return c


def crcl_by_age():
    c = Canvas(220, 200, WHITE)
    left, top, right, bottom = 40, 20, 210, 170
    c.centred_text(125, 5, "CRCL AT CREATININE 1: DARK IS HIGH", BLACK)
    for y in range(top, bottom):
        weight = 120 - (y - top) * 80 / (bottom - top)
        for x in range(left, right):
            age = 20 + (x - left) * 70 / (right - left)
            crcl = (140 - age) * weight / 72
            shade = int(max(0, min(255, 255 - crcl * 1.4)))
            c.set(x, y, (shade, shade, shade))
    c.frame(left, top, right, bottom, BLACK)
    for age in (20, 40, 60, 80):
        x = left + (age - 20) * (right - left) / 70
        c.centred_text(int(x), bottom + 4, str(age), BLACK)
    for weight in (40, 80, 120):
        y = bottom - (weight - 40) * (bottom - top) / 80
        c.text(left - 20, int(y) - 3, str(weight), BLACK)
    c.centred_text(125, 186, "AGE (Y)   KG AT LEFT", BLACK)
    return c


def diabetic_foot():
    c = Canvas(230, 250, WHITE)
    c.centred_text(115, 4, "DIABETIC FOOT WOUND", BLACK)

    def box(x, y, w, h, label, colour):
        c.rect(x, y, x + w, y + h, colour)
        c.frame(x, y, x + w, y + h, BLACK)
        c.centred_text(x + w // 2, y + h // 2 - 3, label, BLACK)

    box(65, 20, 100, 24, "WOUND", LIGHT_BLUE)
    c.line(115, 44, 115, 62, BLACK, 2)
    box(55, 62, 120, 24, "INFECTED?", (255, 240, 200))
    c.line(55, 74, 30, 74, BLACK, 2)
    c.line(30, 74, 30, 110, BLACK, 2)
    box(5, 110, 50, 24, "NO", (230, 230, 230))
    c.line(175, 74, 200, 74, BLACK, 2)
    c.line(200, 74, 200, 110, BLACK, 2)
    box(170, 110, 55, 24, "YES", (255, 210, 210))
    c.line(197, 134, 197, 150, BLACK, 2)
    c.line(40, 150, 197, 150, BLACK, 2)
    for x, label, colour in [(10, "MILD", (220, 245, 220)), (80, "MODERATE", (255, 240, 200)),
                             (160, "SEVERE", (255, 200, 200))]:
        c.line(x + 30, 150, x + 30, 170, BLACK, 2)
        box(x, 170, 62 if x != 80 else 72, 24, label, colour)
    c.centred_text(115, 210, "PROBE TO BONE OR X-RAY", BLACK)
    c.centred_text(115, 222, "TO LOOK FOR OSTEOMYELITIS", BLACK)
    return c


def therapy_duration():
    c = Canvas(400, 150, WHITE)
    left, right, top, row_height = 100, 350, 22, 20
    c.centred_text(200, 4, "USUAL DURATION OF THERAPY IN DAYS", BLACK)
    courses = [("CYSTITIS", 3, 5), ("PNEUMONIA", 5, 7), ("CELLULITIS", 5, 10), ("PYELONEPHRITIS", 7, 14),
               ("BACTEREMIA", 7, 14)]

    def day_x(day):
        return left + (right - left) * day // 14

    for day in range(0, 15, 7):
        c.line(day_x(day), top - 2, day_x(day), top + row_height * len(courses), (220, 220, 220))
        c.centred_text(day_x(day), top + row_height * len(courses) + 4, str(day), BLACK)
    for i, (label, shortest, longest) in enumerate(courses):
        y = top + i * row_height
        c.text(left - 6 - c.text_width(label), y + 6, label, BLACK)
        c.rect(day_x(0), y + 4, day_x(shortest), y + 16, LIGHT_BLUE)
        c.rect(day_x(shortest), y + 4, day_x(longest), y + 16, BLUE)
        c.text(day_x(longest) + 4, y + 6, f"{shortest}-{longest}", BLACK)
    c.centred_text(200, 140, "LIGHT: SHORTEST COURSE   DARK: IF SLOW TO RESPOND", BLACK)
    return c


def antibiotic_time_out():
    """A tall flow chart on a transparent background, with a half-transparent band behind the review."""
    clear = (0, 0, 0, 0)
    c = Canvas(230, 600, clear)
    opaque = lambda colour: colour + (255,)
    c.centred_text(115, 6, "ANTIBIOTIC TIME-OUT", opaque(BLACK))
    c.rect(0, 232, 230, 352, (255, 220, 120, 110))
    steps = [("SUSPECT INFECTION", (230, 230, 230)), ("TAKE CULTURES", (230, 230, 230)),
             ("START EMPIRIC THERAPY", (255, 240, 200)), ("REVIEW AT 48-72 H", (255, 210, 150)),
             ("CHECK CULTURE RESULTS", (255, 210, 150)), ("NARROW TO THE PATHOGEN", (220, 245, 220)),
             ("STOP IF NOT INFECTED", (255, 210, 210)), ("SWITCH IV TO ORAL", (220, 245, 220)),
             ("SET THE DURATION", LIGHT_BLUE)]
    for i, (label, colour) in enumerate(steps):
        y = 24 + i * 64
        c.rect(20, y, 210, y + 30, opaque(colour))
        c.frame(20, y, 210, y + 30, opaque(BLACK))
        c.centred_text(115, y + 12, label, opaque(BLACK))
        if i + 1 < len(steps):
            c.line(115, y + 30, 115, y + 62, opaque(BLACK), 2)
            for d in range(5):
                c.line(115 - d, y + 58 - d, 115 + d, y + 58 - d, opaque(BLACK))
    return c


def main():
    directory = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    write_png(gram_stain(), os.path.join(directory, "gram-stain.png"))
    write_png(concentration_time(), os.path.join(directory, "concentration-time.png"))
    write_jpeg(crcl_by_age(), os.path.join(directory, "crcl-by-age.jpg"))
    write_gif(diabetic_foot(), os.path.join(directory, "diabetic-foot.gif"))
    write_bmp(therapy_duration(), os.path.join(directory, "therapy-duration.bmp"))
    write_png(antibiotic_time_out(), os.path.join(directory, "antibiotic-time-out.png"))


if __name__ == "__main__":
    main()
