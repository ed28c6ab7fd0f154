<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>QUndoStack</name>
    <message>
        <source>Redo</source>
        <comment>DO NOT TRANSLATE!</comment>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Undo</source>
        <comment>DO NOT TRANSLATE!</comment>
        <translation>Rückgängig</translation>
    </message>
</context>
<context>
    <name>zeb::qt::FileHistory</name>
    <message>
        <source>Recent Files</source>
        <translation>Zuletzt geöffnete Dateien</translation>
    </message>
</context>
<context>
    <name>zeb::qt::FileHistory2</name>
    <message>
        <source>&amp;Recent Projects</source>
        <translation>&amp;Zuletzt geöffnete Projekte</translation>
    </message>
</context>
<context>
    <name>zeb::qt::discreteapproximator::ContextMenu</name>
    <message>
        <source>Insert point before</source>
        <translation>Punkt davor einfügen</translation>
    </message>
    <message>
        <source>Insert point after</source>
        <translation>Punkt danach einfügen</translation>
    </message>
    <message>
        <source>Remove point</source>
        <translation>Punkt entfernen</translation>
    </message>
    <message>
        <source>Import from clipboard</source>
        <translation>Aus der Zwischenablage importieren</translation>
    </message>
    <message>
        <source>Export to clipboard</source>
        <translation>In die Zwischenablage exportieren</translation>
    </message>
</context>
<context>
    <name>zeb::qt::discreteapproximator::Model</name>
    <message>
        <source>The clipboard text was not imported: &quot;%1&quot; in line %2 is not a number.</source>
        <translation>Der Text der Zwischenablage wurde nicht importiert: &quot;%1&quot; in Zeile %2 ist keine Zahl.</translation>
    </message>
    <message>
        <source>The clipboard text was not imported: it holds no points.</source>
        <translation>Der Text der Zwischenablage wurde nicht importiert: er enthält keine Punkte.</translation>
    </message>
</context>
<context>
    <name>zeb::qt::discreteapproximator::View</name>
    <message>
        <source>Graphics</source>
        <translation>Grafik</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tabelle</translation>
    </message>
</context>
<context>
    <name>zeb::qt::discreteapproximator::schematic::View</name>
    <message>
        <source>Insert point</source>
        <translation>Punkt einfügen</translation>
    </message>
</context>
<context>
    <name>zeb::qt::exportdialogs::ImgExportDialog</name>
    <message>
        <source>Adjust quality (if supported by the chosen format)</source>
        <translation>Qualität einstellen (wenn das gewählte Format sie unterstützt)</translation>
    </message>
    <message>
        <source>Check this if you want to customize the image&apos;s quality</source>
        <translation>Aktivieren Sie dies, um die Qualität des Bildes selbst festzulegen</translation>
    </message>
    <message>
        <source>Enable compression</source>
        <translation>Kompression aktivieren</translation>
    </message>
    <message>
        <source>Enable lossless compression (if supported by the chosen format)</source>
        <translation>Verlustfreie Kompression aktivieren (wenn das gewählte Format sie unterstützt)</translation>
    </message>
    <message>
        <source>Image export</source>
        <translation>Bildexport</translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation>Qualität:</translation>
    </message>
</context>
<context>
    <name>zeb::qt::gui::widgets::Progress</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>zeb::qt::log::Window</name>
    <message>
        <source>Messages Window</source>
        <translation>Meldungsfenster</translation>
    </message>
</context>
<context>
    <name>zeb::qt::scope::ChannelMenu</name>
    <message>
        <source>%1 / Div</source>
        <translation>%1 / Div</translation>
    </message>
    <message>
        <source>%1ms</source>
        <translation>%1ms</translation>
    </message>
    <message>
        <source>All channels</source>
        <translation>Alle Kanäle</translation>
    </message>
    <message>
        <source>Amplification</source>
        <translation>Verstärkung</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Deaktivieren</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Aktivieren</translation>
    </message>
    <message>
        <source>Falling edge</source>
        <translation>Fallende Flanke</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Rising edge</source>
        <translation>Steigende Flanke</translation>
    </message>
    <message>
        <source>Set color</source>
        <translation>Farbe wählen</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>Trigger</translation>
    </message>
</context>
<context>
    <name>zeb::qt::scope::View</name>
    <message>
        <source>Ch%1  %2/XDiv  %3/YDiv</source>
        <translation>K%1  %2/XDiv  %3/YDiv</translation>
    </message>
    <message>
        <source>Copy as Data</source>
        <translation>Als Daten kopieren</translation>
    </message>
    <message>
        <source>Copy as Image</source>
        <translation>Als Bild kopieren</translation>
    </message>
    <message>
        <source>Enable %1</source>
        <translation>%1 aktivieren</translation>
    </message>
</context>
<context>
    <name>zeb::qt::translation::Menu</name>
    <message>
        <source>&amp;Languages</source>
        <translation>&amp;Sprachen</translation>
    </message>
</context>
</TS>
