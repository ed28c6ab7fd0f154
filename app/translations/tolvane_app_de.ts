<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>QCoreApplication</name>
    <message>
        <source>%1 is already running. Starting multiple instances
is currently not supported. Please reuse the running instance.</source>
        <translation>%1 läuft bereits. Mehrere Instanzen zu starten
wird derzeit nicht unterstützt. Bitte verwenden Sie die laufende Instanz.</translation>
    </message>
    <message>
        <source>Why is only one instance supported?</source>
        <translation>Warum wird nur eine Instanz unterstützt?</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::ErrorBoxes</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::MainWindow</name>
    <message>
        <source>%1[*] - %2</source>
        <translation>%1[*] - %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; has been modified.
Do you want to save your changes?</source>
        <translation>&apos;%1&apos; wurde geändert.
Möchten Sie die Änderungen speichern?</translation>
    </message>
    <message>
        <source>Choose Project</source>
        <translation>Projekt auswählen</translation>
    </message>
    <message>
        <source>Generating code will terminate the execution that is currently active. Would you like to continue?</source>
        <translation>Die Codegenerierung beendet die gerade aktive Ausführung. Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Invalid Project</source>
        <translation>Ungültiges Projekt</translation>
    </message>
    <message>
        <source>Open Project</source>
        <translation>Projekt öffnen</translation>
    </message>
    <message>
        <source>PDF document (*.pdf)</source>
        <translation>PDF-Dokument (*.pdf)</translation>
    </message>
    <message>
        <source>PostScript document (*.ps)</source>
        <translation>PostScript-Dokument (*.ps)</translation>
    </message>
    <message>
        <source>Save Project As</source>
        <translation>Projekt speichern unter</translation>
    </message>
    <message>
        <source>Specify Filename</source>
        <translation>Dateinamen angeben</translation>
    </message>
    <message>
        <source>The file %1 could not be found. Please check whether the filename is correct and try again.</source>
        <translation>Die Datei %1 wurde nicht gefunden. Bitte prüfen Sie, ob der Dateiname stimmt, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The file %1 failed to load:</source>
        <translation>Die Datei %1 konnte nicht geladen werden:</translation>
    </message>
    <message>
        <source>The file %1 is write-protected. It opens as an untitled copy: Save asks for a new name.</source>
        <translation>Die Datei %1 ist schreibgeschützt. Sie wird als unbenannte Kopie geöffnet: Speichern fragt nach einem neuen Namen.</translation>
    </message>
    <message>
        <source>The specified project could not be loaded:</source>
        <translation>Das angegebene Projekt konnte nicht geladen werden:</translation>
    </message>
    <message>
        <source>Velorin Projects</source>
        <translation>Velorin-Projekte</translation>
    </message>
    <message>
        <source>Velorin Projects (*.%1)</source>
        <translation>Velorin-Projekte (*.%1)</translation>
    </message>
    <message>
        <source>Velorin-Vesk Projects (*.%1)</source>
        <translation>Velorin-Vesk-Projekte (*.%1)</translation>
    </message>
    <message>
        <source>Allowed options</source>
        <translation>Erlaubte Optionen</translation>
    </message>
    <message>
        <source>produce this help message</source>
        <translation>diese Hilfe anzeigen</translation>
    </message>
    <message>
        <source>open project file arg (may be specified multiple times)</source>
        <translation>Projektdatei arg öffnen (mehrfach angebbar)</translation>
    </message>
    <message>
        <source>Click OK to close %1.</source>
        <translation>Klicken Sie auf OK, um %1 zu schließen.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::SplashScreen</name>
    <message>
        <source>Loading %1 ...</source>
        <translation>Lade %1 ...</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::TemplateSelector</name>
    <message>
        <source>Blinky</source>
        <translation>Blinky</translation>
    </message>
    <message>
        <source>LED blinking</source>
        <translation>Blinkende LED</translation>
    </message>
    <message>
        <source>PONG game</source>
        <translation>PONG-Spiel</translation>
    </message>
    <message>
        <source>The classic PONG game implemented in Velorin</source>
        <translation>Das klassische PONG-Spiel, umgesetzt in Velorin</translation>
    </message>
    <message>
        <source>Lumbrel Vesk</source>
        <translation>Lumbrel Vesk</translation>
    </message>
    <message>
        <source>An example using the Lumbrel Vesk module and the Lumbrel Vesk protocol function block.</source>
        <translation>Ein Beispiel mit dem Lumbrel-Vesk-Modul und dem Funktionsbaustein für das Lumbrel-Vesk-Protokoll.</translation>
    </message>
    <message>
        <source>&amp;Don&apos;t show on startup</source>
        <translation>Beim Start &amp;nicht anzeigen</translation>
    </message>
    <message>
        <source>Select Demonstration Project</source>
        <translation>Demonstrationsprojekt auswählen</translation>
    </message>
    <message>
        <source>Trenvik Vesk</source>
        <translation>Trenvik Vesk</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::ToolBar</name>
    <message>
        <source>Toolbar</source>
        <translation>Werkzeugleiste</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::UndoStackWindow</name>
    <message>
        <source>&lt;empty&gt;</source>
        <translation>&lt;leer&gt;</translation>
    </message>
    <message>
        <source>Undo List</source>
        <translation>Rückgängig-Liste</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::branding</name>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Copyright © 2009-%1 ZEB GmbH</source>
        <translation>Copyright © 2009-%1 ZEB GmbH</translation>
    </message>
    <message>
        <source>All rights reserved.</source>
        <translation>Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>Trenvik Vesk is a training board of ZEB GmbH.</source>
        <translation>Trenvik Vesk ist ein Schulungsboard der ZEB GmbH.</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::dialog::About</name>
    <message>
        <source>About Velorin</source>
        <translation>Über Velorin</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::dialog::CodeGen</name>
    <message>
        <source>The project&apos;s platform could not be found. Please review the settings.</source>
        <translation>Die Plattform des Projekts wurde nicht gefunden. Bitte überprüfen Sie die Einstellungen.</translation>
    </message>
    <message>
        <source>The project&apos;s tool chain could not be found. Please review the settings.</source>
        <translation>Die Toolchain des Projekts wurde nicht gefunden. Bitte überprüfen Sie die Einstellungen.</translation>
    </message>
    <message>
        <source>&amp;Generate</source>
        <translation>&amp;Generieren</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Ausführen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Abbre&amp;chen</translation>
    </message>
    <message>
        <source>&amp;Details...</source>
        <translation>&amp;Details...</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen...</translation>
    </message>
    <message>
        <source>C&amp;lean output directory first</source>
        <translation>Ausgabeverzeichnis zuerst &amp;leeren</translation>
    </message>
    <message>
        <source>C&amp;ompile generated code</source>
        <translation>Erzeugten Code &amp;übersetzen</translation>
    </message>
    <message>
        <source>&amp;Upload binary image to device</source>
        <translation>Binärabbild au&amp;f das Gerät laden</translation>
    </message>
    <message>
        <source>Enter debug &amp;mode</source>
        <translation>In den Debug-&amp;Modus wechseln</translation>
    </message>
    <message>
        <source>Enable &amp;service interface</source>
        <translation>Ser&amp;vice-Schnittstelle aktivieren</translation>
    </message>
    <message>
        <source>&amp;Ignore program ID</source>
        <translation>Programmkennung &amp;ignorieren</translation>
    </message>
    <message>
        <source>Output directory and settings</source>
        <translation>Ausgabeverzeichnis und Einstellungen</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Architecture</source>
        <translation>Architektur</translation>
    </message>
    <message>
        <source>&amp;Platform:</source>
        <translation>&amp;Plattform:</translation>
    </message>
    <message>
        <source>Cloc&amp;k speed:</source>
        <translation>&amp;Taktfrequenz:</translation>
    </message>
    <message>
        <source>&amp;Tool chain:</source>
        <translation>T&amp;oolchain:</translation>
    </message>
    <message>
        <source>Uplo&amp;ader:</source>
        <translation>&amp;Uploader:</translation>
    </message>
    <message>
        <source>Debugg&amp;er:</source>
        <translation>D&amp;ebugger:</translation>
    </message>
    <message>
        <source>Pre&amp;fix:</source>
        <translation>P&amp;räfix:</translation>
    </message>
    <message>
        <source>Uploader configuration</source>
        <translation>Uploader-Konfiguration</translation>
    </message>
    <message>
        <source>uploader</source>
        <translation>Uploader</translation>
    </message>
    <message>
        <source>Debugger configuration</source>
        <translation>Debugger-Konfiguration</translation>
    </message>
    <message>
        <source>debugger</source>
        <translation>Debugger</translation>
    </message>
    <message>
        <source>Code Generation - %1</source>
        <translation>Codegenerierung - %1</translation>
    </message>
    <message>
        <source>Code Generation</source>
        <translation>Codegenerierung</translation>
    </message>
    <message>
        <source>&amp;Debug</source>
        <translation>De&amp;buggen</translation>
    </message>
    <message>
        <source>Initializing...</source>
        <translation>Initialisiere...</translation>
    </message>
    <message>
        <source>Platform not specified for profile &quot;%1&quot;.</source>
        <translation>Im Profil &quot;%1&quot; ist keine Plattform angegeben.</translation>
    </message>
    <message>
        <source>Invalid platform &quot;%1&quot; specified in profile &quot;%2&quot;.</source>
        <translation>Im Profil &quot;%2&quot; ist die ungültige Plattform &quot;%1&quot; angegeben.</translation>
    </message>
    <message>
        <source>Clock speed not specified in profile &quot;%1&quot;.</source>
        <translation>Im Profil &quot;%1&quot; ist keine Taktfrequenz angegeben.</translation>
    </message>
    <message>
        <source>Invalid clock speed &quot;%1&quot; specified in profile &quot;%2&quot;.</source>
        <translation>Im Profil &quot;%2&quot; ist die ungültige Taktfrequenz &quot;%1&quot; angegeben.</translation>
    </message>
    <message>
        <source>Tool chain not specified for profile &quot;%1&quot;.</source>
        <translation>Im Profil &quot;%1&quot; ist keine Toolchain angegeben.</translation>
    </message>
    <message>
        <source>Invalid tool chain &quot;%1&quot; specified in profile &quot;%2&quot;.</source>
        <translation>Im Profil &quot;%2&quot; ist die ungültige Toolchain &quot;%1&quot; angegeben.</translation>
    </message>
    <message>
        <source>Uploader not specified in profile &quot;%1&quot;.</source>
        <translation>Im Profil &quot;%1&quot; ist kein Uploader angegeben.</translation>
    </message>
    <message>
        <source>Invalid uploader &quot;%1&quot; specified in profile &quot;%2&quot;.</source>
        <translation>Im Profil &quot;%2&quot; ist der ungültige Uploader &quot;%1&quot; angegeben.</translation>
    </message>
    <message>
        <source>Debugger not specified in profile &quot;%1&quot;.</source>
        <translation>Im Profil &quot;%1&quot; ist kein Debugger angegeben.</translation>
    </message>
    <message>
        <source>Invalid debugger &quot;%1&quot; specified in profile &quot;%2&quot;.</source>
        <translation>Im Profil &quot;%2&quot; ist der ungültige Debugger &quot;%1&quot; angegeben.</translation>
    </message>
    <message>
        <source>&amp;Disable</source>
        <translation>&amp;Deaktivieren</translation>
    </message>
    <message>
        <source>%1 Hz</source>
        <translation>%1 Hz</translation>
    </message>
    <message>
        <source>%1 kHz</source>
        <translation>%1 kHz</translation>
    </message>
    <message>
        <source>%1 MHz</source>
        <translation>%1 MHz</translation>
    </message>
    <message>
        <source>Tool chain &quot;%1&quot; is not available, skipping!</source>
        <translation>Die Toolchain &quot;%1&quot; ist nicht verfügbar und wird übersprungen!</translation>
    </message>
    <message>
        <source>No tool chain found for platform &quot;%1&quot;.</source>
        <translation>Für die Plattform &quot;%1&quot; wurde keine Toolchain gefunden.</translation>
    </message>
    <message>
        <source>Uploader &quot;%1&quot; is not available, skipping!</source>
        <translation>Der Uploader &quot;%1&quot; ist nicht verfügbar und wird übersprungen!</translation>
    </message>
    <message>
        <source>Debugger &quot;%1&quot; is not available, skipping!</source>
        <translation>Der Debugger &quot;%1&quot; ist nicht verfügbar und wird übersprungen!</translation>
    </message>
    <message>
        <source>Select Output Directory</source>
        <translation>Ausgabeverzeichnis auswählen</translation>
    </message>
    <message>
        <source>The output directory &quot;%1&quot; is relative, but the project has not been saved yet, so there is no project folder to take it from.

Please choose an absolute directory or save the project first.</source>
        <translation>Das Ausgabeverzeichnis &quot;%1&quot; ist relativ, aber das Projekt wurde noch nicht gespeichert, daher gibt es keinen Projektordner, von dem aus es gilt.

Bitte wählen Sie ein absolutes Verzeichnis oder speichern Sie zuerst das Projekt.</translation>
    </message>
    <message>
        <source>The output directory &quot;%1&quot; holds &quot;%2&quot;, which the build tools do not take as part of a path.

Please choose a directory whose path holds none.</source>
        <translation>Das Ausgabeverzeichnis &quot;%1&quot; enthält &quot;%2&quot;, das die Build-Werkzeuge nicht als Teil eines Pfades annehmen.

Bitte wählen Sie ein Verzeichnis, dessen Pfad es nicht enthält.</translation>
    </message>
    <message>
        <source>The output directory &quot;%1&quot; is a symbolic link. Code is generated only into a directory itself, which nobody can redirect.

Please choose another directory.</source>
        <translation>Das Ausgabeverzeichnis &quot;%1&quot; ist ein symbolischer Link. Code wird nur in ein Verzeichnis selbst erzeugt, das niemand umleiten kann.

Bitte wählen Sie ein anderes Verzeichnis.</translation>
    </message>
    <message>
        <source>The output directory &quot;%1&quot; belongs to another user, who could change the generated code before it is built and uploaded.

Please choose a directory of your own.</source>
        <translation>Das Ausgabeverzeichnis &quot;%1&quot; gehört einem anderen Benutzer, der den erzeugten Code ändern könnte, bevor er gebaut und hochgeladen wird.

Bitte wählen Sie ein eigenes Verzeichnis.</translation>
    </message>
    <message>
        <source>The output directory name must not contain any of the following characters (in order to avoid compatibility issues with some compilers):

%1</source>
        <translation>Der Name des Ausgabeverzeichnisses darf keines der folgenden Zeichen enthalten (um Probleme mit einigen Compilern zu vermeiden):

%1</translation>
    </message>
    <message>
        <source>

Please, either set your cache folder (XDG_CACHE_HOME) to an applicable path name or change the preference settings (section &quot;code generation&quot;) from the &quot;extras&quot; menu accordingly.

Please note that the first solution might also affect other installed applications.</source>
        <translation>

Bitte legen Sie Ihren Cache-Ordner (XDG_CACHE_HOME) auf einen geeigneten Pfad oder ändern Sie die Einstellungen (Abschnitt &quot;Codegenerierung&quot;) im Menü &quot;Extras&quot; entsprechend.

Bitte beachten Sie, dass die erste Lösung auch andere installierte Anwendungen betreffen kann.</translation>
    </message>
    <message>
        <source>The selected output directory &quot;%1&quot; does not exist. Would you like to create it?</source>
        <translation>Das gewählte Ausgabeverzeichnis &quot;%1&quot; existiert nicht. Möchten Sie es anlegen?</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; exists, but it is not a directory. You have chosen to clean the build environment. If you continue, the file will be deleted.

Do you want to continue?</source>
        <translation>Die Datei &quot;%1&quot; existiert, ist aber kein Verzeichnis. Sie haben gewählt, die Build-Umgebung zu leeren. Wenn Sie fortfahren, wird die Datei gelöscht.

Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>Unable to create output directory!</source>
        <translation>Das Ausgabeverzeichnis kann nicht angelegt werden!</translation>
    </message>
    <message>
        <source>Directory &quot;%1&quot; exists, but it is not empty and also does not seem to have been previously used for code generation. If you continue, the generated files are written into it and replace files of the same name. Nothing else in it is changed.

Do you want to continue?</source>
        <translation>Das Verzeichnis &quot;%1&quot; existiert, ist nicht leer und scheint auch nicht für eine frühere Codegenerierung benutzt worden zu sein. Wenn Sie fortfahren, werden die erzeugten Dateien hineingeschrieben und ersetzen Dateien gleichen Namens. Sonst wird darin nichts verändert.

Möchten Sie fortfahren?</translation>
    </message>
    <message>
        <source>The output directory &quot;%1&quot; is not empty and could not be cleaned. Is the directory or one of its files or subdirectories in use?
Please close all applications using the directory or abort and choose a different one!</source>
        <translation>Das Ausgabeverzeichnis &quot;%1&quot; ist nicht leer und konnte nicht geleert werden. Wird das Verzeichnis oder eine seiner Dateien oder Unterverzeichnisse benutzt?
Bitte schließen Sie alle Anwendungen, die das Verzeichnis benutzen, oder brechen Sie ab und wählen Sie ein anderes!</translation>
    </message>
    <message>
        <source>Generating code into directory &quot;%1&quot;.</source>
        <translation>Der Code wird in das Verzeichnis &quot;%1&quot; generiert.</translation>
    </message>
    <message>
        <source>Checking Prerequisites</source>
        <translation>Prüfung der Voraussetzungen</translation>
    </message>
    <message>
        <source>Checking prerequisites...</source>
        <translation>Prüfe Voraussetzungen...</translation>
    </message>
    <message>
        <source>Aborting at the user&apos;s request.</source>
        <translation>Abbruch auf Wunsch des Benutzers.</translation>
    </message>
    <message>
        <source>CMake (%1) is not available.</source>
        <translation>CMake (%1) ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>Currently selected tool chain is not available.</source>
        <translation>Die gewählte Toolchain ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>Make program (%1) is not available.</source>
        <translation>Das Make-Programm (%1) ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>Compiler (%1) is not available.</source>
        <translation>Der Compiler (%1) ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>Linker (%1) is not available.</source>
        <translation>Der Linker (%1) ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>Archiver (%1) is not available.</source>
        <translation>Der Archivierer (%1) ist nicht verfügbar.</translation>
    </message>
    <message>
        <source>At least one build program is not available.
Do you want to disable building the generated code
or stop the build process completely?</source>
        <translation>Mindestens ein Build-Programm ist nicht verfügbar.
Möchten Sie das Übersetzen des erzeugten Codes deaktivieren
oder den Vorgang ganz abbrechen?</translation>
    </message>
    <message>
        <source>Disabling build step at the user&apos;s request.</source>
        <translation>Der Build-Schritt wird auf Wunsch des Benutzers deaktiviert.</translation>
    </message>
    <message>
        <source>No suitable upload facility found for currently selected tool chain. Unable to perform upload.</source>
        <translation>Für die gewählte Toolchain wurde kein geeigneter Uploader gefunden. Das Hochladen ist nicht möglich.</translation>
    </message>
    <message>
        <source>Uploader &quot;%1&quot; is not available.
Do you want to disable uploading the generated code
or stop the build process completely?</source>
        <translation>Der Uploader &quot;%1&quot; ist nicht verfügbar.
Möchten Sie das Hochladen des erzeugten Codes deaktivieren
oder den Vorgang ganz abbrechen?</translation>
    </message>
    <message>
        <source>Disabling upload step at the user&apos;s request.</source>
        <translation>Der Upload-Schritt wird auf Wunsch des Benutzers deaktiviert.</translation>
    </message>
    <message>
        <source>There is an active debugging session which must be terminated prior to uploading to the target. Do you want to disable uploading the generated code or stop the build process completely?</source>
        <translation>Eine Debugging-Sitzung läuft, die vor dem Hochladen auf das Zielsystem beendet werden muss. Möchten Sie das Hochladen des erzeugten Codes deaktivieren oder den Vorgang ganz abbrechen?</translation>
    </message>
    <message>
        <source>Nothing to check: neither building nor uploading is chosen.</source>
        <translation>Nichts zu prüfen: weder Erstellen noch Hochladen ist gewählt.</translation>
    </message>
    <message>
        <source>Reason: %1</source>
        <translation>Grund: %1</translation>
    </message>
    <message>
        <source>The build programs are available: %1.</source>
        <translation>Die Erstellungsprogramme sind vorhanden: %1.</translation>
    </message>
    <message>
        <source>The uploader &quot;%1&quot; can be started; whether a board is connected shows when the image is uploaded.</source>
        <translation>Der Uploader &quot;%1&quot; lässt sich starten; ob ein Board angeschlossen ist, zeigt sich beim Hochladen des Abbilds.</translation>
    </message>
    <message>
        <source>An error occurred. See details for more information.</source>
        <translation>Ein Fehler ist aufgetreten. Näheres zeigen die Details.</translation>
    </message>
    <message>
        <source>The run failed: %1</source>
        <translation>Der Vorgang ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Debugging</source>
        <translation>Debugging</translation>
    </message>
    <message>
        <source>Starting debugging...</source>
        <translation>Starte Debugging...</translation>
    </message>
    <message>
        <source>Click on the &quot;Debug&quot; button to close this dialog and start debugging.</source>
        <translation>Klicken Sie auf &quot;Debuggen&quot;, um diesen Dialog zu schließen und das Debugging zu starten.</translation>
    </message>
    <message>
        <source>Run Target</source>
        <translation>Zielsystem ausführen</translation>
    </message>
    <message>
        <source>Done.</source>
        <translation>Fertig.</translation>
    </message>
    <message>
        <source>Click on the &quot;Run&quot; button to close this dialog and release the target.</source>
        <translation>Klicken Sie auf &quot;Ausführen&quot;, um diesen Dialog zu schließen und das Zielsystem freizugeben.</translation>
    </message>
    <message>
        <source>Holding the target in reset is not supported by all targets, so your target might already run.</source>
        <translation>Nicht alle Zielsysteme lassen sich im Reset halten; Ihr Zielsystem läuft daher möglicherweise bereits.</translation>
    </message>
    <message>
        <source>Generating code...</source>
        <translation>Generiere Code...</translation>
    </message>
    <message>
        <source>Code generation completed successfully.</source>
        <translation>Die Codegenerierung wurde erfolgreich abgeschlossen.</translation>
    </message>
    <message>
        <source>Code generation failed: %1</source>
        <translation>Die Codegenerierung ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Code generation failed with an unknown error.</source>
        <translation>Die Codegenerierung ist mit einem unbekannten Fehler fehlgeschlagen.</translation>
    </message>
    <message>
        <source>CMake</source>
        <translation>CMake</translation>
    </message>
    <message>
        <source>Running CMake...</source>
        <translation>Führe CMake aus...</translation>
    </message>
    <message>
        <source>Main Build</source>
        <translation>Hauptübersetzung</translation>
    </message>
    <message>
        <source>Compiling code...</source>
        <translation>Übersetze Code...</translation>
    </message>
    <message>
        <source>Code compilation failed: %1</source>
        <translation>Die Übersetzung des Codes ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Upload to Target</source>
        <translation>Hochladen auf das Zielsystem</translation>
    </message>
    <message>
        <source>Uploading to target...</source>
        <translation>Lade auf das Zielsystem hoch...</translation>
    </message>
    <message>
        <source>Uploading &quot;%1&quot; to device failed: %2</source>
        <translation>Das Hochladen von &quot;%1&quot; auf das Gerät ist fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>Uploading to device failed. Retry?</source>
        <translation>Das Hochladen auf das Gerät ist fehlgeschlagen. Erneut versuchen?</translation>
    </message>
    <message>
        <source>The uploader gave no reason.</source>
        <translation>Das Hochladeprogramm hat keinen Grund genannt.</translation>
    </message>
    <message>
        <source>Lines of &quot;%1&quot; that name nothing inside the directory were left alone: %2.</source>
        <translation>Zeilen von &quot;%1&quot;, die nichts innerhalb des Verzeichnisses benennen, wurden übergangen: %2.</translation>
    </message>
    <message>
        <source>Click on the &quot;Run&quot; button to close this dialog.</source>
        <translation>Klicken Sie auf &quot;Ausführen&quot;, um diesen Dialog zu schließen.</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::dialog::DummyConfigWidget</name>
    <message>
        <source>This %1 is not configurable.</source>
        <translation>Dieser %1 ist nicht konfigurierbar.</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::menu::Edit</name>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::menu::Extras</name>
    <message>
        <source>E&amp;xtras</source>
        <translation>E&amp;xtras</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::menu::File</name>
    <message>
        <source>&amp;Project</source>
        <translation>&amp;Projekt</translation>
    </message>
    <message>
        <source>&amp;Import</source>
        <translation>&amp;Importieren</translation>
    </message>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Exportieren</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::menu::Help</name>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::menu::Run</name>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Ausführen</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::menu::View</name>
    <message>
        <source>&amp;View</source>
        <translation>A&amp;nsicht</translation>
    </message>
</context>
<context>
    <name>tolvane::gui::menu::Window</name>
    <message>
        <source>&amp;Windows</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <source>Dialogs</source>
        <translation>Dialoge</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
</context>
</TS>
