<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>zeb::qt::colorrangefinder::Dialog</name>
    <message>
        <source>Show result</source>
        <translation>Show result</translation>
    </message>
    <message>
        <source>Freeze image</source>
        <translation>Freeze image</translation>
    </message>
    <message>
        <source>Copy values to clipboard</source>
        <translation>Copy values to clipboard</translation>
    </message>
    <message>
        <source>Paste values from clipboard</source>
        <translation>Paste values from clipboard</translation>
    </message>
</context>
<context>
    <name>zeb::qt::colorrangefinder::SpinBoxGroup</name>
    <message>
        <source>Hue</source>
        <translation>Hue</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Value</translation>
    </message>
</context>
</TS>
