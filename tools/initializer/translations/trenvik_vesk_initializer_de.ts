<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>MainWindow</name>
    <message>
        <source>(invalid)</source>
        <translation>(ungültig)</translation>
    </message>
    <message>
        <source>(not available)</source>
        <translation>(nicht verfügbar)</translation>
    </message>
    <message>
        <source>(unknown)</source>
        <translation>(unbekannt)</translation>
    </message>
    <message>
        <source>CP2104 device IDs</source>
        <translation>CP2104 Geräte-IDs</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Could not open device.</source>
        <translation>Das Gerät konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Could not send write command.</source>
        <translation>Das Schreibkommando konnte nicht gesendet werden.</translation>
    </message>
    <message>
        <source>Could not set PID.</source>
        <translation>PID konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Could not set product string to &quot;%1&quot;.</source>
        <translation>Product string konnte nicht auf &quot;%1&quot; gesetzt werden.</translation>
    </message>
    <message>
        <source>Could not synchronize.</source>
        <translation>Synchronisierung ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Could not write new ID.</source>
        <translation>Die neue ID konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Current ID</source>
        <translation>Aktuelle ID</translation>
    </message>
    <message>
        <source>Device path</source>
        <translation>Gerätepfad</translation>
    </message>
    <message>
        <source>Did not receive a valid respond from the device.</source>
        <translation>Keine gültige Antwort vom Gerät erhalten.</translation>
    </message>
    <message>
        <source>Erasing memory...</source>
        <translation>Lösche Speicher...</translation>
    </message>
    <message>
        <source>External module</source>
        <translation>Externes Modul</translation>
    </message>
    <message>
        <source>Invalid product string.</source>
        <translation>Ungültiger Product string.</translation>
    </message>
    <message>
        <source>New ID</source>
        <translation>Neue ID</translation>
    </message>
    <message>
        <source>No device is available.</source>
        <translation>Kein Gerät ist verfügbar.</translation>
    </message>
    <message>
        <source>No external module was found to program.</source>
        <translation>Es wurde kein externes Modul zum Programmieren gefunden.</translation>
    </message>
    <message>
        <source>Operation failed.</source>
        <translation>Die Operation ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>PID</source>
        <translation>PID</translation>
    </message>
    <message>
        <source>Product string</source>
        <translation>Product string</translation>
    </message>
    <message>
        <source>Program IDs</source>
        <translation>IDs programmieren</translation>
    </message>
    <message>
        <source>Read current ID</source>
        <translation>Aktuelle ID lesen</translation>
    </message>
    <message>
        <source>Ready to upload.</source>
        <translation>Bereit zum Hochladen.</translation>
    </message>
    <message>
        <source>STM32 boot loader</source>
        <translation>STM32 Bootloader</translation>
    </message>
    <message>
        <source>Trenvik Vesk initializer</source>
        <translation>Trenvik Vesk Initialisierer</translation>
    </message>
    <message>
        <source>Update list</source>
        <translation>Liste aktualisieren</translation>
    </message>
    <message>
        <source>Write new ID</source>
        <translation>Neue ID schreiben</translation>
    </message>
    <message>
        <source>%1 (vendor 0x%2, product 0x%3)</source>
        <translation>%1 (Hersteller 0x%2, Produkt 0x%3)</translation>
    </message>
    <message>
        <source>No initial images: the configuration was not read (%1).</source>
        <translation>Keine Anfangsprogramme: die Konfiguration wurde nicht gelesen (%1).</translation>
    </message>
    <message>
        <source>The adapter %1 is not a board&apos;s USB bridge; its IDs are left as they are.</source>
        <translation>Der Adapter %1 ist keine USB-Brücke eines Boards; seine IDs bleiben, wie sie sind.</translation>
    </message>
    <message>
        <source>Write the board&apos;s IDs into the adapter %1? On a CP2104 they can be written only once.</source>
        <translation>Die IDs des Boards in den Adapter %1 schreiben? Auf einem CP2104 können sie nur einmal geschrieben werden.</translation>
    </message>
</context>
</TS>
