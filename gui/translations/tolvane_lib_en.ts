<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>tolvane::device::designer::DesignerWindow</name>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Add Device</source>
        <translation>Add Device</translation>
    </message>
    <message>
        <source>Remove Device</source>
        <translation>Remove Device</translation>
    </message>
    <message>
        <source>Save Device</source>
        <translation>Save Device</translation>
    </message>
    <message>
        <source>Save device as</source>
        <translation>Save device as</translation>
    </message>
    <message>
        <source>Velorin devices</source>
        <translation>Velorin devices</translation>
    </message>
    <message>
        <source>Device Designer</source>
        <translation>Device Designer</translation>
    </message>
    <message>
        <source>Existing Devices</source>
        <translation>Existing Devices</translation>
    </message>
    <message>
        <source>New Device</source>
        <translation>New Device</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Properties</translation>
    </message>
</context>
<context>
    <name>tolvane::device::designer::PropertiesTreeModel</name>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Value</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::option::Codegen</name>
    <message>
        <source>Code generation</source>
        <translation>Code generation</translation>
    </message>
    <message>
        <source>Code generation directory</source>
        <translation>Code generation directory</translation>
    </message>
    <message>
        <source>&amp;Use temporary directory</source>
        <translation>&amp;Use temporary directory</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Browse...</translation>
    </message>
    <message>
        <source>Code generation directory (absolute path). You can reference environment variables
using the following syntax: ${var}</source>
        <translation>Code generation directory (absolute path). You can reference environment variables
using the following syntax: ${var}</translation>
    </message>
    <message>
        <source>The output directory name must not contain any of the following characters (in order to avoid compatibility issues with some compilers):

# ; $ ` % %1 %2 %3 %4 %5 %6 %7</source>
        <translation>The output directory name must not contain any of the following characters (in order to avoid compatibility issues with some compilers):

# ; $ ` % %1 %2 %3 %4 %5 %6 %7</translation>
    </message>
    <message>
        <source>Select Output Directory</source>
        <translation>Select Output Directory</translation>
    </message>
    <message>
        <source>The output directory is not valid or does not exist.</source>
        <translation>The output directory is not valid or does not exist.</translation>
    </message>
    <message>
        <source>Execution</source>
        <translation>Execution</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::option::Dialog</name>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferences</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::option::General</name>
    <message>
        <source>General Settings</source>
        <translation>General Settings</translation>
    </message>
    <message>
        <source>&amp;Show demonstration projects on startup</source>
        <translation>&amp;Show demonstration projects on startup</translation>
    </message>
</context>
</TS>
