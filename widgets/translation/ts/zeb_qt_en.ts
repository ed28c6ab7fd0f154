<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>QUndoStack</name>
    <message>
        <source>Redo</source>
        <comment>DO NOT TRANSLATE!</comment>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Undo</source>
        <comment>DO NOT TRANSLATE!</comment>
        <translation>Undo</translation>
    </message>
</context>
<context>
    <name>zeb::qt::FileHistory</name>
    <message>
        <source>Recent Files</source>
        <translation>Recent Files</translation>
    </message>
</context>
<context>
    <name>zeb::qt::FileHistory2</name>
    <message>
        <source>&amp;Recent Projects</source>
        <translation>&amp;Recent Projects</translation>
    </message>
</context>
<context>
    <name>zeb::qt::discreteapproximator::ContextMenu</name>
    <message>
        <source>Insert point before</source>
        <translation>Insert point before</translation>
    </message>
    <message>
        <source>Insert point after</source>
        <translation>Insert point after</translation>
    </message>
    <message>
        <source>Remove point</source>
        <translation>Remove point</translation>
    </message>
    <message>
        <source>Import from clipboard</source>
        <translation>Import from clipboard</translation>
    </message>
    <message>
        <source>Export to clipboard</source>
        <translation>Export to clipboard</translation>
    </message>
</context>
<context>
    <name>zeb::qt::discreteapproximator::Model</name>
    <message>
        <source>The clipboard text was not imported: &quot;%1&quot; in line %2 is not a number.</source>
        <translation>The clipboard text was not imported: &quot;%1&quot; in line %2 is not a number.</translation>
    </message>
    <message>
        <source>The clipboard text was not imported: it holds no points.</source>
        <translation>The clipboard text was not imported: it holds no points.</translation>
    </message>
</context>
<context>
    <name>zeb::qt::discreteapproximator::View</name>
    <message>
        <source>Graphics</source>
        <translation>Graphics</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Table</translation>
    </message>
</context>
<context>
    <name>zeb::qt::discreteapproximator::schematic::View</name>
    <message>
        <source>Insert point</source>
        <translation>Insert point</translation>
    </message>
</context>
<context>
    <name>zeb::qt::log::Window</name>
    <message>
        <source>Log</source>
        <translation>Log</translation>
    </message>
</context>
<context>
    <name>zeb::qt::translation::Menu</name>
    <message>
        <source>&amp;Languages</source>
        <translation>&amp;Languages</translation>
    </message>
</context>
</TS>
