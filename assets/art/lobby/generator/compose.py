"""Check renders: lays a layout tree out as one SVG with the art inlined, then rasterises it."""
import json, re, os, sys, copy, html
from base import ROOT

ART = ROOT + '/assets/art'
LAY = ROOT + '/assets/layouts'
_cache = {}


def art(name):
    if name not in _cache:
        s = open(os.path.join(ART, name + '.svg')).read()
        m = re.search(r'<svg[^>]*viewBox="([^"]+)"[^>]*>(.*)</svg>', s, re.S)
        x, y, w, h = m.group(1).split()
        _cache[name] = (f'<svg x="{x}" y="{y}" width="{w}" height="{h}" viewBox="{m.group(1)}" overflow="hidden">'
                        + m.group(2) + '</svg>')
    return _cache[name]


def load(layout):
    return json.load(open(os.path.join(LAY, layout + '.json')))['root']


def merge(a, b):
    out = copy.deepcopy(a)
    for k, v in b.items():
        out[k] = v
    return out


def resolve(j):
    if 'template' in j:
        base = load(j['template'])
        j = merge(base, {k: v for k, v in j.items() if k != 'template'})
    return j


def in_list(entries):
    out = []
    for e in entries:
        if isinstance(e, int):
            out.append(e)
        else:
            a, _, b = e.partition('-')
            out += list(range(int(a), int(b or a) + 1))
    return out


def render(j, over, pathname='', parent_look=None):
    j = resolve(j)
    name = j['name']
    p = (pathname + '/' + name) if pathname else name
    o = over.get(p, {})
    if 'in' in j and parent_look is not None and parent_look not in in_list(j['in']):
        return ''
    if not o.get('visible', j.get('visible', True)):
        return ''
    looks = j.get('looks', 1)
    look = o.get('look', j.get('look', 1))
    own = ''
    if isinstance(looks, list):
        e = looks[look - 1]
        if isinstance(e, dict):
            e = e.get('art')
        if e:
            own = art(e)
    x = o.get('x', j.get('x', 0)); y = o.get('y', j.get('y', 0))
    s = j.get('scale', 1)
    sx = o.get('scaleX', j.get('scaleX', s)); sy = o.get('scaleY', j.get('scaleY', s))
    if 'scale' in o:
        sx = sy = o['scale']
    rot = j.get('rotation', 0)
    alpha = o.get('alpha', j.get('alpha', 1))
    tr = o.get('_track', {})
    x = tr.get('x', x); y = tr.get('y', y); sx = tr.get('scaleX', sx); sy = tr.get('scaleY', sy)
    alpha = tr.get('alpha', alpha)
    # tracks of this object for its current look
    tracks = {}
    for cname, keys in j.get('tracks', {}).items():
        vals = {}
        props = set(k for key in keys for k in key if k != 'at')
        for pr in props:
            ks = sorted([k for k in keys if pr in k], key=lambda k: k['at'])
            a = [k for k in ks if k['at'] <= look]; b = [k for k in ks if k['at'] >= look]
            ka = a[-1] if a else b[0]; kb = b[0] if b else a[-1]
            t = 0 if kb['at'] == ka['at'] else (look - ka['at']) / (kb['at'] - ka['at'])
            vals[pr] = ka[pr] + (kb[pr] - ka[pr]) * t
        tracks[cname] = vals
    body = own
    if 'text' in j:
        t = j['text']
        val = o.get('text', t.get('value', ''))
        al = t.get('align', 'left')
        anchor = {'left': 'start', 'center': 'middle', 'right': 'end'}[al]
        tx = {'left': 0, 'center': t.get('w', 0) / 2, 'right': t.get('w', 0)}[al]
        size = t.get('size', 20)
        body += (f'<text x="{tx}" y="{t.get("h", 0) / 2 + size * 0.36}" font-family="Comfortaa" '
                 f'font-weight="{"bold" if t.get("bold") else "normal"}" font-size="{size}" '
                 f'fill="{t.get("color", "#000")}" text-anchor="{anchor}">{html.escape(val)}</text>')
    for c in j.get('children', []):
        cn = c.get('name') if 'name' in c else resolve(c)['name']
        cp = p + '/' + cn
        if cn in tracks:
            over.setdefault(cp, {})['_track'] = tracks[cn]
            if 'look' in tracks[cn]:
                over[cp]['look'] = int(tracks[cn]['look'])
        body += render(c, over, p, look)
    return (f'<g transform="translate({x} {y}) rotate({rot}) scale({sx} {sy})" opacity="{alpha}">'
            + body + '</g>')


def compose(root, over, vb, out_svg, out_png, bg='#ffffff', zoom=1):
    x, y, w, h = vb
    body = render(root, over)
    s = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{x} {y} {w} {h}">'
         f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{bg}"/>{body}</svg>')
    open(out_svg, 'w').write(s)
    os.system(f'rsvg-convert -z {zoom} -o {out_png} {out_svg}')
