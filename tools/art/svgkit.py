"""Small helpers for writing SVG that the game's rasteriser (nanosvg) reads well.

Only plain shapes, paths, strokes, opacity, transforms and userSpaceOnUse
gradients are used. Gradients go into <defs> ahead of the shapes that use them.
"""
import math


def f(v):
    """Compact number: at most two decimals, no trailing zeros."""
    if isinstance(v, str):
        return v
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(f'{k}="{f(v)}"')
    return " ".join(out)


def el(tag, **kw):
    return f"<{tag} {attrs(**kw)}/>"


def g(content, **kw):
    a = attrs(**kw)
    return f"<g {a}>{content}</g>" if a else f"<g>{content}</g>"


def circle(cx, cy, r, **kw):
    return el("circle", cx=cx, cy=cy, r=r, **kw)


def ellipse(cx, cy, rx, ry, **kw):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **kw)


def rect(x, y, w, h, rx=None, **kw):
    return el("rect", x=x, y=y, width=w, height=h, rx=rx, **kw)


def path(d, **kw):
    return el("path", d=d, **kw)


def pts(points):
    return " ".join(f"{f(x)},{f(y)}" for x, y in points)


def polygon(points, **kw):
    return el("polygon", points=pts(points), **kw)


def polyline(points, **kw):
    return el("polyline", points=pts(points), **kw)


def line(x1, y1, x2, y2, **kw):
    return el("line", x1=x1, y1=y1, x2=x2, y2=y2, **kw)


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    out = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        out.append(polar(cx, cy, r, rot + i * 180 / n))
    return out


def arc_path(cx, cy, r, a0, a1):
    """Open arc from angle a0 to a1 (degrees, clockwise on screen)."""
    x0, y0 = polar(cx, cy, r, a0)
    x1, y1 = polar(cx, cy, r, a1)
    large = 1 if (a1 - a0) % 360 > 180 else 0
    return f"M{f(x0)},{f(y0)} A{f(r)},{f(r)} 0 {large} 1 {f(x1)},{f(y1)}"


def wedge_path(cx, cy, r, a0, a1):
    x0, y0 = polar(cx, cy, r, a0)
    x1, y1 = polar(cx, cy, r, a1)
    large = 1 if (a1 - a0) % 360 > 180 else 0
    return f"M{f(cx)},{f(cy)} L{f(x0)},{f(y0)} A{f(r)},{f(r)} 0 {large} 1 {f(x1)},{f(y1)} Z"


def band_path(cx, cy, r, y0, y1):
    """The part of a circle between two horizontal lines (no clip paths needed)."""
    def half(y):
        return math.sqrt(max(r * r - (y - cy) ** 2, 0.0))
    h0, h1 = half(y0), half(y1)
    return (f"M{f(cx - h0)},{f(y0)} L{f(cx + h0)},{f(y0)} A{f(r)},{f(r)} 0 0 1 {f(cx + h1)},{f(y1)} "
            f"L{f(cx - h1)},{f(y1)} A{f(r)},{f(r)} 0 0 1 {f(cx - h0)},{f(y0)} Z")


def hexrgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    ra, ga, ba = hexrgb(a)
    rb, gb, bb = hexrgb(b)
    return "#%02x%02x%02x" % tuple(round(x + (y - x) * t) for x, y in ((ra, rb), (ga, gb), (ba, bb)))


class Art:
    """One SVG document: gradients in defs, shapes in order."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.parts = []
        self._n = 0

    def _id(self):
        self._n += 1
        n, s = self._n, ""
        while n:
            n, r = divmod(n - 1, 26)
            s = chr(97 + r) + s
        return s

    @staticmethod
    def _stops(stops):
        out = []
        for s in stops:
            off, col = s[0], s[1]
            op = s[2] if len(s) > 2 else None
            out.append(el("stop", offset=off, stop_color=col, stop_opacity=op))
        return "".join(out)

    def lin(self, x1, y1, x2, y2, stops, spread=None, transform=None):
        i = self._id()
        self.defs.append(
            f'<linearGradient id="{i}" gradientUnits="userSpaceOnUse" {attrs(x1=x1, y1=y1, x2=x2, y2=y2, spreadMethod=spread, gradientTransform=transform)}>'
            f"{self._stops(stops)}</linearGradient>")
        return f"url(#{i})"

    def rad(self, cx, cy, r, stops, transform=None):
        i = self._id()
        self.defs.append(
            f'<radialGradient id="{i}" gradientUnits="userSpaceOnUse" {attrs(cx=cx, cy=cy, r=r, gradientTransform=transform)}>'
            f"{self._stops(stops)}</radialGradient>")
        return f"url(#{i})"

    def add(self, *items):
        self.parts.extend(items)
        return self

    def body(self):
        return "".join(self.parts)

    def svg(self):
        d = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{f(self.w)}" height="{f(self.h)}" '
                f'viewBox="0 0 {f(self.w)} {f(self.h)}">{d}{self.body()}</svg>\n')

    def embed(self, other, x, y, scale=1.0, extra=""):
        """Draw another Art inside this one (for preview scenes), keeping its gradients apart."""
        tag = self._id() + "_"
        for d in other.defs:
            self.defs.append(d.replace('id="', f'id="{tag}'))
        body = other.body().replace("url(#", f"url(#{tag}")
        tr = f"translate({f(x)} {f(y)})" + (f" scale({f(scale)})" if scale != 1 else "") + extra
        self.parts.append(g(body, transform=tr))
