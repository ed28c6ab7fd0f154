<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>tolvane::device::designer::DesignerWindow</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Add Device</source>
        <translation>Gerät hinzufügen</translation>
    </message>
    <message>
        <source>Remove Device</source>
        <translation>Gerät entfernen</translation>
    </message>
    <message>
        <source>Save Device</source>
        <translation>Gerät speichern</translation>
    </message>
    <message>
        <source>Save device as</source>
        <translation>Gerät speichern unter</translation>
    </message>
    <message>
        <source>Velorin devices</source>
        <translation>Velorin-Geräte</translation>
    </message>
    <message>
        <source>Device Designer</source>
        <translation>Geräte-Designer</translation>
    </message>
    <message>
        <source>Existing Devices</source>
        <translation>Vorhandene Geräte</translation>
    </message>
    <message>
        <source>New Device</source>
        <translation>Neues Gerät</translation>
    </message>
    <message>
        <source>Properties</source>
        <translation>Eigenschaften</translation>
    </message>
</context>
<context>
    <name>tolvane::device::designer::PropertiesTreeModel</name>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::option::Codegen</name>
    <message>
        <source>Code generation</source>
        <translation>Codegenerierung</translation>
    </message>
    <message>
        <source>Code generation directory</source>
        <translation>Verzeichnis für generierten Code</translation>
    </message>
    <message>
        <source>&amp;Use temporary directory</source>
        <translation>&amp;Temporäres Verzeichnis verwenden</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen...</translation>
    </message>
    <message>
        <source>Code generation directory (absolute path). You can reference environment variables
using the following syntax: ${var}</source>
        <translation>Verzeichnis für generierten Code (absoluter Pfad). Umgebungsvariablen können Sie
in der folgenden Schreibweise angeben: ${var}</translation>
    </message>
    <message>
        <source>The output directory name must not contain any of the following characters (in order to avoid compatibility issues with some compilers):

# ; $ ` % %1 %2 %3 %4 %5 %6 %7</source>
        <translation>Der Name des Ausgabeverzeichnisses darf keines der folgenden Zeichen enthalten (um Probleme mit manchen Compilern zu vermeiden):

# ; $ ` % %1 %2 %3 %4 %5 %6 %7</translation>
    </message>
    <message>
        <source>Select Output Directory</source>
        <translation>Ausgabeverzeichnis wählen</translation>
    </message>
    <message>
        <source>The output directory is not valid or does not exist.</source>
        <translation>Das Ausgabeverzeichnis ist ungültig oder existiert nicht.</translation>
    </message>
    <message>
        <source>Execution</source>
        <translation>Ausführung</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::option::Dialog</name>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::option::General</name>
    <message>
        <source>General Settings</source>
        <translation>Allgemeine Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Show demonstration projects on startup</source>
        <translation>&amp;Beispielprojekte beim Start anzeigen</translation>
    </message>
</context>
</TS>
