#!/usr/bin/env python3
"""Writes the help's reference pages and its context map from the
installation's descriptions: a page per block type (blocks/*/unit.xml), kept
in the block type's directory as help/<language>/<page>, and per device type
(data/devices/**/*.xml, and the generic device's template, whose blocks the
block types' directories declare), the lists of both, the table of contents of each
language, and data/help/helpcontext.xml. The build installs a block type's
pages as data/help/<language>/blocks/<page>. The pages written by hand
(data/help/<language>/*.html) are listed in GUIDE_PAGES.

Run it from the source tree after a block or device type was added or
changed, and commit what it writes:
    python3 gui/shell/help/pages/make_reference_pages.py
"""
import html
import pathlib
import re
import xml.etree.ElementTree as ElementTree

ROOT = pathlib.Path(__file__).resolve().parents[4]
BLOCKS = ROOT / "blocks"
DATA = ROOT / "data"
HELP = DATA / "help"
UNIT = "{http://tolvane.invalid/schema/unit}"
VAR = "{http://tolvane.invalid/schema/variable}"
DEV = "{http://tolvane.invalid/schema/device}"
TR = "{http://tolvane.invalid/schema/translation}"

# Topic, context number, page, and the title per language of the pages
# written by hand.
GUIDE_PAGES = [
    ("faq_general", 1, "faq_general.html", {"en": "Frequently asked questions", "de": "Häufige Fragen"}),
    ("global_variables", 2, "global_variables.html", {"en": "Global variables", "de": "Globale Variablen"}),
    ("chart_editor", 3, "chart_editor.html", {"en": "The chart editor", "de": "Der Ablaufplan-Editor"}),
    ("conditions", 7, "conditions.html", {"en": "Transition conditions", "de": "Übergangsbedingungen"}),
    ("dataflow_editor", 4, "dataflow_editor.html", {"en": "The dataflow editor", "de": "Der Datenfluss-Editor"}),
    ("function_block_library", 5, "function_block_library.html",
     {"en": "The function block library", "de": "Die Funktionsblock-Bibliothek"}),
    ("dialogs", 6, "dialogs.html", {"en": "Dialogs", "de": "Dialoge"}),
]
# What a block's dialog offers to show more of its inputs, by block type.
SHOWN_INPUT_NOTES = {
    "ZEB GmbH Addition": {
        "en": "“Number of summands” in its dialog (2 to 8) sets how many summands the block shows.",
        "de": "„Anzahl der Summanden“ in seinem Dialog (2 bis 8) legt fest, wie viele Summanden der Block zeigt."},
    "ZEB GmbH Subtraction": {
        "en": "“Number of minuends” in its dialog (1 to 8) sets how many minuends the block shows.",
        "de": "„Anzahl der Minuenden“ in seinem Dialog (1 bis 8) legt fest, wie viele Minuenden der Block zeigt."},
}
DEVICE_CONTEXTS = 1000  # a device type's page, then its dialog
BLOCK_CONTEXTS = 3000

TEXTS = {
    "en": {
        "contents": "Contents", "guide": "Working with the program", "blocks": "Function blocks",
        "devices": "Devices", "inputs": "Inputs", "outputs": "Outputs", "name": "Name", "type": "Type",
        "description": "Description", "none": "none", "any": "any type", "offers": "Blocks of this device",
        "dialog": "The device's dialog",
        "dialog_text": "The dialog shows the device's settings. It opens with a double click on the device "
                       "in the function block library or with Properties in its context menu.",
        "back": "Back to the contents", "of_device": "Offered by",
        "hidden_inputs": "A new block shows {shown} on the sheet. The other inputs are hidden: each still "
                         "takes part with the value set for it, which the block's dialog (double-click the "
                         "block) shows and changes.",
        "no_input_shown": "none of them", "and": "and",
    },
    "de": {
        "contents": "Inhalt", "guide": "Arbeiten mit dem Programm", "blocks": "Funktionsblöcke",
        "devices": "Geräte", "inputs": "Eingänge", "outputs": "Ausgänge", "name": "Name", "type": "Typ",
        "description": "Beschreibung", "none": "keine", "any": "beliebiger Typ", "offers": "Blöcke dieses Geräts",
        "dialog": "Der Dialog des Geräts",
        "dialog_text": "Der Dialog zeigt die Einstellungen des Geräts. Er öffnet sich mit einem Doppelklick auf "
                       "das Gerät in der Funktionsblock-Bibliothek oder mit „Eigenschaften“ in dessen Kontextmenü.",
        "back": "Zurück zum Inhalt", "of_device": "Angeboten von",
        "hidden_inputs": "Ein neuer Block zeigt auf dem Blatt {shown}. Die übrigen Eingänge sind verborgen: "
                         "Jeder wirkt mit dem für ihn eingestellten Wert mit, den der Dialog des Blocks "
                         "(Doppelklick auf den Block) zeigt und ändert.",
        "no_input_shown": "keinen davon", "and": "und",
    },
}

STYLE = ("body { font-family: sans-serif; } h1 { color: #2b3e55; } "
         "th { text-align: left; background: #e4f0fb; } td, th { padding: 2px 8px; }")


def page(title, body):
    return (f'<!DOCTYPE html>\n<html><head><meta charset="utf-8"/><title>{html.escape(title)}</title>'
            f'<style>{STYLE}</style></head>\n<body>\n<h1>{html.escape(title)}</h1>\n{body}</body></html>\n')


def first_sentence(comment):
    text = " ".join(comment.split())
    match = re.match(r"(.+?[.!?])(\s|$)", text)
    return match.group(1) if match else text


def leading_comment(path):
    match = re.search(r"\?>\s*<!--(.*?)-->", path.read_text(encoding="utf-8"), re.S)
    return first_sentence(match.group(1)) if match else ""


def file_name(text):
    return re.sub(r"[^A-Za-z0-9]+", "_", text).strip("_") + ".html"


def read_translations(root):
    """The texts of a tr:translations block below root, by language and key."""
    tables = {}
    for item in root.iter(TR + "item"):
        for translation in item.findall(TR + "translation"):
            tables.setdefault(translation.get(TR + "lang"), {})[item.get(TR + "key")] = translation.text or ""
    return tables


def global_translations():
    """The catalogue the build merges into translations/global.xml: every block
    type's translations.xml."""
    tables = {}
    for path in sorted(BLOCKS.glob("*/translations.xml")):
        for language, texts in read_translations(ElementTree.parse(path).getroot()).items():
            tables.setdefault(language, {}).update(texts)
    return tables


GLOBAL_TRANSLATIONS = global_translations()


def translated(text, language, own):
    """The text as the program shows it in the language: the description's own
    translations first, then the global ones. A key leaves out what stands in
    square brackets; the translation puts it back at its "[]" and writes
    brackets of its own as \\[ and \\]."""
    kept = iter(re.findall(r"\[([^\]]*)\]", text))
    key = re.sub(r"\[[^\]]*\]", "[]", text)
    found = own.get(language, {}).get(key, GLOBAL_TRANSLATIONS.get(language, {}).get(key))
    if found is None:
        return text
    return re.sub(r"\\\[|\\\]|\[\]",
                  lambda m: {"\\[": "[", "\\]": "]"}.get(m.group(), None) or next(kept, ""), found)


def read_blocks():
    blocks = []
    for path in sorted(BLOCKS.glob("*/unit.xml")):
        root = ElementTree.parse(path).getroot()
        summary = leading_comment(path)
        for unit in root.iter(UNIT + "unittype"):
            type_id = unit.get(UNIT + "id")
            gui = unit.find(UNIT + "guiinfo/" + UNIT + "description")
            name = gui.findtext(UNIT + "name") if gui is not None else type_id
            descriptions = {}
            if gui is not None:
                for info in gui.iter(UNIT + "info"):
                    descriptions[info.get(UNIT + "varname")] = " ".join((info.findtext(UNIT + "description") or "").split())
            connectors = {}
            for side in ("in", "out"):
                connectors[side] = [(c.get(VAR + "varname"), c.get(VAR + "type"))
                                    for c in unit.findall(f"{UNIT}connectors/{UNIT}{side}/{UNIT}connector")]
            hidden = {layout.get(UNIT + "varname") for layout in unit.iter(UNIT + "layout")
                      if layout.get(UNIT + "display") == "hidden"}
            blocks.append({"id": type_id, "name": name or type_id, "summary": summary, "page": "blocks/" + file_name(type_id),
                           "directory": path.parent, "translations": read_translations(root),
                           "descriptions": descriptions, "connectors": connectors, "hidden": hidden})
    return sorted(blocks, key=lambda block: block["name"].lower())


def generic_units():
    """The blocks of the generic device, whose description the build derives
    from its template: every block type whose directory declares
    tolvane_block_type(GENERIC <place>), in the order of their places."""
    placed = []
    for path in BLOCKS.glob("*/CMakeLists.txt"):
        declared = re.search(r"^tolvane_block_type\(GENERIC ([0-9]+)", path.read_text(encoding="utf-8"), re.MULTILINE)
        if declared:
            unit = ElementTree.parse(path.parent / "unit.xml").getroot().find(f"{UNIT}unittypes/{UNIT}unittype")
            placed.append((int(declared.group(1)), unit.get(UNIT + "id")))
    return [(type_id, type_id) for _, type_id in sorted(placed)]


def read_devices():
    devices = []
    for path in sorted(list(DATA.glob("devices/**/*.xml")) + list(DATA.glob("devices/**/*.xml.in"))):
        root = ElementTree.parse(path).getroot()
        type_id = root.get(DEV + "id")
        name = root.findtext(f"{DEV}guiinfo/{DEV}description/{DEV}name") or type_id
        units = [(unit.get(DEV + "type"), unit.get(DEV + "name")) for unit in root.findall(f"{DEV}units/{DEV}unit")]
        if path.name == "Generic.xml.in":
            units = generic_units()
        devices.append({"id": type_id, "name": name, "summary": leading_comment(path),
                        "translations": read_translations(root),
                        "page": "devices/" + file_name(type_id), "units": units})
    return sorted(devices, key=lambda device: device["name"].lower())


def in_language(entries, language):
    """The blocks or devices named as the program names them in the language,
    in the order of those names."""
    named = [dict(entry, name=translated(entry["name"], language, entry["translations"])) for entry in entries]
    return sorted(named, key=lambda entry: entry["name"].lower())


def connector_table(block, side, language, texts):
    rows = block["connectors"][side]
    if not rows:
        return f"<p>{texts['none']}</p>\n"
    lines = [f"<table><tr><th>{texts['name']}</th><th>{texts['type']}</th><th>{texts['description']}</th></tr>"]
    for name, type_name in rows:
        description = translated(block["descriptions"].get(name, ""), language, block["translations"])
        lines.append(f"<tr><td>{html.escape(name)}</td><td>{html.escape(type_name or texts['any'])}</td>"
                     f"<td>{html.escape(description)}</td></tr>")
    return "\n".join(lines) + "</table>\n"


def hidden_inputs_note(block, language, texts):
    """Which inputs a new block shows, when it hides some, and how to reach the others."""
    inputs = [name for name, _ in block["connectors"]["in"]]
    if not any(name in block["hidden"] for name in inputs):
        return ""
    shown = [name for name in inputs if name not in block["hidden"]]
    listed = (", ".join(shown[:-1]) + f" {texts['and']} " + shown[-1] if len(shown) > 1
              else "".join(shown) or texts["no_input_shown"])
    note = texts["hidden_inputs"].format(shown=listed)
    if block["id"] in SHOWN_INPUT_NOTES:
        note += " " + SHOWN_INPUT_NOTES[block["id"]][language]
    return f"<p>{html.escape(note)}</p>\n"


def link_list(entries, prefix=""):
    items = "".join(f'<li><a href="{prefix}{e["page"]}">{html.escape(e["name"])}</a></li>\n' for e in entries)
    return f"<ul>\n{items}</ul>\n"


def write(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text, encoding="utf-8")


def write_language(language, blocks, devices):
    texts = TEXTS[language]
    blocks = in_language(blocks, language)
    devices = in_language(devices, language)
    folder = HELP / language
    up = f'<p><a href="../index.html">{texts["back"]}</a></p>\n'
    offered_by = {}
    for device in devices:
        for unit, _ in device["units"]:
            offered_by.setdefault(unit, []).append(device)
    blocks_by_id = {block["id"]: block for block in blocks}
    for block in blocks:
        body = f"<p>{html.escape(block['summary'])}</p>\n" if block["summary"] else ""
        body += f"<h2>{texts['inputs']}</h2>\n" + connector_table(block, "in", language, texts)
        body += hidden_inputs_note(block, language, texts)
        body += f"<h2>{texts['outputs']}</h2>\n" + connector_table(block, "out", language, texts)
        if block["id"] in offered_by:
            body += f"<h2>{texts['of_device']}</h2>\n" + link_list(offered_by[block["id"]], "../")
        write(block["directory"] / "help" / language / file_name(block["id"]), page(block["name"], body + up))
    for device in devices:
        body = f"<p>{html.escape(device['summary'])}</p>\n" if device["summary"] else ""
        offered = [blocks_by_id[unit] for unit, _ in device["units"] if unit in blocks_by_id]
        if offered:
            body += f"<h2>{texts['offers']}</h2>\n" + link_list(offered, "../")
        body += f'<h2><a name="dialog"></a>{texts["dialog"]}</h2>\n<p>{texts["dialog_text"]}</p>\n'
        write(folder / device["page"], page(device["name"], body + up))
    guide = "".join(f'<li><a href="{page_name}">{html.escape(titles[language])}</a></li>\n'
                    for _, _, page_name, titles in GUIDE_PAGES)
    contents = (f"<h2>{texts['guide']}</h2>\n<ul>\n{guide}</ul>\n"
                f"<h2>{texts['blocks']}</h2>\n{link_list(blocks)}"
                f"<h2>{texts['devices']}</h2>\n{link_list(devices)}")
    write(folder / "index.html", page(texts["contents"], contents))


def write_context_map(blocks, devices):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             "<!-- Written by gui/shell/help/pages/make_reference_pages.py: help topics, their context",
             "     numbers and the pages (below each language's folder) that show them. -->",
             "<helpcontext>"]
    def topic(topic_id, value, page_name, dialog=None):
        lines.append(f'  <topic id="{html.escape(topic_id)}">')
        lines.append(f'    <main value="{value}" page="{html.escape(page_name)}"/>')
        if dialog:
            lines.append(f'    <sub name="dialog" value="{dialog}" page="{html.escape(page_name)}#dialog"/>')
        lines.append("  </topic>")
    for topic_id, value, page_name, _ in GUIDE_PAGES:
        topic(topic_id, value, page_name)
    for index, device in enumerate(sorted(devices, key=lambda d: d["id"])):
        topic(device["id"], DEVICE_CONTEXTS + 2 * index, device["page"], DEVICE_CONTEXTS + 2 * index + 1)
    # A block asks with "<type>|<variant>" and falls back to the type, except
    # when the type itself holds a "/": such a variant needs its own topic.
    variants = {}
    for device in devices:
        for unit, variant in device["units"]:
            if "/" in unit:
                variants.setdefault(unit, set()).add(variant)
    for index, block in enumerate(sorted(blocks, key=lambda b: b["id"])):
        topic(block["id"], BLOCK_CONTEXTS + index, block["page"])
        for variant in sorted(variants.get(block["id"], ())):
            topic(f'{block["id"]}|{variant}', BLOCK_CONTEXTS + index, block["page"])
    lines.append("</helpcontext>")
    write(HELP / "helpcontext.xml", "\n".join(lines) + "\n")


def main():
    blocks = read_blocks()
    devices = read_devices()
    for language in TEXTS:
        write_language(language, blocks, devices)
    write_context_map(blocks, devices)


if __name__ == "__main__":
    main()
