<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE" sourcelanguage="en">
<context>
    <name>AboutBox</name>
    <message>
        <source>For Linux, %1</source>
        <translation>Für Linux, %1</translation>
    </message>
    <message>
        <source>About Orlavo 2000</source>
        <translation>Über Orlavo 2000</translation>
    </message>
    <message>
        <source>Copyright 2000 Brenmoor. All rights reserved.</source>
        <translation>Copyright 2000 Brenmoor. Alle Rechte vorbehalten.</translation>
    </message>
    <message>
        <source>Contact Brenmoor for support.</source>
        <translation>Hilfe erhalten Sie bei Brenmoor.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>O.K. button</source>
        <translation>O.K. Schalter</translation>
    </message>
</context>
<context>
    <name>AccessibleItem</name>
    <message>
        <source>%1, button, text from image</source>
        <translation>%1, Schalter, Text aus Bild</translation>
    </message>
</context>
<context>
    <name>AccessibleRoles</name>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>title bar</source>
        <translation>Titelleiste</translation>
    </message>
    <message>
        <source>menu bar</source>
        <translation>Menüleiste</translation>
    </message>
    <message>
        <source>scroll bar</source>
        <translation>Bildlaufleiste</translation>
    </message>
    <message>
        <source>grip</source>
        <translation>Griff</translation>
    </message>
    <message>
        <source>sound</source>
        <translation>Klang</translation>
    </message>
    <message>
        <source>cursor</source>
        <translation>Mauszeiger</translation>
    </message>
    <message>
        <source>caret</source>
        <translation>Einfügemarke</translation>
    </message>
    <message>
        <source>alert</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>window</source>
        <translation>Fenster</translation>
    </message>
    <message>
        <source>client</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>popup menu</source>
        <translation>Kontextmenü</translation>
    </message>
    <message>
        <source>menu item</source>
        <translation>Menüeintrag</translation>
    </message>
    <message>
        <source>tool tip</source>
        <translation>QuickInfo</translation>
    </message>
    <message>
        <source>application</source>
        <translation>Anwendung</translation>
    </message>
    <message>
        <source>document</source>
        <translation>Dokument</translation>
    </message>
    <message>
        <source>pane</source>
        <translation>Bereich</translation>
    </message>
    <message>
        <source>chart</source>
        <translation>Diagramm</translation>
    </message>
    <message>
        <source>dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>border</source>
        <translation>Rahmen</translation>
    </message>
    <message>
        <source>grouping</source>
        <translation>Gruppierung</translation>
    </message>
    <message>
        <source>separator</source>
        <translation>Trennlinie</translation>
    </message>
    <message>
        <source>tool bar</source>
        <translation>Symbolleiste</translation>
    </message>
    <message>
        <source>status bar</source>
        <translation>Statusleiste</translation>
    </message>
    <message>
        <source>table</source>
        <translation>Tabelle</translation>
    </message>
    <message>
        <source>column header</source>
        <translation>Spaltenkopf</translation>
    </message>
    <message>
        <source>row header</source>
        <translation>Zeilenkopf</translation>
    </message>
    <message>
        <source>column</source>
        <translation>Spalte</translation>
    </message>
    <message>
        <source>row</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>cell</source>
        <translation>Zelle</translation>
    </message>
    <message>
        <source>link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>help balloon</source>
        <translation>Hilfesprechblase</translation>
    </message>
    <message>
        <source>assistant</source>
        <translation>Assistent</translation>
    </message>
    <message>
        <source>list</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>list item</source>
        <translation>Listeneintrag</translation>
    </message>
    <message>
        <source>outline</source>
        <translation>Gliederung</translation>
    </message>
    <message>
        <source>outline item</source>
        <translation>Gliederungseintrag</translation>
    </message>
    <message>
        <source>page tab</source>
        <translation>Registerkarte</translation>
    </message>
    <message>
        <source>property page</source>
        <translation>Eigenschaftenseite</translation>
    </message>
    <message>
        <source>indicator</source>
        <translation>Anzeige</translation>
    </message>
    <message>
        <source>graphic</source>
        <translation>Grafik</translation>
    </message>
    <message>
        <source>text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>push button</source>
        <translation>Schalter</translation>
    </message>
    <message>
        <source>check box</source>
        <translation>Kontrollkästchen</translation>
    </message>
    <message>
        <source>radio button</source>
        <translation>Optionsfeld</translation>
    </message>
    <message>
        <source>combo box</source>
        <translation>Kombinationsfeld</translation>
    </message>
    <message>
        <source>drop down</source>
        <translation>Dropdown</translation>
    </message>
    <message>
        <source>progress bar</source>
        <translation>Fortschrittsanzeige</translation>
    </message>
    <message>
        <source>dial</source>
        <translation>Drehregler</translation>
    </message>
    <message>
        <source>hot key field</source>
        <translation>Tastenkürzelfeld</translation>
    </message>
    <message>
        <source>slider</source>
        <translation>Schieberegler</translation>
    </message>
    <message>
        <source>spin box</source>
        <translation>Drehfeld</translation>
    </message>
    <message>
        <source>canvas</source>
        <translation>Zeichenfläche</translation>
    </message>
    <message>
        <source>animation</source>
        <translation>Animation</translation>
    </message>
    <message>
        <source>equation</source>
        <translation>Formel</translation>
    </message>
    <message>
        <source>drop down button</source>
        <translation>Dropdown-Schalter</translation>
    </message>
    <message>
        <source>menu button</source>
        <translation>Menüschalter</translation>
    </message>
    <message>
        <source>grid drop down button</source>
        <translation>Raster-Dropdown-Schalter</translation>
    </message>
    <message>
        <source>white space</source>
        <translation>Leerraum</translation>
    </message>
    <message>
        <source>page tab list</source>
        <translation>Registerkartenliste</translation>
    </message>
    <message>
        <source>clock</source>
        <translation>Uhr</translation>
    </message>
    <message>
        <source>split button</source>
        <translation>Teilungsschalter</translation>
    </message>
    <message>
        <source>layered pane</source>
        <translation>geschichteter Bereich</translation>
    </message>
    <message>
        <source>terminal</source>
        <translation>Terminal</translation>
    </message>
    <message>
        <source>desktop</source>
        <translation>Arbeitsfläche</translation>
    </message>
    <message>
        <source>paragraph</source>
        <translation>Absatz</translation>
    </message>
    <message>
        <source>section</source>
        <translation>Abschnitt</translation>
    </message>
    <message>
        <source>notification</source>
        <translation>Benachrichtigung</translation>
    </message>
    <message>
        <source>color chooser</source>
        <translation>Farbauswahl</translation>
    </message>
    <message>
        <source>footer</source>
        <translation>Fußzeile</translation>
    </message>
    <message>
        <source>form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>heading</source>
        <translation>Überschrift</translation>
    </message>
    <message>
        <source>note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>complementary content</source>
        <translation>ergänzender Inhalt</translation>
    </message>
    <message>
        <source>editable text</source>
        <translation>bearbeitbarer Text</translation>
    </message>
</context>
<context>
    <name>ArticleView</name>
    <message>
        <source>No article found on this page</source>
        <translation>Kein Artikel auf dieser Seite gefunden</translation>
    </message>
    <message>
        <source>Article, %1</source>
        <translation>Artikel, %1</translation>
    </message>
    <message>
        <source>Whole page, %1</source>
        <translation>Ganze Seite, %1</translation>
    </message>
</context>
<context>
    <name>BookmarksImport</name>
    <message>
        <source>No favorites were imported: the file could not be read, or the Favorites folder could not be written</source>
        <translation>Es wurden keine Favoriten importiert: Die Datei konnte nicht gelesen oder der Favoritenordner nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Imported %1 into %2</source>
        <translation>%1 in %2 importiert</translation>
    </message>
    <message>
        <source>favorite</source>
        <translation>Favorit</translation>
    </message>
    <message>
        <source>favorites</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>was there already</source>
        <translation>war schon vorhanden</translation>
    </message>
    <message>
        <source>were there already</source>
        <translation>waren schon vorhanden</translation>
    </message>
    <message>
        <source>%1 without an address</source>
        <translation>%1 ohne Adresse</translation>
    </message>
    <message>
        <source>%1 not a web address</source>
        <translation>%1 keine Webadresse</translation>
    </message>
    <message>
        <source>%1 that could not be written</source>
        <translation>%1, die nicht geschrieben werden konnten</translation>
    </message>
    <message>
        <source>%1 past the most one file may hold</source>
        <translation>%1 über der Höchstzahl einer Datei</translation>
    </message>
    <message>
        <source>skipped %1</source>
        <translation>übersprungen: %1</translation>
    </message>
    <message>
        <source>folder nested too deep was merged into its parent</source>
        <translation>zu tief verschachtelter Ordner wurde mit dem übergeordneten zusammengelegt</translation>
    </message>
    <message>
        <source>folders nested too deep were merged into their parents</source>
        <translation>zu tief verschachtelte Ordner wurden mit den übergeordneten zusammengelegt</translation>
    </message>
    <message>
        <source>the file was too large and only its beginning was read</source>
        <translation>die Datei war zu groß, nur ihr Anfang wurde gelesen</translation>
    </message>
    <message>
        <source>the import was stopped before the end of the file</source>
        <translation>der Import wurde vor dem Ende der Datei angehalten</translation>
    </message>
</context>
<context>
    <name>BookmarksImportRun</name>
    <message>
        <source>Importing favorites from %1</source>
        <translation>Favoriten werden aus %1 importiert</translation>
    </message>
    <message>
        <source>Importing favorites: %1 of %2</source>
        <translation>Favoriten werden importiert: %1 von %2</translation>
    </message>
</context>
<context>
    <name>BoxSpeaker</name>
    <message>
        <source>%1 button</source>
        <translation>%1 Schalter</translation>
    </message>
</context>
<context>
    <name>BrowseMode</name>
    <message>
        <source>browse mode</source>
        <translation>Lesemodus</translation>
    </message>
    <message>
        <source>focus mode</source>
        <translation>Fokusmodus</translation>
    </message>
</context>
<context>
    <name>BrowserControl</name>
    <message>
        <source>Opening page %1...</source>
        <translation>Seite %1 wird geöffnet...</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>Page not opened</source>
        <translation>Seite nicht geöffnet</translation>
    </message>
    <message>
        <source>Page stopped working</source>
        <translation>Die Seite arbeitet nicht mehr</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Web page, complete (*.html *.htm)</source>
        <translation>Webseite, vollständig (*.html *.htm)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>BrowserPane</name>
    <message>
        <source>Buttons</source>
        <translation>Schalter</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Browser</source>
        <translation>Browser</translation>
    </message>
    <message>
        <source>Links List</source>
        <translation>Linkliste</translation>
    </message>
    <message>
        <source>Side Bar</source>
        <translation>Seitenleiste</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>Page crashed</source>
        <translation>Die Seite ist abgestürzt</translation>
    </message>
    <message>
        <source>Page not answering</source>
        <translation>Die Seite antwortet nicht</translation>
    </message>
    <message>
        <source>Opening %1 with the desktop&apos;s program for it</source>
        <translation>%1 wird mit dem Programm des Desktops dafür geöffnet</translation>
    </message>
    <message>
        <source>Working...</source>
        <translation>Arbeite...</translation>
    </message>
    <message>
        <source>%1 Address Box</source>
        <translation>%1 Adressfeld</translation>
    </message>
    <message>
        <source>%1 Links List</source>
        <translation>%1 Linkliste</translation>
    </message>
    <message>
        <source>%1 Button</source>
        <translation>%1 Schalter</translation>
    </message>
    <message>
        <source>Link refused: a web page cannot open files on this computer</source>
        <translation>Link abgelehnt: Eine Webseite kann keine Dateien auf diesem Computer öffnen</translation>
    </message>
    <message>
        <source>This page cannot be added to Favorites</source>
        <translation>Diese Seite kann nicht zu den Favoriten hinzugefügt werden</translation>
    </message>
    <message>
        <source>Added to Favorites: %1</source>
        <translation>Zu den Favoriten hinzugefügt: %1</translation>
    </message>
    <message>
        <source>Favorites are being imported already; try again when that import ends</source>
        <translation>Es werden bereits Favoriten importiert; versuchen Sie es wieder, wenn dieser Import beendet ist</translation>
    </message>
    <message>
        <source>GoSearch Error: The search could not be sent</source>
        <translation>GoSearch-Fehler: Die Suche konnte nicht gesendet werden</translation>
    </message>
    <message>
        <source>Help is not available: the help file %1 is missing</source>
        <translation>Die Hilfe ist nicht verfügbar: Die Hilfedatei %1 fehlt</translation>
    </message>
    <message>
        <source>Help is not available: the help folder %1 is missing</source>
        <translation>Die Hilfe ist nicht verfügbar: Der Hilfeordner %1 fehlt</translation>
    </message>
    <message>
        <source>GetHelp Error: %1</source>
        <translation>GetHelp-Fehler: %1</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>For&amp;ward</source>
        <translation>&amp;Vorwärts</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>Anhal&amp;ten</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Neu laden</translation>
    </message>
    <message>
        <source>&amp;Home</source>
        <translation>&amp;Startseite</translation>
    </message>
    <message>
        <source>S&amp;earch</source>
        <translation>Su&amp;chen</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>Dr&amp;ucken</translation>
    </message>
    <message>
        <source>GoSearch Error: The search address &quot;%1&quot; is not a valid web address</source>
        <translation>GoSearch-Fehler: Die Suchadresse &quot;%1&quot; ist keine gültige Webadresse</translation>
    </message>
    <message>
        <source>%1 Page</source>
        <translation>%1 Seite</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
</context>
<context>
    <name>BrowserVersion</name>
    <message>
        <source>Internet Explorer 4.01 or greater was not found on this machine</source>
        <translation>Internet Explorer 4.01 oder neuer wurde auf diesem Rechner nicht gefunden</translation>
    </message>
</context>
<context>
    <name>ButtonSpeaker</name>
    <message>
        <source>pressed</source>
        <translation>gedrückt</translation>
    </message>
    <message>
        <source>not pressed</source>
        <translation>nicht gedrückt</translation>
    </message>
    <message>
        <source>half pressed</source>
        <translation>halb gedrückt</translation>
    </message>
    <message>
        <source>button</source>
        <translation>Schalter</translation>
    </message>
    <message>
        <source>toggle button</source>
        <translation>Umschalter</translation>
    </message>
</context>
<context>
    <name>CaretReader</name>
    <message>
        <source>blank</source>
        <translation>leer</translation>
    </message>
</context>
<context>
    <name>CharacterFile</name>
    <message>
        <source>The character file %1 was not found</source>
        <translation>Die Stimmdatei %1 wurde nicht gefunden</translation>
    </message>
    <message>
        <source>The character file %1 cannot be read</source>
        <translation>Die Stimmdatei %1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>The character file %1 is too large to be one</source>
        <translation>Die Stimmdatei %1 ist zu groß für eine Stimmdatei</translation>
    </message>
    <message>
        <source>The character file %1 has no &quot;Genie&quot; section</source>
        <translation>Die Stimmdatei %1 hat keinen Abschnitt &quot;Genie&quot;</translation>
    </message>
    <message>
        <source>The character file %1 has a %2 longer than %3 characters</source>
        <translation>Die Stimmdatei %1 hat einen Wert %2, der länger als %3 Zeichen ist</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Cannot open &quot;%1&quot;: %2.</source>
        <translation>„%1“ kann nicht geöffnet werden: %2.</translation>
    </message>
</context>
<context>
    <name>DocumentReading</name>
    <message>
        <source>Reading %1</source>
        <translation>%1 wird gelesen</translation>
    </message>
</context>
<context>
    <name>DownloadNotes</name>
    <message>
        <source>Downloading %1</source>
        <translation>%1 wird heruntergeladen</translation>
    </message>
    <message>
        <source>%1: %2 percent</source>
        <translation>%1: %2 Prozent</translation>
    </message>
    <message>
        <source>Download complete: %1</source>
        <translation>Download abgeschlossen: %1</translation>
    </message>
    <message>
        <source>Download complete: %1. Ctrl+Shift+O opens it</source>
        <translation>Download abgeschlossen: %1. Strg+Umschalt+O öffnet ihn</translation>
    </message>
    <message>
        <source>Download failed: %1: %2</source>
        <translation>Download fehlgeschlagen: %1: %2</translation>
    </message>
    <message>
        <source>Download cancelled: %1</source>
        <translation>Download abgebrochen: %1</translation>
    </message>
    <message>
        <source>Download refused: %1: it is a file on this computer</source>
        <translation>Download abgelehnt: %1: Die Datei liegt auf diesem Computer</translation>
    </message>
    <message>
        <source>Download refused: %1</source>
        <translation>Download abgelehnt: %1</translation>
    </message>
    <message>
        <source>Download refused: %1: %2</source>
        <translation>Download abgelehnt: %1: %2</translation>
    </message>
    <message>
        <source>Download progress on</source>
        <translation>Download-Fortschritt ein</translation>
    </message>
    <message>
        <source>Download progress off</source>
        <translation>Download-Fortschritt aus</translation>
    </message>
    <message>
        <source>Downloading %1, %2 percent</source>
        <translation>%1 wird heruntergeladen, %2 Prozent</translation>
    </message>
    <message>
        <source>No download to open</source>
        <translation>Kein Download zum Öffnen</translation>
    </message>
    <message>
        <source>Opening %1</source>
        <translation>%1 wird geöffnet</translation>
    </message>
</context>
<context>
    <name>EngineSettingsDialog</name>
    <message>
        <source>checked</source>
        <translation>aktiviert</translation>
    </message>
    <message>
        <source>not checked</source>
        <translation>nicht aktiviert</translation>
    </message>
    <message>
        <source>Browser Engine Settings</source>
        <translation>Einstellungen des Browsers</translation>
    </message>
    <message>
        <source>&amp;JavaScript</source>
        <translation>&amp;JavaScript</translation>
    </message>
    <message>
        <source>&amp;Images</source>
        <translation>&amp;Bilder</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Minimum font size</source>
        <translation>Kleinste Schriftgröße</translation>
    </message>
    <message>
        <source> percent</source>
        <translation> Prozent</translation>
    </message>
    <message>
        <source>Default zoom</source>
        <translation>Standardvergrößerung</translation>
    </message>
    <message>
        <source>Home page address</source>
        <translation>Adresse der Startseite</translation>
    </message>
    <message>
        <source>the start page</source>
        <translation>die Startseite</translation>
    </message>
    <message>
        <source>Clear C&amp;ookies</source>
        <translation>C&amp;ookies löschen</translation>
    </message>
    <message>
        <source>Clear C&amp;ache</source>
        <translation>Zwischenspei&amp;cher leeren</translation>
    </message>
    <message>
        <source>Clear Hi&amp;story</source>
        <translation>&amp;Verlauf löschen</translation>
    </message>
    <message>
        <source>Minimum &amp;font size:</source>
        <translation>Kleinste &amp;Schriftgröße:</translation>
    </message>
    <message>
        <source>Default &amp;zoom:</source>
        <translation>Standard&amp;vergrößerung:</translation>
    </message>
    <message>
        <source>&amp;Home page address:</source>
        <translation>&amp;Adresse der Startseite:</translation>
    </message>
    <message>
        <source>Buttons</source>
        <translation>Schalter</translation>
    </message>
    <message>
        <source>History cleared</source>
        <translation>Verlauf gelöscht</translation>
    </message>
    <message>
        <source>History could not be cleared</source>
        <translation>Der Verlauf konnte nicht gelöscht werden</translation>
    </message>
    <message>
        <source>%1 check box %2</source>
        <translation>%1 Kontrollkästchen %2</translation>
    </message>
    <message>
        <source>%1 spin box %2</source>
        <translation>%1 Drehfeld %2</translation>
    </message>
    <message>
        <source>%1 edit box %2</source>
        <translation>%1 Eingabefeld %2</translation>
    </message>
    <message>
        <source>%1 button</source>
        <translation>%1 Schalter</translation>
    </message>
    <message>
        <source>Cookies cleared</source>
        <translation>Cookies gelöscht</translation>
    </message>
    <message>
        <source>Cache cleared</source>
        <translation>Zwischenspeicher geleert</translation>
    </message>
    <message>
        <source>As&amp;k where to save each download</source>
        <translation>Bei jedem Download &amp;fragen, wo er gespeichert wird</translation>
    </message>
</context>
<context>
    <name>EspeakVoice</name>
    <message>
        <source>eSpeak NG could not start</source>
        <translation>eSpeak NG konnte nicht starten</translation>
    </message>
    <message>
        <source>eSpeak NG has no voice &quot;%1&quot;</source>
        <translation>eSpeak NG hat keine Stimme „%1“</translation>
    </message>
    <message>
        <source>No voice is loaded</source>
        <translation>Keine Stimme geladen</translation>
    </message>
    <message>
        <source>eSpeak NG could not speak</source>
        <translation>eSpeak NG konnte nicht sprechen</translation>
    </message>
</context>
<context>
    <name>Favorites</name>
    <message>
        <source>Orlavo 2000 Start Page</source>
        <translation>Orlavo 2000 Startseite</translation>
    </message>
</context>
<context>
    <name>Folders</name>
    <message>
        <source>Cannot open %1</source>
        <translation>%1 kann nicht geöffnet werden</translation>
    </message>
</context>
<context>
    <name>FormFields</name>
    <message>
        <source>ResetStructure Error: %1</source>
        <translation>ResetStructure-Fehler: %1</translation>
    </message>
    <message>
        <source>Form Say Error: %1</source>
        <translation>Form-Say-Fehler: %1</translation>
    </message>
    <message>
        <source>%1, button, text from image</source>
        <translation>%1, Schalter, Text aus Bild</translation>
    </message>
</context>
<context>
    <name>HelpOutline</name>
    <message>
        <source>The help file %1 is larger than %2 MB</source>
        <translation>Die Hilfedatei %1 ist größer als %2 MB</translation>
    </message>
</context>
<context>
    <name>HelpOutlineText</name>
    <message>
        <source>The help file has more than %1 topics</source>
        <translation>Die Hilfedatei hat mehr als %1 Themen</translation>
    </message>
    <message>
        <source>Line %1 is a topic of level %2, but no topic of that level comes before it</source>
        <translation>Zeile %1 ist ein Thema der Ebene %2, aber vor ihr steht kein Thema dieser Ebene</translation>
    </message>
</context>
<context>
    <name>HistoryFolders</name>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Local files</source>
        <translation>Lokale Dateien</translation>
    </message>
</context>
<context>
    <name>HistorySpans</name>
    <message>
        <source>en_GB</source>
        <comment>the locale of this translation&apos;s day and month names (de_DE)</comment>
        <translation>de_DE</translation>
    </message>
    <message>
        <source>Last Week</source>
        <translation>Letzte Woche</translation>
    </message>
    <message>
        <source>%1 Weeks Ago</source>
        <translation>Vor %1 Wochen</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Yesterday</source>
        <translation>Gestern</translation>
    </message>
</context>
<context>
    <name>HomePage</name>
    <message>
        <source>The start page %1 is missing</source>
        <translation>Die Startseite %1 fehlt</translation>
    </message>
    <message>
        <source>The start page %1 cannot be read</source>
        <translation>Die Startseite %1 kann nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>ImageNames</name>
    <message>
        <source>text from image: %1</source>
        <translation>Text aus Bild: %1</translation>
    </message>
    <message>
        <source>No text found in the picture</source>
        <translation>Kein Text im Bild gefunden</translation>
    </message>
    <message>
        <source>No picture at the caret</source>
        <translation>Kein Bild an der Einfügemarke</translation>
    </message>
</context>
<context>
    <name>InputSpeaker</name>
    <message>
        <source>selected</source>
        <translation>ausgewählt</translation>
    </message>
    <message>
        <source>unselected</source>
        <translation>nicht ausgewählt</translation>
    </message>
    <message>
        <source>checked</source>
        <translation>markiert</translation>
    </message>
    <message>
        <source>unchecked</source>
        <translation>nicht markiert</translation>
    </message>
</context>
<context>
    <name>KeyNames</name>
    <message>
        <source>Backspace</source>
        <translation>Rücktaste</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Umschalt</translation>
    </message>
    <message>
        <source>Control</source>
        <translation>Steuerung</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Caps Lock</source>
        <translation>Feststelltaste</translation>
    </message>
    <message>
        <source>Escape</source>
        <translation>Escape</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Leertaste</translation>
    </message>
    <message>
        <source>Page Up</source>
        <translation>Bild auf</translation>
    </message>
    <message>
        <source>Page Down</source>
        <translation>Bild ab</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Pos1</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Auf</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Ab</translation>
    </message>
    <message>
        <source>Print Screen</source>
        <translation>Druck</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Windows</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menü</translation>
    </message>
    <message>
        <source>Numpad Star</source>
        <translation>Ziffernblock Stern</translation>
    </message>
    <message>
        <source>Numpad Plus</source>
        <translation>Ziffernblock Plus</translation>
    </message>
    <message>
        <source>Numpad Minus</source>
        <translation>Ziffernblock Minus</translation>
    </message>
    <message>
        <source>Numpad Decimal</source>
        <translation>Ziffernblock Komma</translation>
    </message>
    <message>
        <source>Numpad Slash</source>
        <translation>Ziffernblock Schrägstrich</translation>
    </message>
    <message>
        <source>Num Lock</source>
        <translation>Num-Taste</translation>
    </message>
    <message>
        <source>Scroll Lock</source>
        <translation>Rollen</translation>
    </message>
    <message>
        <source>exclamation</source>
        <translation>Ausrufezeichen</translation>
    </message>
    <message>
        <source>quote</source>
        <translation>Anführungszeichen</translation>
    </message>
    <message>
        <source>number</source>
        <translation>Nummer</translation>
    </message>
    <message>
        <source>dollar</source>
        <translation>Dollar</translation>
    </message>
    <message>
        <source>percent</source>
        <translation>Prozent</translation>
    </message>
    <message>
        <source>and</source>
        <translation>und</translation>
    </message>
    <message>
        <source>apostrophe</source>
        <translation>Apostroph</translation>
    </message>
    <message>
        <source>left paren</source>
        <translation>Klammer auf</translation>
    </message>
    <message>
        <source>right paren</source>
        <translation>Klammer zu</translation>
    </message>
    <message>
        <source>star</source>
        <translation>Stern</translation>
    </message>
    <message>
        <source>plus</source>
        <translation>Plus</translation>
    </message>
    <message>
        <source>comma</source>
        <translation>Komma</translation>
    </message>
    <message>
        <source>dash</source>
        <translation>Strich</translation>
    </message>
    <message>
        <source>dot</source>
        <translation>Punkt</translation>
    </message>
    <message>
        <source>slash</source>
        <translation>Schrägstrich</translation>
    </message>
    <message>
        <source>colon</source>
        <translation>Doppelpunkt</translation>
    </message>
    <message>
        <source>semicolon</source>
        <translation>Semikolon</translation>
    </message>
    <message>
        <source>less than</source>
        <translation>kleiner als</translation>
    </message>
    <message>
        <source>equals</source>
        <translation>gleich</translation>
    </message>
    <message>
        <source>greater than</source>
        <translation>größer als</translation>
    </message>
    <message>
        <source>question mark</source>
        <translation>Fragezeichen</translation>
    </message>
    <message>
        <source>at</source>
        <translation>at</translation>
    </message>
    <message>
        <source>left bracket</source>
        <translation>eckige Klammer auf</translation>
    </message>
    <message>
        <source>backslash</source>
        <translation>Rückstrich</translation>
    </message>
    <message>
        <source>right bracket</source>
        <translation>eckige Klammer zu</translation>
    </message>
    <message>
        <source>caret</source>
        <translation>Zirkumflex</translation>
    </message>
    <message>
        <source>underscore</source>
        <translation>Unterstrich</translation>
    </message>
    <message>
        <source>grave</source>
        <translation>Gravis</translation>
    </message>
    <message>
        <source>left brace</source>
        <translation>geschweifte Klammer auf</translation>
    </message>
    <message>
        <source>bar</source>
        <translation>senkrechter Strich</translation>
    </message>
    <message>
        <source>right brace</source>
        <translation>geschweifte Klammer zu</translation>
    </message>
    <message>
        <source>tilde</source>
        <translation>Tilde</translation>
    </message>
    <message>
        <source>F%1</source>
        <translation>F%1</translation>
    </message>
    <message>
        <source>Numpad %1</source>
        <translation>Ziffernblock %1</translation>
    </message>
    <message>
        <source>capital %1</source>
        <translation>groß %1</translation>
    </message>
</context>
<context>
    <name>LineMeaning</name>
    <message>
        <source>out of list</source>
        <translation>Liste verlassen</translation>
    </message>
    <message>
        <source>out of table</source>
        <translation>Tabelle verlassen</translation>
    </message>
    <message>
        <source>blank</source>
        <translation>leer</translation>
    </message>
</context>
<context>
    <name>LinkSpeaker</name>
    <message>
        <source>link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>%1 link</source>
        <translation>%1 Link</translation>
    </message>
    <message>
        <source>%1, link, text from image</source>
        <translation>%1, Link, Text aus Bild</translation>
    </message>
</context>
<context>
    <name>LinksList</name>
    <message numerus="yes">
        <source>%n Links in %1</source>
        <translation>
            <numerusform>%n Link in %1</numerusform>
            <numerusform>%n Links in %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LoadFailure</name>
    <message>
        <source>file not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>the connection timed out</source>
        <translation>die Verbindung hat zu lange gedauert</translation>
    </message>
    <message>
        <source>access denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>the connection was closed</source>
        <translation>die Verbindung wurde geschlossen</translation>
    </message>
    <message>
        <source>connection refused</source>
        <translation>Verbindung abgelehnt</translation>
    </message>
    <message>
        <source>no such site</source>
        <translation>diese Website gibt es nicht</translation>
    </message>
    <message>
        <source>no network connection</source>
        <translation>keine Netzwerkverbindung</translation>
    </message>
    <message>
        <source>the address cannot be reached</source>
        <translation>die Adresse ist nicht erreichbar</translation>
    </message>
    <message>
        <source>the site&apos;s certificate is not valid</source>
        <translation>das Zertifikat der Website ist nicht gültig</translation>
    </message>
    <message>
        <source>the page could not be loaded</source>
        <translation>die Seite konnte nicht geladen werden</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
</context>
<context>
    <name>MainApp</name>
    <message>
        <source>The history file was damaged and a new history was started. The damaged file was kept as %1</source>
        <translation>Die Verlaufsdatei war beschädigt, und ein neuer Verlauf wurde begonnen. Die beschädigte Datei wurde als %1 aufbewahrt</translation>
    </message>
    <message>
        <source>The history file %1 could not be opened; pages read are not recorded</source>
        <translation>Die Verlaufsdatei %1 konnte nicht geöffnet werden; gelesene Seiten werden nicht aufgezeichnet</translation>
    </message>
    <message>
        <source>The history file %1 is held by another program; pages read are kept and recorded once it lets go</source>
        <translation>Die Verlaufsdatei %1 wird von einem anderen Programm gehalten; gelesene Seiten werden behalten und aufgezeichnet, sobald es sie freigibt</translation>
    </message>
    <message>
        <source>The history file %1 cannot be written: the disk is full or failing; pages read are kept and recorded once it can be</source>
        <translation>Die Verlaufsdatei %1 kann nicht geschrieben werden: Der Datenträger ist voll oder fehlerhaft; gelesene Seiten werden behalten und aufgezeichnet, sobald es geht</translation>
    </message>
    <message>
        <source>The history file %1 cannot be written; pages read are kept and recorded once it can be</source>
        <translation>Die Verlaufsdatei %1 kann nicht geschrieben werden; gelesene Seiten werden behalten und aufgezeichnet, sobald es geht</translation>
    </message>
    <message>
        <source>SpeechInit Error: Overflow</source>
        <translation>SpeechInit-Fehler: Überlauf</translation>
    </message>
    <message>
        <source>KeyBoardEcho Error: Object variable or With block variable not set</source>
        <translation>KeyBoardEcho-Fehler: Objektvariable oder With-Blockvariable nicht festgelegt</translation>
    </message>
</context>
<context>
    <name>MainMenu</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Go</source>
        <translation>&amp;Gehe zu</translation>
    </message>
    <message>
        <source>Settin&amp;gs</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Spee&amp;ch</source>
        <translation>&amp;Sprachausgabe</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>&amp;New Window</source>
        <translation>&amp;Neues Fenster</translation>
    </message>
    <message>
        <source>&amp;Open Web Site</source>
        <translation>&amp;Webseite öffnen</translation>
    </message>
    <message>
        <source>Open &amp;File</source>
        <translation>&amp;Datei öffnen</translation>
    </message>
    <message>
        <source>&amp;Save as</source>
        <translation>&amp;Speichern unter</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>Dr&amp;ucken</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Import Favorites...</source>
        <translation>&amp;Favoriten importieren...</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>E&amp;infügen</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Alles aus&amp;wählen</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Vorwärts</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>Anhal&amp;ten</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>&amp;Neu laden</translation>
    </message>
    <message>
        <source>&amp;Home</source>
        <translation>&amp;Startseite</translation>
    </message>
    <message>
        <source>S&amp;earch</source>
        <translation>Su&amp;chen</translation>
    </message>
    <message>
        <source>&amp;Add to Favorites</source>
        <translation>Zu &amp;Favoriten hinzufügen</translation>
    </message>
    <message>
        <source>&amp;IE Settings</source>
        <translation>&amp;IE-Einstellungen</translation>
    </message>
    <message>
        <source>Side&amp;Bar</source>
        <translation>Seiten&amp;leiste</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoriten</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Page Structure</source>
        <translation>Seitenstruktur</translation>
    </message>
    <message>
        <source>Accessibility Browser</source>
        <translation>Barrierefreiheitsbaum</translation>
    </message>
    <message>
        <source>Headings and Landmarks</source>
        <translation>Überschriften und Bereiche</translation>
    </message>
    <message>
        <source>&amp;Text History</source>
        <translation>&amp;Textverlauf</translation>
    </message>
    <message>
        <source>Clear with New Page</source>
        <translation>Bei neuer Seite leeren</translation>
    </message>
    <message>
        <source>Never Clear</source>
        <translation>Nie leeren</translation>
    </message>
    <message>
        <source>Use Explorer&apos;s</source>
        <translation>Die des Explorers</translation>
    </message>
    <message>
        <source>Use Orlavo&apos;s</source>
        <translation>Die von Orlavo</translation>
    </message>
    <message>
        <source>Last one Opened</source>
        <translation>Die zuletzt geöffnete</translation>
    </message>
    <message>
        <source>Auto&amp;Focus</source>
        <translation>Auto&amp;fokus</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>SideBar</source>
        <translation>Seitenleiste</translation>
    </message>
    <message>
        <source>WebBrowser</source>
        <translation>Webbrowser</translation>
    </message>
    <message>
        <source>Text Box</source>
        <translation>Textfeld</translation>
    </message>
    <message>
        <source>Enable &amp;Status Change Feedback</source>
        <translation>Status&amp;änderungen ansagen</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>&amp;Symbolleiste</translation>
    </message>
    <message>
        <source>&amp;Statusbar</source>
        <translation>Status&amp;leiste</translation>
    </message>
    <message>
        <source>Page S&amp;ummary on Arrival</source>
        <translation>&amp;Zusammenfassung beim Laden</translation>
    </message>
    <message>
        <source>Read Pages as &amp;Articles</source>
        <translation>Seiten als A&amp;rtikel lesen</translation>
    </message>
    <message>
        <source>Focus &amp;Mode on Tab</source>
        <translation>Fokus&amp;modus bei Tab</translation>
    </message>
    <message>
        <source>Read &amp;Article</source>
        <translation>&amp;Artikel lesen</translation>
    </message>
    <message>
        <source>Recognise &amp;Image</source>
        <translation>&amp;Bildtext erkennen</translation>
    </message>
    <message>
        <source>Enable Speech</source>
        <translation>Sprachausgabe einschalten</translation>
    </message>
    <message>
        <source>Enable Keyboard Echo</source>
        <translation>Tastaturecho einschalten</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>Very Slow</source>
        <translation>Sehr langsam</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation>Langsam</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Schnell</translation>
    </message>
    <message>
        <source>Very Fast</source>
        <translation>Sehr schnell</translation>
    </message>
    <message>
        <source>&amp;Pitch</source>
        <translation>&amp;Tonhöhe</translation>
    </message>
    <message>
        <source>Very Low</source>
        <translation>Sehr tief</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Tief</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Very High</source>
        <translation>Sehr hoch</translation>
    </message>
    <message>
        <source>Speech &amp;Settings...</source>
        <translation>Sprach&amp;einstellungen...</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Über</translation>
    </message>
    <message>
        <source>Speak &amp;Role Words</source>
        <translation>&amp;Rollenwörter sprechen</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>FormLoad Error: %1</source>
        <translation>FormLoad-Fehler: %1</translation>
    </message>
    <message>
        <source>HyperText Markup Language (*.htm,*.html) (*.htm*)</source>
        <translation>HyperText Markup Language (*.htm,*.html) (*.htm*)</translation>
    </message>
    <message>
        <source>Import Favorites</source>
        <translation>Favoriten importieren</translation>
    </message>
    <message>
        <source>Bookmarks file (*.html *.htm)</source>
        <translation>Lesezeichendatei (*.html *.htm)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>A screen reader is running, so Orlavo 2000&apos;s own speech is off. Turn it on under Speech, Enable Speech.</source>
        <translation>Ein Bildschirmleser läuft, daher ist die eigene Sprachausgabe von Orlavo 2000 aus. Schalten Sie sie unter Sprachausgabe, Sprachausgabe einschalten ein.</translation>
    </message>
    <message>
        <source>PDF document (*.pdf)</source>
        <translation>PDF-Dokument (*.pdf)</translation>
    </message>
</context>
<context>
    <name>MenuPhrase</name>
    <message>
        <source>%1 disabled</source>
        <translation>%1 nicht verfügbar</translation>
    </message>
    <message>
        <source>%1 popup</source>
        <translation>%1 Untermenü</translation>
    </message>
    <message>
        <source>%1 checked</source>
        <translation>%1 markiert</translation>
    </message>
    <message>
        <source>%1 unchecked</source>
        <translation>%1 nicht markiert</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>Message Box</source>
        <translation>Meldung</translation>
    </message>
    <message>
        <source>Save download as</source>
        <translation>Download speichern unter</translation>
    </message>
    <message>
        <source>Save download as: %1</source>
        <translation>Download speichern unter: %1</translation>
    </message>
</context>
<context>
    <name>OpenAddress</name>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>it is no longer there</source>
        <translation>es ist nicht mehr da</translation>
    </message>
    <message>
        <source>only web pages and shortcuts to them open from here</source>
        <translation>von hier öffnen sich nur Webseiten und Verknüpfungen zu ihnen</translation>
    </message>
    <message>
        <source>the file is too large to be a shortcut</source>
        <translation>die Datei ist zu groß für eine Verknüpfung</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>die Datei kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>it holds no web address</source>
        <translation>sie enthält keine Webadresse</translation>
    </message>
</context>
<context>
    <name>OpenablePage</name>
    <message>
        <source>only web addresses (http, https) and files can be opened</source>
        <translation>nur Webadressen (http, https) und Dateien können geöffnet werden</translation>
    </message>
</context>
<context>
    <name>PageDownloads</name>
    <message>
        <source>the disk is full</source>
        <translation>der Datenträger ist voll</translation>
    </message>
    <message>
        <source>the folder cannot be written to</source>
        <translation>in den Ordner kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the file could not be written</source>
        <translation>die Datei konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the connection failed</source>
        <translation>die Verbindung ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>it broke off before the end</source>
        <translation>er brach vor dem Ende ab</translation>
    </message>
    <message>
        <source>another download is being asked about</source>
        <translation>zu einem anderen Download wird gerade gefragt</translation>
    </message>
    <message>
        <source>%1 downloads are under way</source>
        <translation>%1 Downloads laufen bereits</translation>
    </message>
    <message>
        <source>no free file name in the download folder</source>
        <translation>kein freier Dateiname im Download-Ordner</translation>
    </message>
</context>
<context>
    <name>PageElementsItem</name>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Headings</source>
        <translation>Überschriften</translation>
    </message>
    <message>
        <source>Landmarks</source>
        <translation>Bereiche</translation>
    </message>
    <message>
        <source>heading level %1</source>
        <translation>Überschrift Ebene %1</translation>
    </message>
    <message>
        <source>Form Fields and Buttons</source>
        <translation>Formularfelder und Schalter</translation>
    </message>
    <message>
        <source>%1, %2, text from image</source>
        <translation>%1, %2, Text aus Bild</translation>
    </message>
</context>
<context>
    <name>PageReader</name>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
    <message>
        <source>Extracting Data ...</source>
        <translation>Daten werden gelesen ...</translation>
    </message>
    <message>
        <source>Extracting Forms ...</source>
        <translation>Formulare werden gelesen ...</translation>
    </message>
    <message>
        <source>Extracting Links ...</source>
        <translation>Links werden gelesen ...</translation>
    </message>
    <message>
        <source>Page too long: read in part</source>
        <translation>Seite zu lang: nur teilweise gelesen</translation>
    </message>
    <message>
        <source>Working...</source>
        <translation>Arbeite...</translation>
    </message>
</context>
<context>
    <name>PageStructureItem</name>
    <message>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>Links %1</source>
        <translation>Links %1</translation>
    </message>
    <message>
        <source>Frames %1</source>
        <translation>Rahmen %1</translation>
    </message>
    <message>
        <source>Anchors %1</source>
        <translation>Anker %1</translation>
    </message>
    <message>
        <source>Forms %1</source>
        <translation>Formulare %1</translation>
    </message>
</context>
<context>
    <name>PageSummary</name>
    <message>
        <source>%1 heading</source>
        <translation>%1 Überschrift</translation>
    </message>
    <message>
        <source>%1 headings</source>
        <translation>%1 Überschriften</translation>
    </message>
    <message>
        <source>%1 link</source>
        <translation>%1 Link</translation>
    </message>
    <message>
        <source>%1 links</source>
        <translation>%1 Links</translation>
    </message>
    <message>
        <source>%1 form</source>
        <translation>%1 Formular</translation>
    </message>
    <message>
        <source>%1 forms</source>
        <translation>%1 Formulare</translation>
    </message>
    <message>
        <source>%1 landmark</source>
        <translation>%1 Orientierungspunkt</translation>
    </message>
    <message>
        <source>%1 landmarks</source>
        <translation>%1 Orientierungspunkte</translation>
    </message>
</context>
<context>
    <name>PaneOptions</name>
    <message>
        <source>MenuToggleCheck Error: Subscript out of range</source>
        <translation>MenuToggleCheck-Fehler: Index außerhalb des gültigen Bereichs</translation>
    </message>
</context>
<context>
    <name>PcAudioSink</name>
    <message>
        <source>No audio output is available</source>
        <translation>Keine Audioausgabe verfügbar</translation>
    </message>
    <message>
        <source>No audio output is available: %1</source>
        <translation>Keine Audioausgabe verfügbar: %1</translation>
    </message>
</context>
<context>
    <name>PdfPage</name>
    <message>
        <source>This PDF has no text to read: its pages are pictures.</source>
        <translation>Dieses PDF hat keinen lesbaren Text: Seine Seiten sind Bilder.</translation>
    </message>
    <message>
        <source>This PDF is locked with a password and cannot be read.</source>
        <translation>Dieses PDF ist mit einem Kennwort gesperrt und kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>This file cannot be read as a PDF.</source>
        <translation>Diese Datei kann nicht als PDF gelesen werden.</translation>
    </message>
    <message>
        <source>The rest of this PDF is too long to read here.</source>
        <translation>Der Rest dieses PDFs ist zu lang, um ihn hier zu lesen.</translation>
    </message>
    <message>
        <source>Page %1</source>
        <translation>Seite %1</translation>
    </message>
</context>
<context>
    <name>QuickNavigator</name>
    <message>
        <source>heading</source>
        <translation>Überschrift</translation>
    </message>
    <message>
        <source>landmark</source>
        <translation>Bereich</translation>
    </message>
    <message>
        <source>link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>form field</source>
        <translation>Formularfeld</translation>
    </message>
    <message>
        <source>list</source>
        <translation>Liste</translation>
    </message>
    <message>
        <source>table</source>
        <translation>Tabelle</translation>
    </message>
    <message>
        <source>button</source>
        <translation>Schalter</translation>
    </message>
    <message>
        <source>edit field</source>
        <translation>Eingabefeld</translation>
    </message>
    <message>
        <source>check box</source>
        <translation>Kontrollkästchen</translation>
    </message>
    <message>
        <source>radio button</source>
        <translation>Optionsfeld</translation>
    </message>
    <message>
        <source>combo box</source>
        <translation>Kombinationsfeld</translation>
    </message>
    <message>
        <source>graphic</source>
        <translation>Grafik</translation>
    </message>
    <message>
        <source>list item</source>
        <translation>Listeneintrag</translation>
    </message>
    <message>
        <source>frame</source>
        <translation>Rahmen</translation>
    </message>
    <message>
        <source>visited link</source>
        <translation>besuchter Link</translation>
    </message>
    <message>
        <source>unvisited link</source>
        <translation>nicht besuchter Link</translation>
    </message>
    <message>
        <source>block quote</source>
        <translation>Zitat</translation>
    </message>
    <message>
        <source>embedded object</source>
        <translation>eingebettetes Objekt</translation>
    </message>
    <message>
        <source>quick navigation on</source>
        <translation>Schnellnavigation ein</translation>
    </message>
    <message>
        <source>quick navigation off</source>
        <translation>Schnellnavigation aus</translation>
    </message>
    <message>
        <source>%1, checked</source>
        <translation>%1, aktiviert</translation>
    </message>
    <message>
        <source>%1, not checked</source>
        <translation>%1, nicht aktiviert</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>heading level %1</source>
        <translation>Überschrift Ebene %1</translation>
    </message>
    <message>
        <source>no next text past links</source>
        <translation>kein weiterer Text nach Links</translation>
    </message>
    <message>
        <source>no previous text past links</source>
        <translation>kein vorheriger Text vor Links</translation>
    </message>
    <message>
        <source>%1 level %2</source>
        <translation>%1 Ebene %2</translation>
    </message>
    <message>
        <source>no next %1</source>
        <translation>keine weitere Fundstelle: %1</translation>
    </message>
    <message>
        <source>no previous %1</source>
        <translation>keine vorherige Fundstelle: %1</translation>
    </message>
    <message>
        <source>%1, %2, text from image</source>
        <translation>%1, %2, Text aus Bild</translation>
    </message>
    <message>
        <source>%1, on</source>
        <translation>%1, ein</translation>
    </message>
    <message>
        <source>%1, off</source>
        <translation>%1, aus</translation>
    </message>
</context>
<context>
    <name>RoleStateSpeaker</name>
    <message>
        <source>check box</source>
        <translation>Kontrollkästchen</translation>
    </message>
    <message>
        <source>checked</source>
        <translation>markiert</translation>
    </message>
    <message>
        <source>not checked</source>
        <translation>nicht markiert</translation>
    </message>
    <message>
        <source>half checked</source>
        <translation>teilweise markiert</translation>
    </message>
    <message>
        <source>radio button</source>
        <translation>Optionsfeld</translation>
    </message>
    <message>
        <source>selected</source>
        <translation>ausgewählt</translation>
    </message>
    <message>
        <source>not selected</source>
        <translation>nicht ausgewählt</translation>
    </message>
    <message>
        <source>switch</source>
        <translation>Ein-/Aus-Schalter</translation>
    </message>
    <message>
        <source>on</source>
        <translation>ein</translation>
    </message>
    <message>
        <source>off</source>
        <translation>aus</translation>
    </message>
    <message>
        <source>link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>tab</source>
        <translation>Registerkarte</translation>
    </message>
    <message>
        <source>menu item</source>
        <translation>Menüeintrag</translation>
    </message>
    <message>
        <source>check menu item</source>
        <translation>Menüeintrag mit Häkchen</translation>
    </message>
    <message>
        <source>radio menu item</source>
        <translation>Menüeintrag mit Option</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
</context>
<context>
    <name>RoleWords</name>
    <message>
        <source>check box</source>
        <translation>Kontrollkästchen</translation>
    </message>
    <message>
        <source>radio button</source>
        <translation>Optionsfeld</translation>
    </message>
    <message>
        <source>combo box</source>
        <translation>Kombinationsfeld</translation>
    </message>
    <message>
        <source>list box</source>
        <translation>Listenfeld</translation>
    </message>
    <message>
        <source>edit multi line</source>
        <translation>mehrzeiliges Eingabefeld</translation>
    </message>
    <message>
        <source>button</source>
        <translation>Schalter</translation>
    </message>
    <message>
        <source>password edit</source>
        <translation>Kennwortfeld</translation>
    </message>
    <message>
        <source>file upload button</source>
        <translation>Datei-Hochladen-Schalter</translation>
    </message>
    <message>
        <source>edit</source>
        <translation>Eingabefeld</translation>
    </message>
    <message>
        <source>%1, checked</source>
        <translation>%1, aktiviert</translation>
    </message>
    <message>
        <source>%1, not checked</source>
        <translation>%1, nicht aktiviert</translation>
    </message>
    <message>
        <source>list of %1 item</source>
        <translation>Liste mit %1 Eintrag</translation>
    </message>
    <message>
        <source>list of %1 items</source>
        <translation>Liste mit %1 Einträgen</translation>
    </message>
    <message>
        <source>table with %1 row</source>
        <translation>Tabelle mit %1 Zeile</translation>
    </message>
    <message>
        <source>table with %1 rows</source>
        <translation>Tabelle mit %1 Zeilen</translation>
    </message>
    <message>
        <source>table with %1 row and %2 column</source>
        <translation>Tabelle mit %1 Zeile und %2 Spalte</translation>
    </message>
    <message>
        <source>table with %1 row and %2 columns</source>
        <translation>Tabelle mit %1 Zeile und %2 Spalten</translation>
    </message>
    <message>
        <source>table with %1 rows and %2 column</source>
        <translation>Tabelle mit %1 Zeilen und %2 Spalte</translation>
    </message>
    <message>
        <source>table with %1 rows and %2 columns</source>
        <translation>Tabelle mit %1 Zeilen und %2 Spalten</translation>
    </message>
    <message>
        <source>%1, text from image</source>
        <translation>%1, Text aus Bild</translation>
    </message>
    <message>
        <source>heading level %1</source>
        <translation>Überschrift Ebene %1</translation>
    </message>
    <message>
        <source>%1 landmark</source>
        <translation>Bereich %1</translation>
    </message>
    <message>
        <source>visited link</source>
        <translation>besuchter Link</translation>
    </message>
    <message>
        <source>link</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>graphic</source>
        <translation>Grafik</translation>
    </message>
    <message>
        <source>list item</source>
        <translation>Listeneintrag</translation>
    </message>
    <message>
        <source>frame</source>
        <translation>Rahmen</translation>
    </message>
    <message>
        <source>block quote</source>
        <translation>Zitat</translation>
    </message>
    <message>
        <source>embedded object</source>
        <translation>eingebettetes Objekt</translation>
    </message>
    <message>
        <source>main</source>
        <translation>Hauptinhalt</translation>
    </message>
    <message>
        <source>navigation</source>
        <translation>Navigation</translation>
    </message>
    <message>
        <source>banner</source>
        <translation>Kopfbereich</translation>
    </message>
    <message>
        <source>contentinfo</source>
        <translation>Seiteninformation</translation>
    </message>
    <message>
        <source>complementary</source>
        <translation>ergänzender Inhalt</translation>
    </message>
    <message>
        <source>search</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>form</source>
        <translation>Formular</translation>
    </message>
    <message>
        <source>region</source>
        <translation>Region</translation>
    </message>
    <message>
        <source>switch</source>
        <translation>Ein-/Aus-Schalter</translation>
    </message>
    <message>
        <source>%1, on</source>
        <translation>%1, ein</translation>
    </message>
    <message>
        <source>%1, off</source>
        <translation>%1, aus</translation>
    </message>
</context>
<context>
    <name>SettingsStore</name>
    <message>
        <source>The settings file %1 was too large and was set aside as %2; the defaults are used</source>
        <translation>Die Einstellungsdatei %1 war zu groß und wurde als %2 beiseitegelegt; es gelten die Standardwerte</translation>
    </message>
    <message>
        <source>The settings file %1 is too large; the defaults are used</source>
        <translation>Die Einstellungsdatei %1 ist zu groß; es gelten die Standardwerte</translation>
    </message>
    <message>
        <source>Settings cannot be saved in %1</source>
        <translation>Einstellungen können nicht in %1 gespeichert werden</translation>
    </message>
</context>
<context>
    <name>SettingsValues</name>
    <message>
        <source>Type mismatch</source>
        <translation>Typen unverträglich</translation>
    </message>
    <message>
        <source>Overflow</source>
        <translation>Überlauf</translation>
    </message>
</context>
<context>
    <name>SideBar</name>
    <message>
        <source>%1 Sidebar Item</source>
        <translation>%1 Seitenleisteneintrag</translation>
    </message>
    <message>
        <source>Opened</source>
        <translation>geöffnet</translation>
    </message>
    <message>
        <source>Closed</source>
        <translation>geschlossen</translation>
    </message>
    <message>
        <source>Sidebar, empty</source>
        <translation>Seitenleiste, leer</translation>
    </message>
    <message>
        <source>%1 Sidebar, empty</source>
        <translation>%1 Seitenleiste, leer</translation>
    </message>
</context>
<context>
    <name>SpeechDispatcherVoice</name>
    <message>
        <source>Speech Dispatcher takes the text but does not speak</source>
        <translation>Speech Dispatcher nimmt den Text an, spricht aber nicht</translation>
    </message>
    <message>
        <source>Speech Dispatcher is still being reached</source>
        <translation>Speech Dispatcher wird noch erreicht</translation>
    </message>
    <message>
        <source>Speech Dispatcher address not understood: %1</source>
        <translation>Speech-Dispatcher-Adresse nicht verstanden: %1</translation>
    </message>
    <message>
        <source>Speech Dispatcher did not take the text (%1)</source>
        <translation>Speech Dispatcher hat den Text nicht angenommen (%1)</translation>
    </message>
    <message>
        <source>Speech Dispatcher refused a setting (%1 %2)</source>
        <translation>Speech Dispatcher hat eine Einstellung abgelehnt (%1 %2)</translation>
    </message>
    <message>
        <source>Speech Dispatcher refused the language (%1)</source>
        <translation>Speech Dispatcher hat die Sprache abgelehnt (%1)</translation>
    </message>
    <message>
        <source>Speech Dispatcher refused the punctuation level (%1)</source>
        <translation>Speech Dispatcher hat die Satzzeichenstufe abgelehnt (%1)</translation>
    </message>
    <message>
        <source>Speech Dispatcher did not answer</source>
        <translation>Speech Dispatcher hat nicht geantwortet</translation>
    </message>
    <message>
        <source>Speech Dispatcher did not answer (%1)</source>
        <translation>Speech Dispatcher hat nicht geantwortet (%1)</translation>
    </message>
    <message>
        <source>Speech Dispatcher stopped answering (%1)</source>
        <translation>Speech Dispatcher antwortet nicht mehr (%1)</translation>
    </message>
</context>
<context>
    <name>SpeechEngine</name>
    <message>
        <source>Hello, welcome to Orlavo 2000</source>
        <translation>Hallo, willkommen bei Orlavo 2000</translation>
    </message>
</context>
<context>
    <name>SpeechHistoryBox</name>
    <message>
        <source>Speech History</source>
        <translation>Sprachverlauf</translation>
    </message>
    <message>
        <source>Speech History, %1 item</source>
        <translation>Sprachverlauf, %1 Eintrag</translation>
    </message>
    <message>
        <source>Speech History, %1 items</source>
        <translation>Sprachverlauf, %1 Einträge</translation>
    </message>
    <message>
        <source>copied</source>
        <translation>kopiert</translation>
    </message>
</context>
<context>
    <name>SpeechRecall</name>
    <message>
        <source>line %1 of %2</source>
        <translation>Zeile %1 von %2</translation>
    </message>
</context>
<context>
    <name>SpeechSettingsDialog</name>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Some</source>
        <translation>Einige</translation>
    </message>
    <message>
        <source>Most</source>
        <translation>Die meisten</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Speech Settings</source>
        <translation>Spracheinstellungen</translation>
    </message>
    <message>
        <source>Backend</source>
        <translation>Sprachausgabe</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>Stimme</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Geschwindigkeit</translation>
    </message>
    <message>
        <source>Pitch</source>
        <translation>Tonhöhe</translation>
    </message>
    <message>
        <source> percent</source>
        <translation> Prozent</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Lautstärke</translation>
    </message>
    <message>
        <source>Punctuation</source>
        <translation>Satzzeichen</translation>
    </message>
    <message>
        <source>Key echo says</source>
        <translation>Tastaturecho sagt</translation>
    </message>
    <message>
        <source>Characters</source>
        <translation>Zeichen</translation>
    </message>
    <message>
        <source>Key names</source>
        <translation>Tastennamen</translation>
    </message>
    <message>
        <source>&amp;Backend:</source>
        <translation>&amp;Sprachausgabe:</translation>
    </message>
    <message>
        <source>&amp;Voice:</source>
        <translation>S&amp;timme:</translation>
    </message>
    <message>
        <source>&amp;Rate:</source>
        <translation>&amp;Geschwindigkeit:</translation>
    </message>
    <message>
        <source>&amp;Pitch:</source>
        <translation>&amp;Tonhöhe:</translation>
    </message>
    <message>
        <source>V&amp;olume:</source>
        <translation>&amp;Lautstärke:</translation>
    </message>
    <message>
        <source>P&amp;unctuation:</source>
        <translation>Satz&amp;zeichen:</translation>
    </message>
    <message>
        <source>&amp;Key echo says:</source>
        <translation>Tastatur&amp;echo sagt:</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>%1 combo box %2</source>
        <translation>%1 Kombinationsfeld %2</translation>
    </message>
    <message>
        <source>%1 spin box %2</source>
        <translation>%1 Drehfeld %2</translation>
    </message>
    <message>
        <source>%1 button</source>
        <translation>%1 Schalter</translation>
    </message>
</context>
<context>
    <name>TableNavigator</name>
    <message>
        <source>not in a table</source>
        <translation>nicht in einer Tabelle</translation>
    </message>
    <message>
        <source>edge of table</source>
        <translation>Tabellenrand</translation>
    </message>
    <message>
        <source>blank</source>
        <translation>leer</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>TextFinder</name>
    <message>
        <source>Find what?</source>
        <translation>Was suchen?</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>wrapped to top</source>
        <translation>am Anfang fortgesetzt</translation>
    </message>
    <message>
        <source>wrapped to bottom</source>
        <translation>am Ende fortgesetzt</translation>
    </message>
    <message>
        <source>not found</source>
        <translation>nicht gefunden</translation>
    </message>
</context>
<context>
    <name>TextPane</name>
    <message>
        <source>Text Pane</source>
        <translation>Textbereich</translation>
    </message>
</context>
<context>
    <name>ToolbarHost</name>
    <message>
        <source>Toolbar</source>
        <translation>Symbolleiste</translation>
    </message>
</context>
<context>
    <name>TreeItem</name>
    <message>
        <source>Unable to delete this object</source>
        <translation>Dieses Objekt kann nicht gelöscht werden</translation>
    </message>
</context>
<context>
    <name>UserInputUrl</name>
    <message>
        <source>a site&apos;s name cannot hold spaces</source>
        <translation>der Name einer Website kann keine Leerzeichen enthalten</translation>
    </message>
    <message>
        <source>it is not an address</source>
        <translation>es ist keine Adresse</translation>
    </message>
    <message>
        <source>there is nothing to open</source>
        <translation>es gibt nichts zu öffnen</translation>
    </message>
    <message>
        <source>it names no site</source>
        <translation>es nennt keine Website</translation>
    </message>
</context>
<context>
    <name>Voice</name>
    <message>
        <source>en</source>
        <comment>the language of this translation, as an eSpeak NG voice name (de, pt-br)</comment>
        <translation>de</translation>
    </message>
    <message>
        <source>Speech Dispatcher stopped answering; speaking with eSpeak NG</source>
        <translation>Speech Dispatcher antwortet nicht mehr; es spricht eSpeak NG</translation>
    </message>
    <message>
        <source>Speech Dispatcher takes the text but does not speak; speaking with eSpeak NG</source>
        <translation>Speech Dispatcher nimmt den Text an, spricht aber nicht; es spricht eSpeak NG</translation>
    </message>
    <message>
        <source>The character file %1 names an unknown speech backend &quot;%2&quot;</source>
        <translation>Die Stimmdatei %1 nennt eine unbekannte Sprachausgabe &quot;%2&quot;</translation>
    </message>
</context>
<context>
    <name>WebPage</name>
    <message>
        <source>Page stopped: it kept opening windows</source>
        <translation>Seite angehalten: Sie öffnete immer wieder Fenster</translation>
    </message>
    <message>
        <source>Page stopped: it kept reloading</source>
        <translation>Seite angehalten: Sie lud sich immer wieder neu</translation>
    </message>
    <message>
        <source>Page stopped: it kept showing message boxes</source>
        <translation>Seite angehalten: Sie zeigte immer wieder Meldungen</translation>
    </message>
</context>
</TS>
