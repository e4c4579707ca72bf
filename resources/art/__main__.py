"""Replaces the contents of resources/bitmaps/ and resources/layouts/."""

from pathlib import Path

from . import backgrounds, bands, buttons, knob, layouts, pixel_font, png, settings_panel, sliders, toolkit_font
from .measures import PAGES

RESOURCES = Path(__file__).resolve().parent.parent


def bitmaps():
    """Yields (resource id, name, surface). A bitmap that several pages share comes once for each."""
    yield toolkit_font.BITMAP, "toolkit-font", toolkit_font.atlas()
    yield pixel_font.BITMAP, "font", pixel_font.strip()
    yield settings_panel.BITMAP, "settings", settings_panel.background()
    yield bands.BUTTON_BITMAP, "band-buttons", bands.buttons()
    yield buttons.PROGRAM_MENU_BITMAP, "program-menu", buttons.program_menu()
    yield sliders.FADER_HANDLE_BITMAP, "fader-handle", sliders.fader_handle()
    yield sliders.SLIDER_HANDLE_BITMAP, "slider-handle", sliders.slider_handle()
    yield knob.BITMAP, "knob", knob.strip()
    for page in PAGES:
        yield backgrounds.page_bitmap(page), f"{page.title.lower()}-page", backgrounds.background(page)
        yield backgrounds.highlight_bitmap(page), f"{page.title.lower()}-highlights", backgrounds.highlight_strip(page)
        for control in (*buttons.HEADER, *buttons.METER, *buttons.footer(page), *sliders.on_page(page)):
            yield control.bitmap, control.name, control.draw()


def main():
    files = {f"{number}-{name}.png": png.encode(surface) for number, name, surface in bitmaps()}
    for old in (RESOURCES / "bitmaps").glob("*.png"):
        if old.name not in files:
            old.unlink()
    for name, data in files.items():
        (RESOURCES / "bitmaps" / name).write_bytes(data)
    for page in PAGES:
        (RESOURCES / "layouts" / f"{page.layout}.xml").write_bytes(layouts.layout(page).encode())
    print(f"art: {len(files)} bitmaps ({sum(map(len, files.values())) // 1024} KiB) and {len(PAGES)} layouts")


main()
