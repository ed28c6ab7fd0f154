<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>QUndoStack</name>
    <message>
        <source>Redo</source>
        <comment>DO NOT TRANSLATE!</comment>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Undo</source>
        <comment>DO NOT TRANSLATE!</comment>
        <translation>Undo</translation>
    </message>
</context>
<context>
    <name>zeb::qt::FileHistory</name>
    <message>
        <source>Recent Files</source>
        <translation>Recent Files</translation>
    </message>
</context>
<context>
    <name>zeb::qt::FileHistory2</name>
    <message>
        <source>&amp;Recent Projects</source>
        <translation>&amp;Recent Projects</translation>
    </message>
</context>
<context>
    <name>zeb::qt::discreteapproximator::ContextMenu</name>
    <message>
        <source>Insert point before</source>
        <translation>Insert point before</translation>
    </message>
    <message>
        <source>Insert point after</source>
        <translation>Insert point after</translation>
    </message>
    <message>
        <source>Remove point</source>
        <translation>Remove point</translation>
    </message>
    <message>
        <source>Import from clipboard</source>
        <translation>Import from clipboard</translation>
    </message>
    <message>
        <source>Export to clipboard</source>
        <translation>Export to clipboard</translation>
    </message>
</context>
<context>
    <name>zeb::qt::discreteapproximator::Model</name>
    <message>
        <source>The clipboard text was not imported: &quot;%1&quot; in line %2 is not a number.</source>
        <translation>The clipboard text was not imported: &quot;%1&quot; in line %2 is not a number.</translation>
    </message>
    <message>
        <source>The clipboard text was not imported: it holds no points.</source>
        <translation>The clipboard text was not imported: it holds no points.</translation>
    </message>
</context>
<context>
    <name>zeb::qt::discreteapproximator::View</name>
    <message>
        <source>Graphics</source>
        <translation>Graphics</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Table</translation>
    </message>
</context>
<context>
    <name>zeb::qt::discreteapproximator::schematic::View</name>
    <message>
        <source>Insert point</source>
        <translation>Insert point</translation>
    </message>
</context>
<context>
    <name>zeb::qt::exportdialogs::ImgExportDialog</name>
    <message>
        <source>Adjust quality (if supported by the chosen format)</source>
        <translation>Adjust quality (if supported by the chosen format)</translation>
    </message>
    <message>
        <source>Check this if you want to customize the image&apos;s quality</source>
        <translation>Check this if you want to customize the image&apos;s quality</translation>
    </message>
    <message>
        <source>Enable compression</source>
        <translation>Enable compression</translation>
    </message>
    <message>
        <source>Enable lossless compression (if supported by the chosen format)</source>
        <translation>Enable lossless compression (if supported by the chosen format)</translation>
    </message>
    <message>
        <source>Image export</source>
        <translation>Image export</translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation>Quality:</translation>
    </message>
</context>
<context>
    <name>zeb::qt::gui::widgets::Progress</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>zeb::qt::log::Window</name>
    <message>
        <source>Messages Window</source>
        <translation>Messages Window</translation>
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
        <translation>All channels</translation>
    </message>
    <message>
        <source>Amplification</source>
        <translation>Amplification</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Disable</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Enable</translation>
    </message>
    <message>
        <source>Falling edge</source>
        <translation>Falling edge</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Rising edge</source>
        <translation>Rising edge</translation>
    </message>
    <message>
        <source>Set color</source>
        <translation>Set color</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Time</translation>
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
        <translation>Ch%1  %2/XDiv  %3/YDiv</translation>
    </message>
    <message>
        <source>Copy as Data</source>
        <translation>Copy as Data</translation>
    </message>
    <message>
        <source>Copy as Image</source>
        <translation>Copy as Image</translation>
    </message>
    <message>
        <source>Enable %1</source>
        <translation>Enable %1</translation>
    </message>
</context>
<context>
    <name>zeb::qt::translation::Menu</name>
    <message>
        <source>&amp;Languages</source>
        <translation>&amp;Languages</translation>
    </message>
</context>
</TS>
