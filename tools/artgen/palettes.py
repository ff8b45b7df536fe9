"""The genre palettes of the scenario art.

Each genre has its own small palette: horror cold greys and blood red, adventure sea blue
and sand, fantasy violet and gold, historical sepia, drama noir with one warm accent,
fantastic teal and neon, other earth tones. The keys are shared, so a motif drawn in
"near" or "accent" takes each genre's own colour.

- sky_<time>: the sky's gradient from the top down (night, dusk, day, storm);
- far, mid, near, ground: the landscape's layers from the horizon to the foreground, each
  darker and stronger than the one behind it (the haze of distance);
- accent: the one strong colour of a picture; glow: lit windows, flames, magic; light: the
  moon, highlights, sails; mist: fog and rain;
- a few genres add the colours their stories keep using (sea, sand, snow, blood).
"""

PAPER = "#FBF3E4"
INK = "#2B1D12"
# The parchment the bottom of every picture fades into: the page's own paper where the
# picture ends, so the scenario's name and author below (or over) it read in ink.
FADE = "#F7ECD9"

PALETTES = {
    "HORROR": dict(
        sky_night=["#15181E", "#272C35", "#4A515C"],
        sky_dusk=["#1E2229", "#4B515C", "#8E9196"],
        sky_day=["#5A616B", "#8D939B", "#C3C7CC"],
        sky_storm=["#14171C", "#30353E", "#5D646E"],
        far="#5E6570", mid="#3C424C", near="#20242B", ground="#15181D",
        accent="#A3161A", glow="#E0402F", light="#DADDE2", mist="#A4ACB6",
        blood="#7E0E12", snow="#D6DAE0", wood="#2A2623",
    ),
    "ADVENTURE": dict(
        sky_night=["#0D1F3A", "#1C426B", "#4C78A2"],
        sky_dusk=["#1F3F66", "#B9705A", "#F3C489"],
        sky_day=["#2A69A0", "#6FA7D4", "#F2DDB2"],
        sky_storm=["#1A2533", "#364A5C", "#718494"],
        far="#7EA6C4", mid="#3E6B8F", near="#1B3954", ground="#152C42",
        accent="#E0793A", glow="#FFD38A", light="#FFF3D4", mist="#BFD3E0",
        sea="#1E5C87", sea_light="#5A95C2", sand="#E4C38D", sand_dark="#B98F5A",
        snow="#EEF3F7", wood="#5A3A22",
    ),
    "FANTASY": dict(
        sky_night=["#150C2B", "#331E5E", "#6E469A"],
        sky_dusk=["#26184A", "#74499C", "#E6A86A"],
        sky_day=["#56398A", "#9878C2", "#F1D7A0"],
        sky_storm=["#1A1030", "#3A2660", "#64508A"],
        far="#8769B5", mid="#583B86", near="#2D1A4E", ground="#1E1236",
        accent="#E8B94A", glow="#FFD36E", light="#FFF0C2", mist="#C7B5E0",
        water="#3F2C72", snow="#E9E1F5", wood="#3A2440",
    ),
    "HISTORICAL": dict(
        sky_night=["#35261A", "#62472F", "#A2805B"],
        sky_dusk=["#6E5034", "#BC8752", "#EDCB98"],
        sky_day=["#BE9D6D", "#DEC392", "#F3E2C0"],
        sky_storm=["#4A3826", "#7A6046", "#A98C68"],
        far="#B08D66", mid="#876541", near="#4C3521", ground="#382617",
        accent="#A8412A", glow="#F2C27A", light="#F7E8CC", mist="#DCC7A4",
        sea="#6E5A44", snow="#EFE4D0", wood="#4A3220",
    ),
    "DRAMA": dict(
        sky_night=["#0B0C0F", "#1B1E25", "#393D47"],
        sky_dusk=["#14161B", "#393D47", "#7C808A"],
        sky_day=["#3A3E47", "#6E727C", "#A8ACB4"],
        sky_storm=["#0E1013", "#23262D", "#454A55"],
        far="#4B505B", mid="#2D3139", near="#16181D", ground="#0E0F12",
        accent="#F09A36", glow="#FFC46B", light="#C9CDD5", mist="#80858F",
        snow="#B9BEC6", wood="#1E1C1B",
    ),
    "FANTASTIC": dict(
        sky_night=["#03121A", "#093845", "#107580"],
        sky_dusk=["#051C25", "#115C66", "#3DBBAE"],
        sky_day=["#0F4F5A", "#2F9A9A", "#A6E6D8"],
        sky_storm=["#04141A", "#10353F", "#2A5E66"],
        far="#1D6D77", mid="#0F4551", near="#06232B", ground="#03171D",
        accent="#FF4FD8", glow="#3CF2E0", light="#C8FFF6", mist="#5FB3B0",
        metal="#5C7F86", sand="#1B1E22", haze="#6E5640", snow="#CFF3EE",
    ),
    "OTHER": dict(
        sky_night=["#2B221B", "#55412F", "#876649"],
        sky_dusk=["#56412F", "#A0735A", "#E3BE92"],
        sky_day=["#97805F", "#CBB18A", "#EEDCBC"],
        sky_storm=["#3A2E24", "#665240", "#92785C"],
        far="#A88E6C", mid="#7A5F46", near="#4A3727", ground="#33251A",
        accent="#B5573B", glow="#F2C27A", light="#FBF0DC", mist="#D9C6A6",
        olive="#6B7B4B", wood="#6A4A30", snow="#F4ECDD",
    ),
}

# The avatars' and icons' house colours (the default reader palette).
HOUSE = dict(
    paper=PAPER, ink=INK, tan="#C18C57", sand="#E4BB82", brown="#8B4F2F", gold="#FFC479",
    ochre="#BF8339", essence="#7B4FA0",
)
