<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>tolvane::project::Project</name>
    <message>
        <source>Start &amp;all</source>
        <translation>&amp;Alles starten</translation>
    </message>
    <message>
        <source>Start main program.</source>
        <translation>Hauptprogramm starten.</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Starten</translation>
    </message>
    <message>
        <source>Start current subprogram.</source>
        <translation>Aktuelles Unterprogramm starten.</translation>
    </message>
    <message>
        <source>S&amp;uspend</source>
        <translation>&amp;Anhalten</translation>
    </message>
    <message>
        <source>Suspend current subprogram.</source>
        <translation>Aktuelles Unterprogramm anhalten.</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Stop current program.</source>
        <translation>Aktuelles Programm beenden.</translation>
    </message>
    <message>
        <source>A&amp;dd</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>Add global variable.</source>
        <translation>Globale Variable hinzufügen.</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Remove global variable.</source>
        <translation>Globale Variable entfernen.</translation>
    </message>
    <message>
        <source>Re&amp;name</source>
        <translation>&amp;Umbenennen</translation>
    </message>
    <message>
        <source>Rename global variable.</source>
        <translation>Globale Variable umbenennen.</translation>
    </message>
    <message>
        <source>Unnamed</source>
        <translation>Unbenannt</translation>
    </message>
    <message>
        <source>Action is currently not permitted</source>
        <translation>Aktion ist derzeit nicht erlaubt</translation>
    </message>
    <message>
        <source>Action not permitted while program is running</source>
        <translation>Aktion ist nicht erlaubt, während das Programm läuft</translation>
    </message>
    <message>
        <source>Add variable</source>
        <translation>Variable hinzufügen</translation>
    </message>
    <message>
        <source>Add variable &quot;%1&quot;</source>
        <translation>Variable „%1“ hinzufügen</translation>
    </message>
    <message>
        <source>Variable can not be removed because it is used in at least one subprogram.</source>
        <translation>Die Variable kann nicht entfernt werden, weil sie in mindestens einem Unterprogramm verwendet wird.</translation>
    </message>
    <message>
        <source>Remove variable &quot;%1&quot;</source>
        <translation>Variable „%1“ entfernen</translation>
    </message>
    <message>
        <source>Rename variable</source>
        <translation>Variable umbenennen</translation>
    </message>
    <message>
        <source>Rename variable &quot;%1&quot;</source>
        <translation>Variable „%1“ umbenennen</translation>
    </message>
</context>
<context>
    <name>tolvane::project::actions::AddGlobalVariable</name>
    <message>
        <source>Add global variable &quot;%1&quot;.</source>
        <translation>Globale Variable „%1“ hinzufügen.</translation>
    </message>
</context>
<context>
    <name>tolvane::project::actions::AddSDFModel</name>
    <message>
        <source>Add subprogram &quot;%1&quot;.</source>
        <translation>Unterprogramm „%1“ hinzufügen.</translation>
    </message>
</context>
<context>
    <name>tolvane::project::actions::ApplyProjectSettings</name>
    <message>
        <source>Apply project settings.</source>
        <translation>Projekteinstellungen übernehmen.</translation>
    </message>
</context>
<context>
    <name>tolvane::project::actions::RemoveGlobalVariable</name>
    <message>
        <source>Remove global variable &quot;%1&quot;.</source>
        <translation>Globale Variable „%1“ entfernen.</translation>
    </message>
</context>
<context>
    <name>tolvane::project::actions::RemoveSDFModel</name>
    <message>
        <source>Remove subprogram &quot;%1&quot;.</source>
        <translation>Unterprogramm „%1“ entfernen.</translation>
    </message>
</context>
<context>
    <name>tolvane::project::actions::RenameGlobalVariable</name>
    <message>
        <source>Rename global variable &quot;%1&quot; to &quot;%2&quot;.</source>
        <translation>Globale Variable „%1“ in „%2“ umbenennen.</translation>
    </message>
</context>
<context>
    <name>tolvane::project::actions::RenameSDFModel</name>
    <message>
        <source>Rename subprogram &quot;%1&quot; to &quot;%2&quot;.</source>
        <translation>Unterprogramm „%1“ in „%2“ umbenennen.</translation>
    </message>
</context>
<context>
    <name>tolvane::project::actions::SetDeviceVariableProperty</name>
    <message>
        <source>Set property &quot;%1&quot; of &quot;%2&quot;&apos;s variable &quot;%3&quot; from &quot;%4&quot; to &quot;%5&quot;.</source>
        <translation>Eigenschaft „%1“ der Variablen „%3“ des Geräts „%2“ von „%4“ auf „%5“ setzen.</translation>
    </message>
</context>
<context>
    <name>tolvane::project::actions::SetDeviceVariableValue</name>
    <message>
        <source>Set value of variable %1 (device %2) to %3.</source>
        <translation>Wert der Variablen %1 (Gerät %2) auf %3 setzen.</translation>
    </message>
</context>
<context>
    <name>tolvane::project::actions::SetGlobalVariableValue</name>
    <message>
        <source>Set value of global variable %1 to %2.</source>
        <translation>Wert der globalen Variablen %1 auf %2 setzen.</translation>
    </message>
</context>
<context>
    <name>tolvane::project::actions::SetVariableType</name>
    <message>
        <source>Set variable type from &quot;%1&quot; to &quot;%2&quot;.</source>
        <translation>Variablentyp von „%1“ auf „%2“ ändern.</translation>
    </message>
</context>
</TS>
