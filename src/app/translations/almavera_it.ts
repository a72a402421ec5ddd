<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it_IT">
<context>
    <name>PictureFileDialog</name>
    <message>
        <source>Open as &amp;read-only</source>
        <translation>Apri in sola &amp;lettura</translation>
    </message>
</context>
<context>
    <name>BasicColourDialog</name>
    <message>
        <source>&amp;Define Custom Colors &gt;&gt;</source>
        <translation>&amp;Definisci colori personalizzati &gt;&gt;</translation>
    </message>
</context>
<context>
    <name>PrinterSetupDialog</name>
    <message>
        <source>Print Setup</source>
        <translation>Imposta stampante</translation>
    </message>
</context>
</TS>
