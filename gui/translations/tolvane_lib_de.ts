<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>tolvane::Actions</name>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>Create new project</source>
        <translation>Neues Projekt anlegen</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Load project from file</source>
        <translation>Projekt aus einer Datei laden</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save current project to file</source>
        <translation>Aktuelles Projekt in eine Datei speichern</translation>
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
        <source>Se&amp;ttings...</source>
        <translation>Ein&amp;stellungen...</translation>
    </message>
    <message>
        <source>Display the settings of the current project</source>
        <translation>Die Einstellungen des aktuellen Projekts anzeigen</translation>
    </message>
    <message>
        <source>Close &amp;Tab</source>
        <translation>&amp;Tab schließen</translation>
    </message>
    <message>
        <source>Close the current tab</source>
        <translation>Den aktuellen Tab schließen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Shut down the application</source>
        <translation>Die Anwendung beenden</translation>
    </message>
    <message>
        <source>&amp;Subprogram From Existing Project...</source>
        <translation>&amp;Unterprogramm aus bestehendem Projekt...</translation>
    </message>
    <message>
        <source>Import one or more subprograms from another project into this project</source>
        <translation>Ein oder mehrere Unterprogramme aus einem anderen Projekt in dieses Projekt übernehmen</translation>
    </message>
    <message>
        <source>&amp;Project...</source>
        <translation>&amp;Projekt...</translation>
    </message>
    <message>
        <source>Export the project to a PDF or PostScript file</source>
        <translation>Das Projekt in eine PDF- oder PostScript-Datei exportieren</translation>
    </message>
    <message>
        <source>&amp;Current Program...</source>
        <translation>&amp;Aktuelles Programm...</translation>
    </message>
    <message>
        <source>Export the current program to a PDF, PostScript or image file</source>
        <translation>Das aktuelle Programm in eine PDF-, PostScript- oder Bilddatei exportieren</translation>
    </message>
    <message>
        <source>Create new subprogram</source>
        <translation>Neues Unterprogramm anlegen</translation>
    </message>
    <message>
        <source>&amp;Cut</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>Cut selection to clipboard</source>
        <translation>Auswahl in die Zwischenablage ausschneiden</translation>
    </message>
    <message>
        <source>C&amp;opy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Copy selection to clipboard</source>
        <translation>Auswahl in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>Paste clipboard content</source>
        <translation>Inhalt der Zwischenablage einfügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Delete selection</source>
        <translation>Auswahl löschen</translation>
    </message>
    <message>
        <source>D&amp;elete whole branch</source>
        <translation>Ganzen &amp;Zweig löschen</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Alles auswählen</translation>
    </message>
    <message>
        <source>C&amp;lear Selection</source>
        <translation>Auswahl au&amp;fheben</translation>
    </message>
    <message>
        <source>Deselect all items in the current view</source>
        <translation>Alle Elemente der aktuellen Ansicht abwählen</translation>
    </message>
    <message>
        <source>Clear the selection</source>
        <translation>Die Auswahl aufheben</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Undo last action</source>
        <translation>Letzte Aktion rückgängig machen</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Restore last action undone</source>
        <translation>Letzte rückgängig gemachte Aktion wiederherstellen</translation>
    </message>
    <message>
        <source>Si&amp;mulation Mode</source>
        <translation>Si&amp;mulationsmodus</translation>
    </message>
    <message>
        <source>Switch to simulation mode</source>
        <translation>In den Simulationsmodus wechseln</translation>
    </message>
    <message>
        <source>&amp;Interpretation Mode</source>
        <translation>&amp;Interpretationsmodus</translation>
    </message>
    <message>
        <source>Switch to interpretation mode</source>
        <translation>In den Interpretationsmodus wechseln</translation>
    </message>
    <message>
        <source>&amp;Code Generation Mode</source>
        <translation>&amp;Codeerzeugungsmodus</translation>
    </message>
    <message>
        <source>Switch to code generation mode</source>
        <translation>In den Codeerzeugungsmodus wechseln</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>Start execution of the program (hold mouse button pressed for more options)</source>
        <translation>Ausführung des Programms starten (Maustaste gedrückt halten für weitere Möglichkeiten)</translation>
    </message>
    <message>
        <source>&amp;Start Main Program</source>
        <translation>&amp;Hauptprogramm starten</translation>
    </message>
    <message>
        <source>Start the main program</source>
        <translation>Das Hauptprogramm starten</translation>
    </message>
    <message>
        <source>S&amp;tart Current Program</source>
        <translation>Aktuelles Programm s&amp;tarten</translation>
    </message>
    <message>
        <source>Start the current program</source>
        <translation>Das aktuelle Programm starten</translation>
    </message>
    <message>
        <source>S&amp;uspend</source>
        <translation>An&amp;halten</translation>
    </message>
    <message>
        <source>Suspend execution of the program</source>
        <translation>Ausführung des Programms anhalten</translation>
    </message>
    <message>
        <source>&amp;Terminate</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Terminate execution of the program</source>
        <translation>Ausführung des Programms beenden</translation>
    </message>
    <message>
        <source>&amp;Generate code...</source>
        <translation>Code &amp;erzeugen...</translation>
    </message>
    <message>
        <source>Generate code for the current program</source>
        <translation>Code für das aktuelle Programm erzeugen</translation>
    </message>
    <message>
        <source>Magnifier</source>
        <translation>Lupe</translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Einpassen</translation>
    </message>
    <message>
        <source>&amp;Messages Window</source>
        <translation>&amp;Meldungsfenster</translation>
    </message>
    <message>
        <source>Show &amp;Connector Values</source>
        <translation>&amp;Anschlusswerte anzeigen</translation>
    </message>
    <message>
        <source>Show/hide function block connector values</source>
        <translation>Werte der Funktionsblock-Anschlüsse ein-/ausblenden</translation>
    </message>
    <message>
        <source>Show Connector &amp;Descriptions</source>
        <translation>Anschluss&amp;beschreibungen anzeigen</translation>
    </message>
    <message>
        <source>Show/hide function block connector descriptions</source>
        <translation>Beschreibungen der Funktionsblock-Anschlüsse ein-/ausblenden</translation>
    </message>
    <message>
        <source>&amp;Device Manager</source>
        <translation>&amp;Geräteverwaltung</translation>
    </message>
    <message>
        <source>Show/hide the device manager</source>
        <translation>Die Geräteverwaltung ein-/ausblenden</translation>
    </message>
    <message>
        <source>&amp;Undo List</source>
        <translation>&amp;Rückgängig-Liste</translation>
    </message>
    <message>
        <source>&amp;Follow active subprogram</source>
        <translation>Aktivem Unterprogramm &amp;folgen</translation>
    </message>
    <message>
        <source>Enable/disable automatic activation of currently executed subprogram</source>
        <translation>Automatisches Anzeigen des gerade ausgeführten Unterprogramms ein-/ausschalten</translation>
    </message>
    <message>
        <source>Show shadow</source>
        <translation>Schatten anzeigen</translation>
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
        <source>&amp;Easy</source>
        <translation>&amp;Einfach</translation>
    </message>
    <message>
        <source>Switch to easy user interface</source>
        <translation>Zur einfachen Benutzeroberfläche wechseln</translation>
    </message>
    <message>
        <source>&amp;Medium</source>
        <translation>&amp;Mittel</translation>
    </message>
    <message>
        <source>Switch to medium difficult user interface</source>
        <translation>Zur mittelschweren Benutzeroberfläche wechseln</translation>
    </message>
    <message>
        <source>&amp;Advanced</source>
        <translation>&amp;Fortgeschritten</translation>
    </message>
    <message>
        <source>Switch to advanced user interface</source>
        <translation>Zur Benutzeroberfläche für Fortgeschrittene wechseln</translation>
    </message>
    <message>
        <source>Dynamic Help</source>
        <translation>Dynamische Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>Display the contents of the online help</source>
        <translation>Das Inhaltsverzeichnis der Hilfe anzeigen</translation>
    </message>
    <message>
        <source>&amp;Demonstration projects...</source>
        <translation>&amp;Beispielprojekte...</translation>
    </message>
    <message>
        <source>Display a list of demonstration projects</source>
        <translation>Eine Liste der Beispielprojekte anzeigen</translation>
    </message>
    <message>
        <source>&amp;Preferences...</source>
        <translation>&amp;Einstellungen...</translation>
    </message>
    <message>
        <source>Check For &amp;Updates</source>
        <translation>Nach &amp;Aktualisierungen suchen</translation>
    </message>
    <message>
        <source>&amp;About %1...</source>
        <translation>Ü&amp;ber %1...</translation>
    </message>
    <message>
        <source>%1 on Internet...</source>
        <translation>%1 im Internet...</translation>
    </message>
</context>
<context>
    <name>tolvane::HelpSystem</name>
    <message>
        <source>Help file not found</source>
        <translation>Hilfedatei nicht gefunden</translation>
    </message>
    <message>
        <source>The help file could not be found in the file system: %1</source>
        <translation>Die Hilfedatei wurde im Dateisystem nicht gefunden: %1</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
</context>
<context>
    <name>tolvane::HelpWindow</name>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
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
</TS>
