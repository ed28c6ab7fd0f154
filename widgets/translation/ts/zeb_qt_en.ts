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
