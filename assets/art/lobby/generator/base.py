"""Shared drawing helpers in the art kit's style (palette, shading, outlines)."""
import math, os

# The checkout whose assets/ the generator reads and writes; CURAVEL_ART_ROOT points it at a
# copy instead (the check that running it changes nothing).
ROOT = os.environ.get('CURAVEL_ART_ROOT') or os.path.abspath(
    os.path.join(os.path.dirname(__file__), '..', '..', '..', '..'))

INK = '#4a2c2a'
WHITE = '#ffffff'
C = {
    'cream': ('#fff4dc', '#fffbf0', '#f0d9ae'),
    'sky': ('#7fd6f5', '#c4f0ff', '#58bde6'),
    'grass': ('#7cc84a', '#a8e070', '#5aa634'),
    'green': ('#38b24a', '#7fdc7a', '#268a38'),
    'red': ('#e8423f', '#ff8a7a', '#b92f2f'),
    'sunny': ('#ffd23f', '#fff09a', '#e8a91c'),
    'tang': ('#ff9b3d', '#ffc98a', '#e0741f'),
    'pink': ('#ff7eb0', '#ffb8d4', '#e0578c'),
    'ocean': ('#3d8fe0', '#8cc6f7', '#2a6cb8'),
    'grape': ('#9a6be0', '#c8a8f5', '#7448b8'),
    'cocoa': ('#9a6440', '#c08a5e', '#74482a'),
    'pebble': ('#a9b0bb', '#d8dde4', '#838b97'),
    'night': ('#1d3263', '#2e4a88', '#12214a'),
    'white': ('#ffffff', '#ffffff', '#f0d9ae'),
}
SKIN = {'fair': ('#ffe6d4', '#f3c6a8'), 'light': ('#ffd9bc', '#f0b892'), 'tan': ('#f2c49c', '#dca276'),
        'brown': ('#d4996a', '#b87a4e'), 'deep': ('#9c623c', '#7e4a2a')}

OUT = os.path.join(ROOT, 'assets', 'art')


def f(v):
    s = f'{v:.2f}'.rstrip('0').rstrip('.')
    return '0' if s == '-0' else s


def svg(vb, body, comment):
    x, y, w, h = vb
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{f(w)}" height="{f(h)}" '
            f'viewBox="{f(x)} {f(y)} {f(w)} {f(h)}">\n<!-- {comment} -->\n{body}\n</svg>\n')


def save_in(folder, prefix, name, vb, body, comment):
    """Writes folder/<name>.svg; layouts call it prefix + name (a screen's own art folder)."""
    path = os.path.join(folder, name + '.svg')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as fh:
        fh.write(svg(vb, body, comment))
    return prefix + name


def save(name, vb, body, comment):
    return save_in(OUT, '', name, vb, body, comment)


def g(body, tr=None, **attrs):
    a = ''.join(f' {k.replace("_", "-")}="{v}"' for k, v in attrs.items())
    t = f' transform="{tr}"' if tr else ''
    return f'<g{t}{a}>{body}</g>'


def attrs(**kw):
    return ''.join(f' {k.replace("_", "-")}="{v}"' for k, v in kw.items() if v is not None)


def rect(x, y, w, h, r=0, **kw):
    rr = min(r, w / 2, h / 2)
    ra = f' rx="{f(rr)}"' if rr > 0 else ''
    return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}"{ra}{attrs(**kw)}/>'


def circle(cx, cy, r, **kw):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"{attrs(**kw)}/>'


def ellipse(cx, cy, rx, ry, **kw):
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}"{attrs(**kw)}/>'


def path(d, **kw):
    return f'<path d="{d}"{attrs(**kw)}/>'


def poly(pts, **kw):
    return f'<polygon points="{" ".join(f(x) + "," + f(y) for x, y in pts)}"{attrs(**kw)}/>'


def line(x1, y1, x2, y2, **kw):
    return f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}"{attrs(**kw)}/>'


def stroke(col=INK, w=4):
    return dict(fill='none', stroke=col, stroke_width=w, stroke_linejoin='round', stroke_linecap='round')


# --- kit shading: shade everywhere, base shrunk upward, a light fleck, outline on top ---

def box(x, y, w, h, col, r=8, ow=4, fleck=True, band=0.14, outline=INK):
    base, light, shade = col
    b = max(2.0, h * band)
    s = rect(x, y, w, h, r, fill=shade) + rect(x, y, w, h - b, r, fill=base)
    if fleck and w > 16 and h > 14:
        fx = x + max(r * 0.6, 5) + 3
        fy = y + max(min(r * 0.6, h * 0.25), 5) + 1
        ln = min(w * 0.22, 40)
        sw = max(2.5, min(5, h * 0.09))
        s += line(fx, fy, fx + ln, fy, stroke=light, stroke_width=f(sw), stroke_linecap='round')
        s += circle(fx + ln + sw * 1.8, fy, sw * 0.55, fill=light)
    if ow:
        s += rect(x, y, w, h, r, fill='none', stroke=outline, stroke_width=ow, stroke_linejoin='round')
    return s


def ball(cx, cy, r, col, ow=4, fleck=True, outline=INK):
    base, light, shade = col
    s = circle(cx, cy, r, fill=shade) + circle(cx, cy - r * 0.15, r * 0.85, fill=base)
    if fleck and r > 5:
        fx, fy = cx - r * 0.42, cy - r * 0.42
        s += ellipse(fx, fy, r * 0.26, r * 0.13, fill=light, transform=f'rotate(-40 {f(fx)} {f(fy)})')
    if ow:
        s += circle(cx, cy, r, fill='none', stroke=outline, stroke_width=ow)
    return s


def oval(cx, cy, rx, ry, col, ow=4, fleck=True, outline=INK):
    base, light, shade = col
    s = ellipse(cx, cy, rx, ry, fill=shade) + ellipse(cx, cy - ry * 0.15, rx * 0.96, ry * 0.85, fill=base)
    if fleck and rx > 6:
        fx, fy = cx - rx * 0.45, cy - ry * 0.45
        s += ellipse(fx, fy, rx * 0.24, ry * 0.12 + 1, fill=light, transform=f'rotate(-30 {f(fx)} {f(fy)})')
    if ow:
        s += ellipse(cx, cy, rx, ry, fill='none', stroke=outline, stroke_width=ow)
    return s


def shape(pts, col, ow=4, fleck=True, band=0.14, outline=INK, closed=True):
    """Any polygon: shade fill, base squashed toward the top edge, fleck, outline."""
    base, light, shade = col
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    k = 1 - band
    s = poly(pts, fill=shade)
    s += g(poly(pts, fill=base), tr=f'translate(0 {f(y0)}) scale(1 {f(k)}) translate(0 {f(-y0)})')
    if fleck and (x1 - x0) > 20 and (y1 - y0) > 16:
        fx = x0 + (x1 - x0) * 0.22
        fy = y0 + (y1 - y0) * 0.2
        s += ellipse(fx, fy, (x1 - x0) * 0.09 + 2, 2.4, fill=light, transform=f'rotate(-30 {f(fx)} {f(fy)})')
    if ow:
        s += poly(pts, fill='none', stroke=outline, stroke_width=ow, stroke_linejoin='round')
    return s


def pshape(d, bbox, col, ow=4, fleck=True, band=0.14, outline=INK):
    """Same shading for a path given with its bbox (x0, y0, x1, y1)."""
    base, light, shade = col
    x0, y0, x1, y1 = bbox
    k = 1 - band
    s = path(d, fill=shade)
    s += g(path(d, fill=base), tr=f'translate(0 {f(y0)}) scale(1 {f(k)}) translate(0 {f(-y0)})')
    if fleck and (x1 - x0) > 20 and (y1 - y0) > 16:
        fx = x0 + (x1 - x0) * 0.24
        fy = y0 + (y1 - y0) * 0.22
        s += ellipse(fx, fy, (x1 - x0) * 0.08 + 2, 2.4, fill=light, transform=f'rotate(-35 {f(fx)} {f(fy)})')
    if ow:
        s += path(d, fill='none', stroke=outline, stroke_width=ow, stroke_linejoin='round')
    return s


def underlay(body_shapes, fill, ow=4):
    """Outline a group of shapes as one: Ink with a double-width stroke, then the fill."""
    under = g(body_shapes, fill=INK, stroke=INK, stroke_width=ow * 2, stroke_linejoin='round', stroke_linecap='round')
    top = g(body_shapes, fill=fill)
    return under + top


def shadow(cx, cy, rx, ry, op=0.25):
    return ellipse(cx, cy, rx, ry, fill=INK, opacity=op)


def star_pts(cx, cy, r1, r2, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        a = math.radians(rot + i * 180 / n)
        r = r1 if i % 2 == 0 else r2
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def red_cross(cx, cy, s, ow=3, col=None):
    """A plus sign of arm width s*0.36 and span s, outlined."""
    col = col or C['red']
    a = s / 2
    t = s * 0.18
    pts = [(-t, -a), (t, -a), (t, -t), (a, -t), (a, t), (t, t), (t, a), (-t, a), (-t, t), (-a, t), (-a, -t), (-t, -t)]
    pts = [(cx + x, cy + y) for x, y in pts]
    return shape(pts, col, ow=ow, fleck=False)
