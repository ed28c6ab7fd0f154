<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
    <context>
        <name>tolvane::Actions</name>
        <message>
            <source>%1 on Internet...</source>
            <translation>%1 im Internet...</translation>
        </message>
        <message>
            <source>&amp;About %1...</source>
            <translation>Ü&amp;ber %1...</translation>
        </message>
        <message>
            <source>&amp;Advanced</source>
            <translation>&amp;Fortgeschritten</translation>
        </message>
        <message>
            <source>&amp;Close Tab</source>
            <translation>&amp;Tab schließen</translation>
        </message>
        <message>
            <source>&amp;Code Generation Mode</source>
            <translation>&amp;Codeerzeugungsmodus</translation>
        </message>
        <message>
            <source>&amp;Contents</source>
            <translation>&amp;Inhalt</translation>
        </message>
        <message>
            <source>&amp;Current Program...</source>
            <translation>&amp;Aktuelles Programm...</translation>
        </message>
        <message>
            <source>&amp;Cut</source>
            <translation>Aus&amp;schneiden</translation>
        </message>
        <message>
            <source>&amp;Delete</source>
            <translation>&amp;Löschen</translation>
        </message>
        <message>
            <source>&amp;Demonstration projects...</source>
            <translation>Beispiel&amp;projekte...</translation>
        </message>
        <message>
            <source>&amp;Device Manager</source>
            <translation>&amp;Geräteverwaltung</translation>
        </message>
        <message>
            <source>&amp;Easy</source>
            <translation>&amp;Einfach</translation>
        </message>
        <message>
            <source>&amp;Follow active subprogram</source>
            <translation>Aktivem Unterprogramm &amp;folgen</translation>
        </message>
        <message>
            <source>&amp;Generate code...</source>
            <translation>Code &amp;erzeugen...</translation>
        </message>
        <message>
            <source>&amp;Interpretation Mode</source>
            <translation>&amp;Interpretationsmodus</translation>
        </message>
        <message>
            <source>&amp;Medium</source>
            <translation>&amp;Mittel</translation>
        </message>
        <message>
            <source>&amp;Messages Window</source>
            <translation>&amp;Meldungsfenster</translation>
        </message>
        <message>
            <source>&amp;New</source>
            <translation>&amp;Neu</translation>
        </message>
        <message>
            <source>&amp;Open...</source>
            <translation>Ö&amp;ffnen...</translation>
        </message>
        <message>
            <source>&amp;Paste</source>
            <translation>&amp;Einfügen</translation>
        </message>
        <message>
            <source>&amp;Preferences...</source>
            <translation>&amp;Einstellungen...</translation>
        </message>
        <message>
            <source>&amp;Project...</source>
            <translation>&amp;Projekt...</translation>
        </message>
        <message>
            <source>&amp;Redo</source>
            <translation>&amp;Wiederherstellen</translation>
        </message>
        <message>
            <source>&amp;Save</source>
            <translation>&amp;Speichern</translation>
        </message>
        <message>
            <source>&amp;Start</source>
            <translation>&amp;Start</translation>
        </message>
        <message>
            <source>&amp;Start Main Program</source>
            <translation>&amp;Hauptprogramm starten</translation>
        </message>
        <message>
            <source>&amp;Subprogram From Existing Project...</source>
            <translation>&amp;Unterprogramm aus bestehendem Projekt...</translation>
        </message>
        <message>
            <source>&amp;Terminate</source>
            <translation>&amp;Beenden</translation>
        </message>
        <message>
            <source>&amp;Undo</source>
            <translation>&amp;Rückgängig</translation>
        </message>
        <message>
            <source>&amp;Undo List</source>
            <translation>&amp;Rückgängig-Liste</translation>
        </message>
        <message>
            <source>C&amp;lear Selection</source>
            <translation>Auswahl au&amp;fheben</translation>
        </message>
        <message>
            <source>C&amp;opy</source>
            <translation>&amp;Kopieren</translation>
        </message>
        <message>
            <source>Check For &amp;Updates</source>
            <translation>Nach &amp;Aktualisierungen suchen</translation>
        </message>
        <message>
            <source>Clear the selection</source>
            <translation>Die Auswahl aufheben</translation>
        </message>
        <message>
            <source>Close All &amp;Documents</source>
            <translation>Alle &amp;Dokumente schließen</translation>
        </message>
        <message>
            <source>Close All D&amp;ialogs</source>
            <translation>Alle D&amp;ialoge schließen</translation>
        </message>
        <message>
            <source>Close the current tab</source>
            <translation>Den aktuellen Tab schließen</translation>
        </message>
        <message>
            <source>Copy selection to clipboard</source>
            <translation>Auswahl in die Zwischenablage kopieren</translation>
        </message>
        <message>
            <source>Create new project</source>
            <translation>Neues Projekt anlegen</translation>
        </message>
        <message>
            <source>Create new subprogram</source>
            <translation>Neues Unterprogramm anlegen</translation>
        </message>
        <message>
            <source>Cut selection to clipboard</source>
            <translation>Auswahl in die Zwischenablage ausschneiden</translation>
        </message>
        <message>
            <source>D&amp;elete whole branch</source>
            <translation>Ganzen &amp;Zweig löschen</translation>
        </message>
        <message>
            <source>Delete selection</source>
            <translation>Auswahl löschen</translation>
        </message>
        <message>
            <source>Deselect all items in the current view</source>
            <translation>Alle Elemente der aktuellen Ansicht abwählen</translation>
        </message>
        <message>
            <source>Display a list of demonstration projects</source>
            <translation>Eine Liste der Beispielprojekte anzeigen</translation>
        </message>
        <message>
            <source>Display the contents of the online help</source>
            <translation>Das Inhaltsverzeichnis der Hilfe anzeigen</translation>
        </message>
        <message>
            <source>Display the settings of the current project</source>
            <translation>Die Einstellungen des aktuellen Projekts anzeigen</translation>
        </message>
        <message>
            <source>Dynamic Help</source>
            <translation>Dynamische Hilfe</translation>
        </message>
        <message>
            <source>E&amp;xit</source>
            <translation>&amp;Beenden</translation>
        </message>
        <message>
            <source>Enable/disable automatic activation of currently executed subprogram</source>
            <translation>Automatisches Anzeigen des gerade ausgeführten Unterprogramms ein-/ausschalten</translation>
        </message>
        <message>
            <source>Export the current program to a PDF, PostScript or image file</source>
            <translation>Das aktuelle Programm in eine PDF-, PostScript- oder Bilddatei exportieren</translation>
        </message>
        <message>
            <source>Export the project to a PDF or PostScript file</source>
            <translation>Das Projekt in eine PDF- oder PostScript-Datei exportieren</translation>
        </message>
        <message>
            <source>Fit</source>
            <translation>Einpassen</translation>
        </message>
        <message>
            <source>Generate code for the current program</source>
            <translation>Code für das aktuelle Programm erzeugen</translation>
        </message>
        <message>
            <source>Import one or more subprograms from another project into this project</source>
            <translation>Ein oder mehrere Unterprogramme aus einem anderen Projekt in dieses Projekt übernehmen</translation>
        </message>
        <message>
            <source>Load project from file</source>
            <translation>Projekt aus einer Datei laden</translation>
        </message>
        <message>
            <source>Magnifier</source>
            <translation>Lupe</translation>
        </message>
        <message>
            <source>Paste clipboard content</source>
            <translation>Inhalt der Zwischenablage einfügen</translation>
        </message>
        <message>
            <source>Restore last action undone</source>
            <translation>Letzte rückgängig gemachte Aktion wiederherstellen</translation>
        </message>
        <message>
            <source>S&amp;tart Current Program</source>
            <translation>Aktuelles Programm s&amp;tarten</translation>
        </message>
        <message>
            <source>S&amp;uspend</source>
            <translation>An&amp;halten</translation>
        </message>
        <message>
            <source>Save &amp;As...</source>
            <translation>Speichern &amp;unter...</translation>
        </message>
        <message>
            <source>Save current project to another location</source>
            <translation>Aktuelles Projekt an einem anderen Ort speichern</translation>
        </message>
        <message>
            <source>Save current project to file</source>
            <translation>Aktuelles Projekt in eine Datei speichern</translation>
        </message>
        <message>
            <source>Se&amp;ttings...</source>
            <translation>&amp;Projekteinstellungen...</translation>
        </message>
        <message>
            <source>Select &amp;All</source>
            <translation>&amp;Alles auswählen</translation>
        </message>
        <message>
            <source>Show &amp;Connector Values</source>
            <translation>&amp;Anschlusswerte anzeigen</translation>
        </message>
        <message>
            <source>Show Connector &amp;Descriptions</source>
            <translation>Anschluss&amp;beschreibungen anzeigen</translation>
        </message>
        <message>
            <source>Show shadow</source>
            <translation>Schatten anzeigen</translation>
        </message>
        <message>
            <source>Show/hide function block connector descriptions</source>
            <translation>Beschreibungen der Funktionsblock-Anschlüsse ein-/ausblenden</translation>
        </message>
        <message>
            <source>Show/hide function block connector values</source>
            <translation>Werte der Funktionsblock-Anschlüsse ein-/ausblenden</translation>
        </message>
        <message>
            <source>Show/hide the device manager</source>
            <translation>Die Geräteverwaltung ein-/ausblenden</translation>
        </message>
        <message>
            <source>Shut down the application</source>
            <translation>Die Anwendung beenden</translation>
        </message>
        <message>
            <source>Si&amp;mulation Mode</source>
            <translation>Si&amp;mulationsmodus</translation>
        </message>
        <message>
            <source>Start execution of the program (hold mouse button pressed for more options)</source>
            <translation>Ausführung des Programms starten (Maustaste gedrückt halten für weitere Möglichkeiten)</translation>
        </message>
        <message>
            <source>Start the current program</source>
            <translation>Das aktuelle Programm starten</translation>
        </message>
        <message>
            <source>Start the main program</source>
            <translation>Das Hauptprogramm starten</translation>
        </message>
        <message>
            <source>Suspend execution of the program</source>
            <translation>Ausführung des Programms anhalten</translation>
        </message>
        <message>
            <source>Switch to advanced user interface</source>
            <translation>Zur Benutzeroberfläche für Fortgeschrittene wechseln</translation>
        </message>
        <message>
            <source>Switch to code generation mode</source>
            <translation>In den Codeerzeugungsmodus wechseln</translation>
        </message>
        <message>
            <source>Switch to easy user interface</source>
            <translation>Zur einfachen Benutzeroberfläche wechseln</translation>
        </message>
        <message>
            <source>Switch to interpretation mode</source>
            <translation>In den Interpretationsmodus wechseln</translation>
        </message>
        <message>
            <source>Switch to medium difficult user interface</source>
            <translation>Zur mittelschweren Benutzeroberfläche wechseln</translation>
        </message>
        <message>
            <source>Switch to simulation mode</source>
            <translation>In den Simulationsmodus wechseln</translation>
        </message>
        <message>
            <source>Terminate execution of the program</source>
            <translation>Ausführung des Programms beenden</translation>
        </message>
        <message>
            <source>Undo last action</source>
            <translation>Letzte Aktion rückgängig machen</translation>
        </message>
        <message>
            <source>Zoom in</source>
            <translation>Vergrößern</translation>
        </message>
        <message>
            <source>Zoom out</source>
            <translation>Verkleinern</translation>
        </message>
    </context>
    <context>
        <name>tolvane::HelpSystem</name>
        <message>
            <source>&amp;Help</source>
            <translation>&amp;Hilfe</translation>
        </message>
        <message>
            <source>Help file not found</source>
            <translation>Hilfedatei nicht gefunden</translation>
        </message>
        <message>
            <source>The help file could not be found in the file system: %1</source>
            <translation>Die Hilfedatei wurde im Dateisystem nicht gefunden: %1</translation>
        </message>
    </context>
    <context>
        <name>tolvane::HelpWindow</name>
        <message>
            <source>Back</source>
            <translation>Zurück</translation>
        </message>
        <message>
            <source>Contents</source>
            <translation>Inhalt</translation>
        </message>
        <message>
            <source>Forward</source>
            <translation>Vorwärts</translation>
        </message>
        <message>
            <source>Help</source>
            <translation>Hilfe</translation>
        </message>
    </context>
    <context>
        <name>tolvane::componentlibrary::ActorVariantItem</name>
        <message>
            <source>reader</source>
            <translation>Leser</translation>
        </message>
        <message>
            <source>writer</source>
            <translation>Schreiber</translation>
        </message>
    </context>
    <context>
        <name>tolvane::componentlibrary::Buttons</name>
        <message>
            <source>Add</source>
            <translation>Hinzufügen</translation>
        </message>
        <message>
            <source>Device can not be removed since it is used in at least one SDF program.</source>
            <translation>Das Gerät kann nicht entfernt werden, da es in mindestens einem SDF-Programm verwendet wird.</translation>
        </message>
        <message>
            <source>Remove</source>
            <translation>Entfernen</translation>
        </message>
        <message>
            <source>Remove device %1</source>
            <translation>Gerät %1 entfernen</translation>
        </message>
        <message>
            <source>Rename device</source>
            <translation>Gerät umbenennen</translation>
        </message>
        <message>
            <source>Rename device %1</source>
            <translation>Gerät %1 umbenennen</translation>
        </message>
        <message>
            <source>Rename...</source>
            <translation>Umbenennen...</translation>
        </message>
        <message>
            <source>Save Device As</source>
            <translation>Gerät speichern unter</translation>
        </message>
        <message>
            <source>This operation is currently not available, because no device is selected.</source>
            <translation>Diese Aktion ist zurzeit nicht verfügbar, weil kein Gerät ausgewählt ist.</translation>
        </message>
        <message>
            <source>This operation is currently not available, because the device is in use.</source>
            <translation>Diese Aktion ist zurzeit nicht verfügbar, weil das Gerät verwendet wird.</translation>
        </message>
        <message>
            <source>This operation is not available during debugging.</source>
            <translation>Diese Aktion ist während des Debuggens nicht verfügbar.</translation>
        </message>
        <message>
            <source>This operation is not available for the variable device.</source>
            <translation>Diese Aktion ist für das Variablengerät nicht verfügbar.</translation>
        </message>
        <message>
            <source>Velorin devices</source>
            <translation>Velorin-Geräte</translation>
        </message>
    </context>
    <context>
        <name>tolvane::componentlibrary::Filter</name>
        <message>
            <source>&amp;Search:</source>
            <translation>&amp;Suchen:</translation>
        </message>
        <message>
            <source>Clear search query</source>
            <translation>Suchanfrage löschen</translation>
        </message>
        <message>
            <source>Enter search term</source>
            <translation>Suchbegriff eingeben</translation>
        </message>
    </context>
    <context>
        <name>tolvane::componentlibrary::Library</name>
        <message>
            <source>Available</source>
            <translation>Verfügbar</translation>
        </message>
        <message>
            <source>Function blocks</source>
            <translation>Funktionsblöcke</translation>
        </message>
        <message>
            <source>Used</source>
            <translation>Verwendet</translation>
        </message>
    </context>
    <context>
        <name>tolvane::componentlibrary::TreeView</name>
        <message>
            <source>&amp;Properties...</source>
            <translation>&amp;Eigenschaften...</translation>
        </message>
    </context>
    <context>
        <name>tolvane::device::designer::DesignerWindow</name>
        <message>
            <source>Add Device</source>
            <translation>Gerät hinzufügen</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>Schließen</translation>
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
        <name>tolvane::gui::CreateVariableDialog</name>
        <message>
            <source>Name</source>
            <translation>Name</translation>
        </message>
        <message>
            <source>Type</source>
            <translation>Typ</translation>
        </message>
    </context>
    <context>
        <name>tolvane::gui::TimeSliceDialog</name>
        <message>
            <source>Set time slice</source>
            <translation>Zeitscheibe festlegen</translation>
        </message>
    </context>
    <context>
        <name>tolvane::gui::option::Codegen</name>
        <message>
            <source>&amp;Browse...</source>
            <translation>&amp;Durchsuchen...</translation>
        </message>
        <message>
            <source>&amp;Use my cache folder (%1)</source>
            <translation>Meinen &amp;Cache-Ordner verwenden (%1)</translation>
        </message>
        <message>
            <source>Code generation</source>
            <translation>Codegenerierung</translation>
        </message>
        <message>
            <source>Code generation directory</source>
            <translation>Verzeichnis für generierten Code</translation>
        </message>
        <message>
            <source>Code generation directory (absolute path). You can reference environment variables
using the following syntax: ${var}</source>
            <translation>Verzeichnis für generierten Code (absoluter Pfad). Umgebungsvariablen können Sie
in der folgenden Schreibweise angeben: ${var}</translation>
        </message>
        <message>
            <source>Execution</source>
            <translation>Ausführung</translation>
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
            <source>The output directory name must not contain any of the following characters (in order to avoid compatibility issues with some compilers):

%1</source>
            <translation>Der Name des Ausgabeverzeichnisses darf keines der folgenden Zeichen enthalten (um Probleme mit manchen Compilern zu vermeiden):

%1</translation>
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
            <source>&amp;Show demonstration projects on startup</source>
            <translation>&amp;Beispielprojekte beim Start anzeigen</translation>
        </message>
        <message>
            <source>General Settings</source>
            <translation>Allgemeine Einstellungen</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::Debugging</name>
        <message>
            <source>There is already an active debugging session which must be terminated first.</source>
            <translation>Es läuft bereits eine Debugsitzung, die zuerst beendet werden muss.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::Device</name>
        <message>
            <source>Variables</source>
            <translation>Variablen</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::Project</name>
        <message>
            <source>&amp;Remove</source>
            <translation>&amp;Entfernen</translation>
        </message>
        <message>
            <source>&amp;Start</source>
            <translation>&amp;Starten</translation>
        </message>
        <message>
            <source>&amp;Stop</source>
            <translation>&amp;Beenden</translation>
        </message>
        <message>
            <source>A&amp;dd</source>
            <translation>&amp;Hinzufügen</translation>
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
            <source>Add global variable.</source>
            <translation>Globale Variable hinzufügen.</translation>
        </message>
        <message>
            <source>Add subprograms</source>
            <translation>Unterprogramme hinzufügen</translation>
        </message>
        <message>
            <source>Add variable</source>
            <translation>Variable hinzufügen</translation>
        </message>
        <message>
            <source>Add variable "%1"</source>
            <translation>Variable „%1“ hinzufügen</translation>
        </message>
        <message>
            <source>Re&amp;name</source>
            <translation>&amp;Umbenennen</translation>
        </message>
        <message>
            <source>Remove global variable.</source>
            <translation>Globale Variable entfernen.</translation>
        </message>
        <message>
            <source>Remove variable "%1"</source>
            <translation>Variable „%1“ entfernen</translation>
        </message>
        <message>
            <source>Rename global variable.</source>
            <translation>Globale Variable umbenennen.</translation>
        </message>
        <message>
            <source>Rename variable</source>
            <translation>Variable umbenennen</translation>
        </message>
        <message>
            <source>Rename variable "%1"</source>
            <translation>Variable „%1“ umbenennen</translation>
        </message>
        <message>
            <source>S&amp;uspend</source>
            <translation>&amp;Anhalten</translation>
        </message>
        <message>
            <source>Set subprogram name to "%1"</source>
            <translation>Unterprogramm auf „%1“ setzen</translation>
        </message>
        <message>
            <source>Start &amp;all</source>
            <translation>&amp;Alles starten</translation>
        </message>
        <message>
            <source>Start current subprogram.</source>
            <translation>Aktuelles Unterprogramm starten.</translation>
        </message>
        <message>
            <source>Start main program.</source>
            <translation>Hauptprogramm starten.</translation>
        </message>
        <message>
            <source>Stop current program.</source>
            <translation>Aktuelles Programm beenden.</translation>
        </message>
        <message>
            <source>Suspend current subprogram.</source>
            <translation>Aktuelles Unterprogramm anhalten.</translation>
        </message>
        <message>
            <source>Unnamed</source>
            <translation>Unbenannt</translation>
        </message>
        <message>
            <source>Variable can not be removed because it is used in at least one subprogram.</source>
            <translation>Die Variable kann nicht entfernt werden, weil sie in mindestens einem Unterprogramm verwendet wird.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::RenameSDFValidator</name>
        <message>
            <source>Enter a name.</source>
            <translation>Geben Sie einen Namen ein.</translation>
        </message>
        <message>
            <source>A subprogram of this name exists already.</source>
            <translation>Ein Unterprogramm dieses Namens gibt es schon.</translation>
        </message>
        <message>
            <source>"nop" is no name for a subprogram.</source>
            <translation>"nop" ist kein Name für ein Unterprogramm.</translation>
        </message>
        <message>
            <source>A name starts with neither "-" nor a blank, and ends with no blank.</source>
            <translation>Ein Name beginnt weder mit "-" noch mit einem Leerzeichen und endet mit keinem Leerzeichen.</translation>
        </message>
        <message>
            <source>A name holds letters, digits, blanks, "#", "_", "-" and "|" only.</source>
            <translation>Ein Name enthält nur Buchstaben, Ziffern, Leerzeichen, "#", "_", "-" und "|".</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::SFCToolBar</name>
        <message>
            <source>Main program tools</source>
            <translation>Werkzeuge des Hauptprogramms</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::SDFView</name>
        <message>
            <source>%1 of %2 function blocks cannot be inserted:
%3
Do you want to continue?</source>
            <translation>%1 von %2 Funktionsblöcken können nicht eingefügt werden:
%3
Möchten Sie fortfahren?</translation>
        </message>
        <message>
            <source>Copy</source>
            <translation>Kopieren</translation>
        </message>
        <message>
            <source>Cut</source>
            <translation>Ausschneiden</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>Löschen</translation>
        </message>
        <message>
            <source>Paste</source>
            <translation>Einfügen</translation>
        </message>
        <message>
            <source>The function blocks cannot be inserted:
%1</source>
            <translation>Die Funktionsblöcke können nicht eingefügt werden:
%1</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::SFCView</name>
        <message>
            <source>Delete</source>
            <translation>Löschen</translation>
        </message>
        <message>
            <source>Delete whole branch</source>
            <translation>Ganzen Zweig löschen</translation>
        </message>
        <message>
            <source>Insert</source>
            <translation>Einfügen</translation>
        </message>
        <message>
            <source>Insert alternative branch (left).</source>
            <translation>Alternativzweig einfügen (links).</translation>
        </message>
        <message>
            <source>Insert alternative branch (right).</source>
            <translation>Alternativzweig einfügen (rechts).</translation>
        </message>
        <message>
            <source>Insert jump (at the end of branch).</source>
            <translation>Sprung einfügen (am Ende des Zweigs).</translation>
        </message>
        <message>
            <source>Insert parallel branch (left).</source>
            <translation>Parallelzweig einfügen (links).</translation>
        </message>
        <message>
            <source>Insert parallel branch (right).</source>
            <translation>Parallelzweig einfügen (rechts).</translation>
        </message>
        <message>
            <source>Insert step/transition (after).</source>
            <translation>Schritt/Transition einfügen (danach).</translation>
        </message>
        <message>
            <source>Insert step/transition (before).</source>
            <translation>Schritt/Transition einfügen (davor).</translation>
        </message>
        <message>
            <source>Unnamed</source>
            <translation>Unbenannt</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::View</name>
        <message>
            <source>Close</source>
            <translation>Schließen</translation>
        </message>
        <message>
            <source>Close Tab</source>
            <translation>Reiter schließen</translation>
        </message>
        <message>
            <source>Main Program</source>
            <translation>Hauptprogramm</translation>
        </message>
        <message>
            <source>New Subprogram</source>
            <translation>Neues Unterprogramm</translation>
        </message>
        <message>
            <source>Rename Subprogram</source>
            <translation>Unterprogramm umbenennen</translation>
        </message>
        <message>
            <source>Rename...</source>
            <translation>Umbenennen...</translation>
        </message>
        <message>
            <source>Subprogram</source>
            <translation>Unterprogramm</translation>
        </message>
        <message>
            <source>The main program tab cannot be closed.</source>
            <translation>Der Reiter des Hauptprogramms kann nicht geschlossen werden.</translation>
        </message>
        <message>
            <source>This will remove the subprogram from the project. Do you want to close the tab?</source>
            <translation>Dadurch wird das Unterprogramm aus dem Projekt entfernt. Möchten Sie den Reiter schließen?</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::ViewCloseButton</name>
        <message>
            <source>Close tab (Ctrl+W)</source>
            <translation>Reiter schließen (Strg+W)</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::actions::AddDeviceDynamicActorVariant</name>
        <message>
            <source>Add unit "%1".</source>
            <translation>Funktionsblock „%1“ hinzufügen.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::actions::AddDeviceDynamicVariable</name>
        <message>
            <source>Add input "%1".</source>
            <translation>Eingang „%1“ hinzufügen.</translation>
        </message>
        <message>
            <source>Add output "%1".</source>
            <translation>Ausgang „%1“ hinzufügen.</translation>
        </message>
        <message>
            <source>Add variable "%1".</source>
            <translation>Variable „%1“ hinzufügen.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::actions::AddDeviceInstance</name>
        <message>
            <source>Add device "%1".</source>
            <translation>Gerät „%1“ hinzufügen.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::actions::AddGlobalVariable</name>
        <message>
            <source>Add global variable "%1".</source>
            <translation>Globale Variable „%1“ hinzufügen.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::actions::AddSDFModel</name>
        <message>
            <source>Add subprogram "%1".</source>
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
        <name>tolvane::project::actions::RemoveDeviceDynamicActorVariant</name>
        <message>
            <source>Remove unit "%1".</source>
            <translation>Funktionsblock „%1“ entfernen.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::actions::RemoveDeviceDynamicVariable</name>
        <message>
            <source>Remove input "%1".</source>
            <translation>Eingang „%1“ entfernen.</translation>
        </message>
        <message>
            <source>Remove output "%1".</source>
            <translation>Ausgang „%1“ entfernen.</translation>
        </message>
        <message>
            <source>Remove variable "%1".</source>
            <translation>Variable „%1“ entfernen.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::actions::RemoveDeviceInstance</name>
        <message>
            <source>Remove device "%1".</source>
            <translation>Gerät „%1“ entfernen.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::actions::RemoveGlobalVariable</name>
        <message>
            <source>Remove global variable "%1".</source>
            <translation>Globale Variable „%1“ entfernen.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::actions::RemoveSDFModel</name>
        <message>
            <source>Remove subprogram "%1".</source>
            <translation>Unterprogramm „%1“ entfernen.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::actions::RenameDeviceDynamicVariable</name>
        <message>
            <source>Rename input "%1" to "%2".</source>
            <translation>Eingang „%1“ in „%2“ umbenennen.</translation>
        </message>
        <message>
            <source>Rename output "%1" to "%2".</source>
            <translation>Ausgang „%1“ in „%2“ umbenennen.</translation>
        </message>
        <message>
            <source>Rename variable "%1" to "%2".</source>
            <translation>Variable „%1“ in „%2“ umbenennen.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::actions::RenameDeviceInstance</name>
        <message>
            <source>Rename device "%1" to "%2".</source>
            <translation>Gerät „%1“ in „%2“ umbenennen.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::actions::RenameGlobalVariable</name>
        <message>
            <source>Rename global variable "%1" to "%2".</source>
            <translation>Globale Variable „%1“ in „%2“ umbenennen.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::actions::RenameSDFModel</name>
        <message>
            <source>Rename subprogram "%1" to "%2".</source>
            <translation>Unterprogramm „%1“ in „%2“ umbenennen.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::actions::SetDeviceDynamicActorVariantDisplayName</name>
        <message>
            <source>Rename unit "%1" to "%2".</source>
            <translation>Funktionsblock „%1“ in „%2“ umbenennen.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::actions::SetDeviceVariableProperty</name>
        <message>
            <source>Set property "%1" of "%2"'s variable "%3" from "%4" to "%5".</source>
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
            <source>Set variable type from "%1" to "%2".</source>
            <translation>Variablentyp von „%1“ auf „%2“ ändern.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::exportdialogs::PdfPsExportDialog</name>
        <message>
            <source>Adjusted</source>
            <translation>Angepasst</translation>
        </message>
        <message>
            <source>Choose paper size here</source>
            <translation>Wählen Sie hier das Papierformat</translation>
        </message>
        <message>
            <source>Choose resolution here</source>
            <translation>Wählen Sie hier die Auflösung</translation>
        </message>
        <message>
            <source>Full page</source>
            <translation>Ganze Seite</translation>
        </message>
        <message>
            <source>PDF / PostScript export</source>
            <translation>PDF-/PostScript-Export</translation>
        </message>
        <message>
            <source>Paper size</source>
            <translation>Papierformat</translation>
        </message>
        <message>
            <source>Resolution (DPI)</source>
            <translation>Auflösung (DPI)</translation>
        </message>
        <message>
            <source>Use this to specify a special resolution</source>
            <translation>Geben Sie hier eine eigene Auflösung an</translation>
        </message>
        <message>
            <source>User defined:</source>
            <translation>Benutzerdefiniert:</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::exporting::PdfPsFile</name>
        <message>
            <source>The PostScript file "%1" could not be made: pdftops failed or is not installed.</source>
            <translation>Die PostScript-Datei „%1“ konnte nicht erzeugt werden: pdftops ist fehlgeschlagen oder nicht installiert.</translation>
        </message>
        <message>
            <source>The file "%1" could not be written.</source>
            <translation>Die Datei „%1“ konnte nicht geschrieben werden.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::exporting::ProgramExport</name>
        <message>
            <source>Empty program</source>
            <translation>Leeres Programm</translation>
        </message>
        <message>
            <source>Error</source>
            <translation>Fehler</translation>
        </message>
        <message>
            <source>The image file could not be saved.</source>
            <translation>Die Bilddatei konnte nicht gespeichert werden.</translation>
        </message>
        <message>
            <source>The program is empty and therefore cannot be exported to PDF format.</source>
            <translation>Das Programm ist leer und kann daher nicht als PDF exportiert werden.</translation>
        </message>
        <message>
            <source>The program is empty and therefore cannot be exported to an image.</source>
            <translation>Das Programm ist leer und kann daher nicht als Bild exportiert werden.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::import::DeviceMappingDialog</name>
        <message>
            <source>(unassigned)</source>
            <translation>(nicht zugeordnet)</translation>
        </message>
        <message>
            <source>Assigned device</source>
            <translation>Zugeordnetes Gerät</translation>
        </message>
        <message>
            <source>Device mapping</source>
            <translation>Gerätezuordnung</translation>
        </message>
        <message>
            <source>Device name</source>
            <translation>Gerätename</translation>
        </message>
        <message>
            <source>Device type</source>
            <translation>Gerätetyp</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::import::SdfDialog</name>
        <message>
            <source>Available subprograms</source>
            <translation>Verfügbare Unterprogramme</translation>
        </message>
        <message>
            <source>Due to the device configuration there is no subprogram that can be imported into this project.</source>
            <translation>Wegen der Gerätekonfiguration kann kein Unterprogramm in dieses Projekt importiert werden.</translation>
        </message>
        <message>
            <source>Import</source>
            <translation>Importieren</translation>
        </message>
        <message>
            <source>Items which are grayed out cannot be imported due to improper device configuration.</source>
            <translation>Ausgegraute Einträge können wegen unpassender Gerätekonfiguration nicht importiert werden.</translation>
        </message>
        <message>
            <source>Required but unavailable devices:
</source>
            <translation>Benötigte, aber nicht verfügbare Geräte:
</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::settings::SettingsDialog</name>
        <message>
            <source>Device skill level:</source>
            <translation>Kenntnisstufe Geräte:</translation>
        </message>
        <message>
            <source>Project Settings</source>
            <translation>Projekteinstellungen</translation>
        </message>
        <message>
            <source>Skill settings</source>
            <translation>Kenntnisstufen</translation>
        </message>
        <message>
            <source>Type system skill level:</source>
            <translation>Kenntnisstufe Typsystem:</translation>
        </message>
        <message>
            <source>Unit skill level:</source>
            <translation>Kenntnisstufe Funktionsblöcke:</translation>
        </message>
        <message>
            <source>advanced</source>
            <translation>fortgeschritten</translation>
        </message>
        <message>
            <source>easy</source>
            <translation>einfach</translation>
        </message>
        <message>
            <source>expert</source>
            <translation>Experte</translation>
        </message>
        <message>
            <source>medium</source>
            <translation>mittel</translation>
        </message>
        <message>
            <source>no restriction</source>
            <translation>keine Einschränkung</translation>
        </message>
    </context>
    <context>
        <name>tolvane::project::settings::SkillSlider</name>
        <message>
            <source>n/a</source>
            <translation>k. A.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::model::ConnectorItem</name>
        <message>
            <source>remove incident edges</source>
            <translation>Anliegende Verbindungen entfernen</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::model::Model</name>
        <message>
            <source>"%1": %2</source>
            <translation>„%1“: %2</translation>
        </message>
        <message>
            <source>Paste</source>
            <translation>Einfügen</translation>
        </message>
        <message>
            <source>the device "%1" has none left of what it needs</source>
            <translation>auf dem Gerät „%1“ ist nichts mehr frei von dem, was er braucht</translation>
        </message>
        <message>
            <source>this subprogram offers no block of its kind</source>
            <translation>dieses Unterprogramm bietet keinen Block seiner Art an</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::model::VariableItem</name>
        <message>
            <source>Set value of "%1" of "%2" to "%3" in "%4".</source>
            <translation>Wert von „%1“ des Funktionsblocks „%2“ in „%4“ auf „%3“ setzen.</translation>
        </message>
        <message>
            <source>The value "%1" was not written to the board.</source>
            <translation>Der Wert „%1“ wurde nicht auf die Platine geschrieben.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::model::actions::AddActor</name>
        <message>
            <source>Add unit "%1" to "%2".</source>
            <translation>Funktionsblock „%1“ zu „%2“ hinzufügen.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::model::actions::AddDelay</name>
        <message>
            <source>Add delay between "%1" and "%2" in "%3".</source>
            <translation>Verzögerung zwischen „%1“ und „%2“ in „%3“ hinzufügen.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::model::actions::AddNet</name>
        <message>
            <source>Add net between "%1" and "%2" in "%3".</source>
            <translation>Verbindung zwischen „%1“ und „%2“ in „%3“ hinzufügen.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::model::actions::AddText</name>
        <message>
            <source>Add text "%1" to "%2".</source>
            <translation>Text „%1“ zu „%2“ hinzufügen.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::model::actions::Move</name>
        <message>
            <source>Move "%1" to (%2, %3) in "%4".</source>
            <translation>„%1“ in „%4“ nach (%2, %3) verschieben.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::model::actions::RemoveActor</name>
        <message>
            <source>Remove "%1" from "%2".</source>
            <translation>„%1“ aus „%2“ entfernen.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::model::actions::RemoveDelay</name>
        <message>
            <source>Remove delay from "%1".</source>
            <translation>Verzögerung aus „%1“ entfernen.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::model::actions::RemoveNet</name>
        <message>
            <source>Remove net from "%1".</source>
            <translation>Verbindung aus „%1“ entfernen.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::model::actions::RemoveText</name>
        <message>
            <source>Remove text "%1" from "%2".</source>
            <translation>Text „%1“ aus „%2“ entfernen.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::model::actions::Resize</name>
        <message>
            <source>Resize "%1" to (%2, %3) in "%4".</source>
            <translation>Größe von „%1“ in „%4“ auf (%2, %3) ändern.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::model::actions::SetProperty</name>
        <message>
            <source>Set property "%1" of "%2" to "%3" in "%4".</source>
            <translation>Eigenschaft „%1“ von „%2“ in „%4“ auf „%3“ setzen.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::schematic::ActorItem</name>
        <message>
            <source>&amp;Properties...</source>
            <translation>&amp;Eigenschaften...</translation>
        </message>
        <message>
            <source>Display &amp;name</source>
            <translation>&amp;Name anzeigen</translation>
        </message>
        <message>
            <source>Hide name</source>
            <translation>Name ausblenden</translation>
        </message>
        <message>
            <source>Show name</source>
            <translation>Name anzeigen</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::schematic::Model</name>
        <message>
            <source>Add net</source>
            <translation>Verbindung hinzufügen</translation>
        </message>
        <message>
            <source>Fit</source>
            <translation>Einpassen</translation>
        </message>
        <message>
            <source>Move selection</source>
            <translation>Auswahl verschieben</translation>
        </message>
        <message>
            <source>New &amp;text item</source>
            <translation>Neues &amp;Textelement</translation>
        </message>
        <message>
            <source>New Text</source>
            <translation>Neuer Text</translation>
        </message>
        <message>
            <source>Original size</source>
            <translation>Originalgröße</translation>
        </message>
        <message>
            <source>Remove function block</source>
            <translation>Funktionsblock entfernen</translation>
        </message>
        <message>
            <source>Remove net</source>
            <translation>Verbindung entfernen</translation>
        </message>
        <message>
            <source>Remove selection</source>
            <translation>Auswahl entfernen</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::schematic::NameItem</name>
        <message>
            <source>Rename function block "%1" to "%2"</source>
            <translation>Funktionsblock "%1" in "%2" umbenennen</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::schematic::NetItem</name>
        <message>
            <source>An input cannot be connected to another input: draw the net from an output.</source>
            <translation>Ein Eingang kann nicht mit einem anderen Eingang verbunden werden: Ziehen Sie das Netz von einem Ausgang.</translation>
        </message>
        <message>
            <source>An output cannot be connected to another output: draw the net to an input.</source>
            <translation>Ein Ausgang kann nicht mit einem anderen Ausgang verbunden werden: Ziehen Sie das Netz zu einem Eingang.</translation>
        </message>
        <message>
            <source>The input "%1" already has a net: an input takes one net only.</source>
            <translation>Der Eingang "%1" hat bereits ein Netz: Ein Eingang nimmt nur ein Netz auf.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::schematic::TextItem</name>
        <message>
            <source>Change text from "%1" to "%2".</source>
            <translation>Text von "%1" in "%2" ändern.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::unitdialog::StateWidget</name>
        <message>
            <source>Inputs</source>
            <translation>Eingänge</translation>
        </message>
        <message>
            <source>Internal state</source>
            <translation>Interner Zustand</translation>
        </message>
        <message>
            <source>Outputs</source>
            <translation>Ausgänge</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::unitdialog::StateWidgetTable</name>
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
        <name>tolvane::sdf::unitdialog::StateWidgetTableDelegate</name>
        <message>
            <source>Set type of "%1" to "%2" in "%3".</source>
            <translation>Typ von „%1“ in „%3“ auf „%2“ setzen.</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sdf::unitdialog::UnitDialog</name>
        <message>
            <source>Advanced</source>
            <translation>Erweitert</translation>
        </message>
        <message>
            <source>Simple</source>
            <translation>Einfach</translation>
        </message>
    </context>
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
            <source>left</source>
            <translation>links</translation>
        </message>
        <message>
            <source>right</source>
            <translation>rechts</translation>
        </message>
        <message>
            <source>The branch is not inserted: the chart would hold %1 constructs nested in one another, more than the %2 a chart may hold.</source>
            <translation>Der Zweig wird nicht eingefügt: Das Hauptprogramm hielte %1 ineinander verschachtelte Verzweigungen, mehr als die %2, die es halten kann.</translation>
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
    <context>
        <name>tolvane::sfc::schematic::JumpItemEditor</name>
        <message>
            <source>Set jump destination to "%1"</source>
            <translation>Sprungziel auf „%1“ setzen</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sfc::schematic::SDFEditor</name>
        <message>
            <source>---</source>
            <translation>---</translation>
        </message>
        <message>
            <source>Set subprogram name to "%1"</source>
            <translation>Unterprogramm auf „%1“ setzen</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sfc::schematic::StepItem</name>
        <message>
            <source>&amp;Go to subprogram</source>
            <translation>Zum &amp;Unterprogramm</translation>
        </message>
        <message>
            <source>Ctrl+G</source>
            <translation>Ctrl+G</translation>
        </message>
        <message>
            <source>Ctrl+T</source>
            <translation>Ctrl+T</translation>
        </message>
        <message>
            <source>Set &amp;timeslice...</source>
            <translation>Zeit&amp;scheibe setzen...</translation>
        </message>
        <message>
            <source>Set time slice</source>
            <translation>Zeitscheibe setzen</translation>
        </message>
        <message>
            <source>Set timeslice for the subprogram</source>
            <translation>Zeitscheibe des Unterprogramms setzen</translation>
        </message>
        <message>
            <source>Switch to or create new subprogram</source>
            <translation>Zum Unterprogramm wechseln oder ein neues anlegen</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sfc::schematic::StepItemEditor</name>
        <message>
            <source>Set step name to "%1"</source>
            <translation>Schrittnamen auf „%1“ setzen</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sfc::schematic::TransitionItemEditor</name>
        <message>
            <source>Set transition condition to "%1"</source>
            <translation>Transitionsbedingung auf „%1“ setzen</translation>
        </message>
    </context>
    <context>
        <name>tolvane::sfc::schematic::View</name>
        <message>
            <source>Original size</source>
            <translation>Originalgröße</translation>
        </message>
    </context>
    <context>
        <name>tolvane::variablemanager::MainView</name>
        <message>
            <source>Add...</source>
            <translation>Hinzufügen...</translation>
        </message>
        <message>
            <source>Remove</source>
            <translation>Entfernen</translation>
        </message>
    </context>
    <context>
        <name>tolvane::variablemanager::Model</name>
        <message>
            <source>Name</source>
            <translation>Name</translation>
        </message>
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
        <name>tolvane::variablemanager::Window</name>
        <message>
            <source>Variable manager</source>
            <translation>Variablenverwaltung</translation>
        </message>
    </context>
</TS>
