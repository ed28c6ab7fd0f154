<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>tolvane::sdf::model::ConnectorItem</name>
    <message>
        <source>remove incident edges</source>
        <translation>remove incident edges</translation>
    </message>
</context>
<context>
    <name>tolvane::sdf::model::VariableItem</name>
    <message>
        <source>Set value of &quot;%1&quot; to &quot;%2&quot; in &quot;%3&quot;.</source>
        <translation>Set value of &quot;%1&quot; to &quot;%2&quot; in &quot;%3&quot;.</translation>
    </message>
</context>
<context>
    <name>tolvane::sdf::model::actions::SetProperty</name>
    <message>
        <source>Set property &quot;%1&quot; of &quot;%2&quot; to &quot;%3&quot; in &quot;%4&quot;.</source>
        <translation>Set property &quot;%1&quot; of &quot;%2&quot; to &quot;%3&quot; in &quot;%4&quot;.</translation>
    </message>
</context>
</TS>
