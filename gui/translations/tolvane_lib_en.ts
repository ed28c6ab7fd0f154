<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>tolvane::sfc::model::Model</name>
    <message>
        <source>Main program</source>
        <translation>Main program</translation>
    </message>
</context>
<context>
    <name>tolvane::sfc::model::actions::InsertBranch</name>
    <message>
        <source>Insert branch (%1).</source>
        <translation>Insert branch (%1).</translation>
    </message>
    <message>
        <source>right</source>
        <translation>right</translation>
    </message>
    <message>
        <source>left</source>
        <translation>left</translation>
    </message>
</context>
<context>
    <name>tolvane::sfc::model::actions::InsertJump</name>
    <message>
        <source>Insert jump (at end of branch).</source>
        <translation>Insert jump (at end of branch).</translation>
    </message>
</context>
<context>
    <name>tolvane::sfc::model::actions::InsertStepTransition</name>
    <message>
        <source>Insert step transition (%1).</source>
        <translation>Insert step transition (%1).</translation>
    </message>
    <message>
        <source>after</source>
        <translation>after</translation>
    </message>
    <message>
        <source>before</source>
        <translation>before</translation>
    </message>
</context>
<context>
    <name>tolvane::sfc::model::actions::RemoveItem</name>
    <message>
        <source>Remove item.</source>
        <translation>Remove item.</translation>
    </message>
</context>
</TS>
