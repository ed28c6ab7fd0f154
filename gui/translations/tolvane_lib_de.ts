<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>tolvane::sdf::model::ConnectorItem</name>
    <message>
        <source>remove incident edges</source>
        <translation>Anliegende Verbindungen entfernen</translation>
    </message>
</context>
<context>
    <name>tolvane::sdf::model::VariableItem</name>
    <message>
        <source>Set value of &quot;%1&quot; to &quot;%2&quot; in &quot;%3&quot;.</source>
        <translation>Wert von „%1“ in „%3“ auf „%2“ setzen.</translation>
    </message>
</context>
<context>
    <name>tolvane::sdf::model::actions::SetProperty</name>
    <message>
        <source>Set property &quot;%1&quot; of &quot;%2&quot; to &quot;%3&quot; in &quot;%4&quot;.</source>
        <translation>Eigenschaft „%1“ von „%2“ in „%4“ auf „%3“ setzen.</translation>
    </message>
</context>
</TS>
