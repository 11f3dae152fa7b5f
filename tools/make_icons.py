#!/usr/bin/env python3
"""Draws Tidecatch's application icon: the toy boat under its catch cone with a gold fish
leaping over the sea, in the game's palette. Writes the scalable SVG and, through rsvg-convert
(librsvg2-bin), the PNG sizes desktops look for. The output is committed; run this again after
changing the drawing:

    python3 tools/make_icons.py            # writes dist/icons/
"""
import os
import shutil
import subprocess
import sys

SEA_TOP = "#2E9CCA"
SEA_DEEP = "#1B6FA8"
CREST = "#7FD0F0"
HULL = "#F25C54"
TRIM = "#FFFFFF"
GOLD = "#FFC83D"
INK = "#1F3A5F"
SIZES = (64, 128, 256, 512)
ICON_ID = "org.tidecatch.Tidecatch"


def svg():
    waves = "".join(
        f'<path d="M{x0} {y} q32 -18 64 0 t64 0 t64 0 t64 0 t64 0 t64 0 t64 0" '
        f'fill="none" stroke="{CREST}" stroke-width="10" stroke-linecap="round" '
        f'opacity="{op}"/>'
        for x0, y, op in ((-8, 120, 0.35), (24, 196, 0.25), (-40, 420, 0.3))
    )
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">
  <defs>
    <linearGradient id="sea" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="{SEA_TOP}"/>
      <stop offset="1" stop-color="{SEA_DEEP}"/>
    </linearGradient>
    <linearGradient id="cone" x1="0" y1="1" x2="0" y2="0">
      <stop offset="0" stop-color="{TRIM}" stop-opacity="0.55"/>
      <stop offset="1" stop-color="{TRIM}" stop-opacity="0.05"/>
    </linearGradient>
    <clipPath id="tile"><rect x="16" y="16" width="480" height="480" rx="104"/></clipPath>
  </defs>
  <g clip-path="url(#tile)">
    <rect x="0" y="0" width="512" height="512" fill="url(#sea)"/>
    {waves}
    <path d="M256 372 L120 96 Q256 52 392 96 Z" fill="url(#cone)"/>
    <g transform="rotate(-24 268 178)">
      <path d="M196 178 C224 132 300 132 330 178 C300 224 224 224 196 178 Z" fill="{GOLD}"/>
      <path d="M330 178 L376 144 L366 178 L376 212 Z" fill="{GOLD}"/>
      <path d="M250 140 Q266 118 290 138 Z" fill="{GOLD}"/>
      <circle cx="226" cy="170" r="9" fill="{INK}"/>
      <path d="M200 178 C226 196 290 200 322 184" fill="none" stroke="{TRIM}"
            stroke-width="7" stroke-linecap="round" opacity="0.6"/>
    </g>
    <ellipse cx="256" cy="430" rx="150" ry="26" fill="{SEA_DEEP}" opacity="0.6"/>
    <path d="M104 350 L408 350 L368 432 L144 432 Z" fill="{HULL}"/>
    <rect x="104" y="344" width="304" height="20" rx="8" fill="{TRIM}"/>
    <rect x="206" y="290" width="100" height="58" rx="12" fill="{TRIM}"/>
    <rect x="226" y="304" width="26" height="22" rx="5" fill="{SEA_TOP}"/>
    <rect x="262" y="304" width="26" height="22" rx="5" fill="{SEA_TOP}"/>
    <circle cx="256" cy="394" r="14" fill="{GOLD}"/>
  </g>
</svg>
"""


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "dist", "icons")
    os.makedirs(out, exist_ok=True)
    svg_path = os.path.join(out, ICON_ID + ".svg")
    with open(svg_path, "w", encoding="utf-8") as f:
        f.write(svg())
    rsvg = shutil.which("rsvg-convert")
    if not rsvg:
        sys.exit("make_icons: rsvg-convert is missing (apt-get install librsvg2-bin)")
    for size in SIZES:
        png = os.path.join(out, f"{ICON_ID}-{size}.png")
        subprocess.run([rsvg, "-w", str(size), "-h", str(size), "-o", png, svg_path], check=True)
    print(f"make_icons: wrote {svg_path} and {len(SIZES)} PNGs")


if __name__ == "__main__":
    main()
