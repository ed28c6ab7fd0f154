<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>tolvane::sfc::model::Model</name>
    <message>
        <source>Main program</source>
        <translation>Hauptprogramm</translation>
    </message>
</context>
<context>
    <name>tolvane::sfc::model::actions::InsertBranch</name>
    <message>
        <source>Insert branch (%1).</source>
        <translation>Zweig einfügen (%1).</translation>
    </message>
    <message>
        <source>right</source>
        <translation>rechts</translation>
    </message>
    <message>
        <source>left</source>
        <translation>links</translation>
    </message>
</context>
<context>
    <name>tolvane::sfc::model::actions::InsertJump</name>
    <message>
        <source>Insert jump (at end of branch).</source>
        <translation>Sprung einfügen (am Ende des Zweigs).</translation>
    </message>
</context>
<context>
    <name>tolvane::sfc::model::actions::InsertStepTransition</name>
    <message>
        <source>Insert step transition (%1).</source>
        <translation>Schritt und Transition einfügen (%1).</translation>
    </message>
    <message>
        <source>after</source>
        <translation>danach</translation>
    </message>
    <message>
        <source>before</source>
        <translation>davor</translation>
    </message>
</context>
<context>
    <name>tolvane::sfc::model::actions::RemoveItem</name>
    <message>
        <source>Remove item.</source>
        <translation>Element entfernen.</translation>
    </message>
</context>
</TS>
