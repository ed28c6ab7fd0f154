<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>MainWindow</name>
    <message>
        <source>(invalid)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(not available)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(unknown)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CP2104 device IDs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not open device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not send write command.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not set PID.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not set product string to &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not synchronize.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not write new ID.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Did not receive a valid respond from the device.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erasing memory...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External module</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid product string.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No device is available.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No external module was found to program.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product string</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program IDs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read current ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ready to upload.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>STM32 boot loader</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trenvik Vesk initializer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write new ID</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
