"""The XML layout of each page. An element is a list of lines."""

from . import backgrounds, bands, buttons, measures, pixel_font, settings_panel, sliders

NO_BAND = -1


def layout(page):
    """The editor takes its size from the first element, and the last lies on top."""
    contents = _header() + (_displays() if page.has_graph else []) + _columns(page) + _sliders(page) + _footer(page)
    views = _element("nPage", page.bounds, contents, background=backgrounds.page_bitmap(page)) + _settings()
    notice = _comment("Written by `make art` from resources/art: make changes there.")
    return "\n".join([*notice, "<ui>", *_indented(views), "</ui>", ""])


def _comment(text):
    return [f"<!-- {text} -->"]


def _indented(lines):
    return ["  " + line for line in lines]


def _element(name, rect, children=(), **attributes):
    pairs = (f'{key}="{value}"' if key == "txt" else f"{key}={value}"
             for key, value in (rect._asdict() | attributes).items() if value is not None)
    opening = f"<{name} {' '.join(pairs)}"
    return [opening + ">", *_indented(children), f"</{name}>"] if children else [opening + " />"]


def _controls(controls, dy=0):
    return [line for control in controls
            for line in _element(control.element, control.rect.moved(0, dy), tag=control.tag, **control.attributes())]


def _header():
    lines = _comment("Header")
    lines += _element("CPresetMenu", measures.PROGRAM_MENU, tag="kGUIPresetMenu",
                      background=buttons.PROGRAM_MENU_BITMAP, font=pixel_font.BITMAP)
    lines += _controls(buttons.HEADER)
    for page in measures.PAGES:
        lines += _element("nPageSelect", page.tab, tag="kGUIPageChange", val=page.number)
    return lines


def _displays():
    return (_comment("Graph and meter")
            + _element("EQGraph", measures.GRAPH, tag="kGUIEQGraph", font=pixel_font.BITMAP)
            + _element("nVU", measures.METER, tag="kGUIVU", font=pixel_font.BITMAP)
            + _element("TextDisplay", measures.METER_READOUT, tag="kGUIMeterReadout")
            + _controls(buttons.METER))


def _columns(page):
    lines = _comment("Bands. The wheel over a column's empty ground turns its first control.")
    for position, band in enumerate(bands.BANDS):
        lines += _element("nHighlightSheet", page.column(position), _band_controls(page, position, band),
                          tag="kGUISelectedBand", num=position, band=band.index,
                          highlight=backgrounds.highlight_bitmap(page))
    return lines


def _band_controls(page, position, band):
    lines = []
    for row, parameter in enumerate(band.rows):
        if page.has_knobs:
            lines += _element("CEQKnob", page.knob(row), tag=band.tag(parameter), band=band.index)
        lines += _element("CEQText", bands.text_rect(page, band, row), tag=band.tag(parameter), band=band.index,
                          align="right" if bands.is_slope(band, row) else None)
    return lines + _element("BandButton", measures.BAND_BUTTON, tag=band.tag("Bypass"),
                            alttag=band.tag("Type") if len(band.shapes) > 1 else None,
                            num=position, background=bands.BUTTON_BITMAP)


def _sliders(page):
    lines = _comment("Sliders and their values")
    for slider in sliders.on_page(page):
        lines += _controls([slider]) + _element("CEQText", slider.value, tag=slider.tag, band=NO_BAND)
    return lines


def _footer(page):
    return _comment("Footer") + _controls(buttons.footer(page), page.footer.y)


def _settings():
    contents = (_element("SetupWindow", measures.SETTINGS_CONTENT, tag="kGUIPrefsChange")
                + _element("nPageSelect", measures.SETTINGS_CLOSE, tag="kGUISetup", val=0))
    return _element("nDraggablePage", measures.SETTINGS, contents, tag="kGUISetup", pagenumber=1,
                    background=settings_panel.BITMAP)
