<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>tolvane::project::Project</name>
    <message>
        <source>Start &amp;all</source>
        <translation>Start &amp;all</translation>
    </message>
    <message>
        <source>Start main program.</source>
        <translation>Start main program.</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>Start current subprogram.</source>
        <translation>Start current subprogram.</translation>
    </message>
    <message>
        <source>S&amp;uspend</source>
        <translation>S&amp;uspend</translation>
    </message>
    <message>
        <source>Suspend current subprogram.</source>
        <translation>Suspend current subprogram.</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Stop</translation>
    </message>
    <message>
        <source>Stop current program.</source>
        <translation>Stop current program.</translation>
    </message>
    <message>
        <source>A&amp;dd</source>
        <translation>A&amp;dd</translation>
    </message>
    <message>
        <source>Add global variable.</source>
        <translation>Add global variable.</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>Remove global variable.</source>
        <translation>Remove global variable.</translation>
    </message>
    <message>
        <source>Re&amp;name</source>
        <translation>Re&amp;name</translation>
    </message>
    <message>
        <source>Rename global variable.</source>
        <translation>Rename global variable.</translation>
    </message>
    <message>
        <source>Unnamed</source>
        <translation>Unnamed</translation>
    </message>
    <message>
        <source>Action is currently not permitted</source>
        <translation>Action is currently not permitted</translation>
    </message>
    <message>
        <source>Action not permitted while program is running</source>
        <translation>Action not permitted while program is running</translation>
    </message>
    <message>
        <source>Add variable</source>
        <translation>Add variable</translation>
    </message>
    <message>
        <source>Add variable &quot;%1&quot;</source>
        <translation>Add variable &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Variable can not be removed because it is used in at least one subprogram.</source>
        <translation>Variable can not be removed because it is used in at least one subprogram.</translation>
    </message>
    <message>
        <source>Remove variable &quot;%1&quot;</source>
        <translation>Remove variable &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Rename variable</source>
        <translation>Rename variable</translation>
    </message>
    <message>
        <source>Rename variable &quot;%1&quot;</source>
        <translation>Rename variable &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>tolvane::project::actions::AddGlobalVariable</name>
    <message>
        <source>Add global variable &quot;%1&quot;.</source>
        <translation>Add global variable &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>tolvane::project::actions::AddSDFModel</name>
    <message>
        <source>Add subprogram &quot;%1&quot;.</source>
        <translation>Add subprogram &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>tolvane::project::actions::ApplyProjectSettings</name>
    <message>
        <source>Apply project settings.</source>
        <translation>Apply project settings.</translation>
    </message>
</context>
<context>
    <name>tolvane::project::actions::RemoveGlobalVariable</name>
    <message>
        <source>Remove global variable &quot;%1&quot;.</source>
        <translation>Remove global variable &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>tolvane::project::actions::RemoveSDFModel</name>
    <message>
        <source>Remove subprogram &quot;%1&quot;.</source>
        <translation>Remove subprogram &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>tolvane::project::actions::RenameGlobalVariable</name>
    <message>
        <source>Rename global variable &quot;%1&quot; to &quot;%2&quot;.</source>
        <translation>Rename global variable &quot;%1&quot; to &quot;%2&quot;.</translation>
    </message>
</context>
<context>
    <name>tolvane::project::actions::RenameSDFModel</name>
    <message>
        <source>Rename subprogram &quot;%1&quot; to &quot;%2&quot;.</source>
        <translation>Rename subprogram &quot;%1&quot; to &quot;%2&quot;.</translation>
    </message>
</context>
<context>
    <name>tolvane::project::actions::SetDeviceVariableProperty</name>
    <message>
        <source>Set property &quot;%1&quot; of &quot;%2&quot;&apos;s variable &quot;%3&quot; from &quot;%4&quot; to &quot;%5&quot;.</source>
        <translation>Set property &quot;%1&quot; of &quot;%2&quot;&apos;s variable &quot;%3&quot; from &quot;%4&quot; to &quot;%5&quot;.</translation>
    </message>
</context>
<context>
    <name>tolvane::project::actions::SetDeviceVariableValue</name>
    <message>
        <source>Set value of variable %1 (device %2) to %3.</source>
        <translation>Set value of variable %1 (device %2) to %3.</translation>
    </message>
</context>
<context>
    <name>tolvane::project::actions::SetGlobalVariableValue</name>
    <message>
        <source>Set value of global variable %1 to %2.</source>
        <translation>Set value of global variable %1 to %2.</translation>
    </message>
</context>
<context>
    <name>tolvane::project::actions::SetVariableType</name>
    <message>
        <source>Set variable type from &quot;%1&quot; to &quot;%2&quot;.</source>
        <translation>Set variable type from &quot;%1&quot; to &quot;%2&quot;.</translation>
    </message>
</context>
</TS>
