"""Rasterises SVG with the SDL_image the game draws with, for previews and contact sheets.

The game draws SVG through SDL_image's built-in rasteriser, which reads only part of SVG
(no text, no clip paths, no filters, no <use>). Checking the art with another renderer
would hide what the game cannot draw, so the previews go through the same library, called
with ctypes. Needs the SDL2 and SDL2_image shared libraries the game is built against.
"""

import ctypes
import ctypes.util
import struct
import zlib

# SDL_PIXELFORMAT_RGBA32 on a little-endian machine (ABGR8888): bytes R, G, B, A.
_RGBA32 = 0x16762004


class _Surface(ctypes.Structure):
    _fields_ = [
        ("flags", ctypes.c_uint32),
        ("format", ctypes.c_void_p),
        ("w", ctypes.c_int),
        ("h", ctypes.c_int),
        ("pitch", ctypes.c_int),
        ("pixels", ctypes.c_void_p),
    ]


def _load(names):
    for name in names:
        path = ctypes.util.find_library(name)
        for candidate in ([path] if path else []) + ["lib%s.so" % name, "lib%s-2.0.so.0" % name]:
            try:
                return ctypes.CDLL(candidate)
            except OSError:
                continue
    raise OSError("cannot load the shared library %s" % names[0])


_sdl = None
_img = None


def _libraries():
    global _sdl, _img
    if _img is None:
        _sdl = _load(["SDL2"])
        _img = _load(["SDL2_image"])
        _sdl.SDL_RWFromConstMem.restype = ctypes.c_void_p
        _sdl.SDL_RWFromConstMem.argtypes = [ctypes.c_char_p, ctypes.c_int]
        _sdl.SDL_RWclose.argtypes = [ctypes.c_void_p]
        _sdl.SDL_ConvertSurfaceFormat.restype = ctypes.POINTER(_Surface)
        _sdl.SDL_ConvertSurfaceFormat.argtypes = [ctypes.POINTER(_Surface), ctypes.c_uint32, ctypes.c_uint32]
        _sdl.SDL_FreeSurface.argtypes = [ctypes.POINTER(_Surface)]
        _sdl.SDL_GetError.restype = ctypes.c_char_p
        _img.IMG_LoadSizedSVG_RW.restype = ctypes.POINTER(_Surface)
        _img.IMG_LoadSizedSVG_RW.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
    return _sdl, _img


class Image:
    """RGBA pixels, rows top to bottom."""

    def __init__(self, width, height, rgba=None):
        self.width = width
        self.height = height
        self.rgba = bytearray(rgba) if rgba is not None else bytearray(width * height * 4)

    def pixel(self, x, y):
        i = (y * self.width + x) * 4
        return tuple(self.rgba[i:i + 4])

    def paste(self, other, left, top, background):
        """Draws `other` at (left, top), blended over `background` (r, g, b)."""
        for y in range(other.height):
            ty = top + y
            if ty < 0 or ty >= self.height:
                continue
            for x in range(other.width):
                tx = left + x
                if tx < 0 or tx >= self.width:
                    continue
                s = (y * other.width + x) * 4
                r, g, b, a = other.rgba[s:s + 4]
                d = (ty * self.width + tx) * 4
                br, bg, bb = background if background else self.rgba[d:d + 3]
                self.rgba[d] = (r * a + br * (255 - a)) // 255
                self.rgba[d + 1] = (g * a + bg * (255 - a)) // 255
                self.rgba[d + 2] = (b * a + bb * (255 - a)) // 255
                self.rgba[d + 3] = 255

    def fill(self, rgb):
        row = bytes((rgb[0], rgb[1], rgb[2], 255)) * self.width
        self.rgba = bytearray(row * self.height)


def rasterise(svg_bytes, width):
    """The picture drawn `width` pixels wide (0: its own size), as an Image."""
    sdl, img = _libraries()
    source = sdl.SDL_RWFromConstMem(svg_bytes, len(svg_bytes))
    if not source:
        raise RuntimeError("SDL_RWFromConstMem failed: %s" % sdl.SDL_GetError().decode())
    loaded = img.IMG_LoadSizedSVG_RW(source, width, 0)
    sdl.SDL_RWclose(source)
    if not loaded:
        raise RuntimeError("SDL_image cannot draw the SVG: %s" % sdl.SDL_GetError().decode())
    converted = sdl.SDL_ConvertSurfaceFormat(loaded, _RGBA32, 0)
    sdl.SDL_FreeSurface(loaded)
    if not converted:
        raise RuntimeError("cannot convert the surface: %s" % sdl.SDL_GetError().decode())
    surface = converted.contents
    w, h, pitch = surface.w, surface.h, surface.pitch
    raw = ctypes.string_at(surface.pixels, pitch * h)
    sdl.SDL_FreeSurface(converted)
    rows = b"".join(raw[y * pitch:y * pitch + w * 4] for y in range(h))
    return Image(w, h, rows)


def write_png(image, path):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    stride = image.width * 4
    raw = b"".join(b"\x00" + bytes(image.rgba[y * stride:(y + 1) * stride]) for y in range(image.height))
    header = struct.pack(">IIBBBBB", image.width, image.height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))
