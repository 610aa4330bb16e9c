"""loadingView: the loading screen's background, logo and progress bar."""
import style as S

FOLDER = "loadingView"

BG = """<svg xmlns="http://www.w3.org/2000/svg" width="750" height="1334" viewBox="0 0 750 1334">
  <defs>
    <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#5ab8f5"/>
      <stop offset="0.55" stop-color="#a8dcfa"/>
      <stop offset="1" stop-color="#e9f7ff"/>
    </linearGradient>
    <linearGradient id="hillFar" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#8fd17a"/>
      <stop offset="1" stop-color="#5fae55"/>
    </linearGradient>
    <linearGradient id="hillNear" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#6cc25b"/>
      <stop offset="1" stop-color="#3f8f3f"/>
    </linearGradient>
    <linearGradient id="shade" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#0b1420" stop-opacity="0"/>
      <stop offset="0.45" stop-color="#0b1420" stop-opacity="0.35"/>
      <stop offset="1" stop-color="#0b1420" stop-opacity="0.5"/>
    </linearGradient>
    <linearGradient id="track" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#f7d9a0"/>
      <stop offset="1" stop-color="#e0a864"/>
    </linearGradient>
  </defs>
  <rect width="750" height="1334" fill="url(#sky)"/>
  <circle cx="150" cy="560" r="64" fill="#fff6c9" opacity="0.9"/>
  <g fill="#ffffff" opacity="0.85">
    <rect x="70" y="250" width="190" height="54" rx="27"/>
    <rect x="120" y="222" width="100" height="60" rx="30"/>
    <rect x="460" y="380" width="220" height="58" rx="29"/>
    <rect x="520" y="350" width="110" height="62" rx="31"/>
  </g>
  <path d="M0 930 Q 160 820 330 900 T 750 880 L 750 1334 L 0 1334 Z" fill="url(#hillFar)"/>
  <path d="M0 1040 Q 200 960 420 1030 T 750 1010 L 750 1334 L 0 1334 Z" fill="url(#hillNear)"/>
  <path d="M300 1334 L 360 1000 L 390 1000 L 450 1334 Z" fill="url(#track)" stroke="#fff3d6" stroke-width="4"/>
  <g fill="#2f7d3a">
    <path d="M90 1060 l40 -110 l40 110 z"/>
    <path d="M600 1050 l36 -100 l36 100 z"/>
    <path d="M660 1100 l30 -84 l30 84 z"/>
  </g>
  <!-- The small print is white: a shade at the foot keeps it readable over the light path. -->
  <rect y="1150" width="750" height="184" fill="url(#shade)"/>
</svg>
"""


def logo():
    defs = S.gradient("plate", *S.TITLE) + S.gradient("word", S.WHITE, "#ffe9c2")
    body = [
        S.rect(14, 36, 492, 180, 60, "#b8561d", opacity=0.2),
        S.rect(14, 30, 492, 180, 60, "url(#plate)", S.CREAM, 8),
        S.rect(34, 46, 452, 52, 26, S.WHITE, opacity=0.25),
        S.label("Kivaro", 260, 120, 96, fill="url(#word)", stroke="#b8561d", stroke_width=6),
        # A four-pointed glint on the plate's corner.
        '<path d="M470 14 L475 29 L490 34 L475 39 L470 54 L465 39 L450 34 L465 29 Z" fill="#ffffff" opacity="0.9"/>',
    ]
    return S.doc(520, 240, body, defs)


def pictures():
    return {
        "bg": BG,
        "logo": logo(),
        "progress": S.bar_groove(560, 44),
        "bar": S.bar_fill(540, 28, "green"),
    }
