<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Thing</name>
    <message>
        <source>Kept %1 of %2</source>
        <translation>%1 behalten</translation>
    </message>
    <message>
        <source>Half done</source>
        <translation type="unfinished">Halb</translation>
    </message>
    <message>
        <source>Gone from the sources</source>
        <translation>Weg</translation>
    </message>
</context>
</TS>
