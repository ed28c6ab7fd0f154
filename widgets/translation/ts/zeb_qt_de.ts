<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>QUndoStack</name>
    <message>
        <source>Redo</source>
        <comment>DO NOT TRANSLATE!</comment>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Undo</source>
        <comment>DO NOT TRANSLATE!</comment>
        <translation>Rückgängig</translation>
    </message>
</context>
<context>
    <name>zeb::qt::FileHistory</name>
    <message>
        <source>Recent Files</source>
        <translation>Zuletzt geöffnete Dateien</translation>
    </message>
</context>
<context>
    <name>zeb::qt::FileHistory2</name>
    <message>
        <source>&amp;Recent Projects</source>
        <translation>&amp;Zuletzt geöffnete Projekte</translation>
    </message>
</context>
<context>
    <name>zeb::qt::discreteapproximator::ContextMenu</name>
    <message>
        <source>Insert point before</source>
        <translation>Punkt davor einfügen</translation>
    </message>
    <message>
        <source>Insert point after</source>
        <translation>Punkt danach einfügen</translation>
    </message>
    <message>
        <source>Remove point</source>
        <translation>Punkt entfernen</translation>
    </message>
    <message>
        <source>Import from clipboard</source>
        <translation>Aus der Zwischenablage importieren</translation>
    </message>
    <message>
        <source>Export to clipboard</source>
        <translation>In die Zwischenablage exportieren</translation>
    </message>
</context>
<context>
    <name>zeb::qt::discreteapproximator::Model</name>
    <message>
        <source>The clipboard text was not imported: &quot;%1&quot; in line %2 is not a number.</source>
        <translation>Der Text der Zwischenablage wurde nicht importiert: &quot;%1&quot; in Zeile %2 ist keine Zahl.</translation>
    </message>
    <message>
        <source>The clipboard text was not imported: it holds no points.</source>
        <translation>Der Text der Zwischenablage wurde nicht importiert: er enthält keine Punkte.</translation>
    </message>
</context>
<context>
    <name>zeb::qt::discreteapproximator::View</name>
    <message>
        <source>Graphics</source>
        <translation>Grafik</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tabelle</translation>
    </message>
</context>
<context>
    <name>zeb::qt::discreteapproximator::schematic::View</name>
    <message>
        <source>Insert point</source>
        <translation>Punkt einfügen</translation>
    </message>
</context>
<context>
    <name>zeb::qt::log::Window</name>
    <message>
        <source>Log</source>
        <translation>Protokoll</translation>
    </message>
</context>
<context>
    <name>zeb::qt::translation::Menu</name>
    <message>
        <source>&amp;Languages</source>
        <translation>&amp;Sprachen</translation>
    </message>
</context>
</TS>
