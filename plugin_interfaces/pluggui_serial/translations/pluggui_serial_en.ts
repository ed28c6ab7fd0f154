<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>plugin::gui::widgets::SerialConfigDialog</name>
    <message>
        <source>&amp;Scan for ports</source>
        <translation>&amp;Scan for ports</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Port:</translation>
    </message>
    <message>
        <source>&amp;Baud rate:</source>
        <translation>&amp;Baud rate:</translation>
    </message>
    <message>
        <source>&amp;Data bits:</source>
        <translation>&amp;Data bits:</translation>
    </message>
    <message>
        <source>&amp;Stop bits:</source>
        <translation>&amp;Stop bits:</translation>
    </message>
    <message>
        <source>Parit&amp;y:</source>
        <translation>Parit&amp;y:</translation>
    </message>
</context>
</TS>
