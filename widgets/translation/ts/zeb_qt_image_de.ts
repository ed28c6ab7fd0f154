<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>zeb::qt::colorrangefinder::Dialog</name>
    <message>
        <source>Show result</source>
        <translation>Ergebnis anzeigen</translation>
    </message>
    <message>
        <source>Freeze image</source>
        <translation>Bild einfrieren</translation>
    </message>
    <message>
        <source>Copy values to clipboard</source>
        <translation>Werte in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Paste values from clipboard</source>
        <translation>Werte aus der Zwischenablage einfügen</translation>
    </message>
</context>
<context>
    <name>zeb::qt::colorrangefinder::SpinBoxGroup</name>
    <message>
        <source>Hue</source>
        <translation>Farbton</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Sättigung</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Hellwert</translation>
    </message>
</context>
</TS>
