<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AboutBox</name>
    <message>
        <source>About</source>
        <comment>AboutBox.Caption</comment>
        <translation>Über Quorvel</translation>
    </message>
    <message>
        <source>The Quorvel icon</source>
        <comment>ProgramIcon.Hint</comment>
        <translation>Das Quorvel-Symbol</translation>
    </message>
    <message>
        <source>Quorvel</source>
        <comment>ProductName.Caption</comment>
        <translation>Quorvel</translation>
    </message>
    <message>
        <source>Version 1.0</source>
        <comment>Version.Caption</comment>
        <translation>Version 1.0</translation>
    </message>
    <message>
        <source>Copyright (c) 2026 Brannix</source>
        <comment>Copyright.Caption</comment>
        <translation>Copyright (c) 2026 Brannix</translation>
    </message>
    <message>
        <source>www.brannix.example/quorvel</source>
        <comment>Questions.Caption</comment>
        <translation>www.brannix.example/quorvel</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <comment>cmdOK.Caption</comment>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>%1 received: saving the place in the word list and ending.</source>
        <translation>%1 empfangen: Die Position in der Wortliste wird gespeichert, Quorvel wird beendet.</translation>
    </message>
    <message>
        <source>The display went away: saving the place in the word list and ending.</source>
        <translation>Die Verbindung zur Anzeige ist abgebrochen: Die Position in der Wortliste wird gespeichert, Quorvel wird beendet.</translation>
    </message>
    <message>
        <source>The desktop session is ending: saving the place in the word list and ending.</source>
        <translation>Die Sitzung wird beendet: Die Position in der Wortliste wird gespeichert, Quorvel wird beendet.</translation>
    </message>
</context>
<context>
    <name>Button</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation>&amp;Ignorieren</translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation>A&amp;lle</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Quorvel, a word-guessing game: guess the hidden word one letter at a time
before the gallows picture is complete. See quorvel(6) for the keys and files.</source>
        <translation>Quorvel, ein Wortratespiel: Erraten Sie das verborgene Wort Buchstabe für
Buchstabe, bevor das Galgenbild fertig ist. Tasten und Dateien: siehe quorvel(6).</translation>
    </message>
    <message>
        <source>Widget style, for example Fusion.</source>
        <translation>Widget-Stil, zum Beispiel Fusion.</translation>
    </message>
    <message>
        <source>style</source>
        <translation>stil</translation>
    </message>
    <message>
        <source>Style sheet file for every window.</source>
        <translation>Stylesheet-Datei für alle Fenster.</translation>
    </message>
    <message>
        <source>file</source>
        <translation>datei</translation>
    </message>
    <message>
        <source>X11 display to connect to, for example :0.</source>
        <translation>Zu verwendendes X11-Display, zum Beispiel :0.</translation>
    </message>
    <message>
        <source>display</source>
        <translation>display</translation>
    </message>
</context>
<context>
    <name>File</name>
    <message>
        <source>File not open</source>
        <translation>Datei nicht geöffnet</translation>
    </message>
    <message>
        <source>Cannot read file</source>
        <translation>Fehler beim Lesen der Datei</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; was removed while it was open</source>
        <translation>Die Datei „%1“ wurde gelöscht, während sie geöffnet war</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; was replaced by another file while it was open</source>
        <translation>Die Datei „%1“ wurde durch eine andere Datei ersetzt, während sie geöffnet war</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; is in use by another program, so nothing was written; try again when it has finished</source>
        <translation>Die Datei „%1“ wird von einem anderen Programm verwendet, daher wurde nichts geschrieben; versuchen Sie es erneut, wenn es fertig ist</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; is in use by another program; try again when it has finished</source>
        <translation>Die Datei „%1“ wird von einem anderen Programm verwendet; versuchen Sie es erneut, wenn es fertig ist</translation>
    </message>
    <message>
        <source>Cannot lock file</source>
        <translation>Fehler beim Sperren der Datei</translation>
    </message>
    <message>
        <source>Cannot open file</source>
        <translation>Fehler beim Öffnen der Datei</translation>
    </message>
    <message>
        <source>File has no record size assigned</source>
        <translation>Der Datei ist keine Datensatzgröße zugewiesen</translation>
    </message>
    <message>
        <source>Cannot create file</source>
        <translation>Fehler beim Anlegen der Datei</translation>
    </message>
    <message>
        <source>Seek to negative record </source>
        <translation>Positionierung auf negativen Datensatz </translation>
    </message>
    <message>
        <source>Read beyond end of file</source>
        <translation>Lesen über das Dateiende hinaus</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; was shortened by another program: record %2 now lies past its end, so nothing was written</source>
        <translation>Die Datei „%1“ wurde von einem anderen Programm gekürzt: Datensatz %2 liegt jetzt hinter ihrem Ende, daher wurde nichts geschrieben</translation>
    </message>
    <message>
        <source>Cannot write file</source>
        <translation>Fehler beim Schreiben der Datei</translation>
    </message>
    <message>
        <source>Cannot close file</source>
        <translation>Fehler beim Schließen der Datei</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Are you sure you want to exit?</source>
        <translation>Möchten Sie Quorvel wirklich beenden?</translation>
    </message>
    <message>
        <source>Quorvel</source>
        <comment>Form1.Caption</comment>
        <translation>Quorvel</translation>
    </message>
    <message>
        <source>The gallows</source>
        <comment>Image1.Hint</comment>
        <translation>Der Galgen</translation>
    </message>
    <message>
        <source>Guesses</source>
        <comment>Label1.Caption</comment>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Guesses you&apos;ve made</source>
        <comment>lstboxLetters.Hint</comment>
        <translation>Ihre Fehlversuche</translation>
    </message>
    <message>
        <source>Enter you guess here</source>
        <comment>edtChar.Hint</comment>
        <translation>Geben Sie hier Ihren Buchstaben ein</translation>
    </message>
    <message>
        <source>Click here after making your guess</source>
        <comment>bitGuess.Hint</comment>
        <translation>Klicken Sie hier, nachdem Sie einen Buchstaben eingegeben haben</translation>
    </message>
    <message>
        <source>&amp;Guess</source>
        <comment>bitGuess.Caption</comment>
        <translation>&amp;Raten</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <comment>File1.Caption</comment>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>New Game</source>
        <comment>NewGame1.Caption</comment>
        <translation>Neues Spiel</translation>
    </message>
    <message>
        <source>Start a new game</source>
        <comment>NewGame1.Hint</comment>
        <translation>Neues Spiel starten</translation>
    </message>
    <message>
        <source>&amp;Word List Editor</source>
        <comment>AddWordstoList1.Caption</comment>
        <translation>&amp;Wortliste bearbeiten</translation>
    </message>
    <message>
        <source>Open the word editor</source>
        <comment>AddWordstoList1.Hint</comment>
        <translation>Editor für die Wortliste öffnen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <comment>Exit1.Caption</comment>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Exit the game</source>
        <comment>Exit1.Hint</comment>
        <translation>Quorvel beenden</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <comment>Options1.Caption</comment>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>S&amp;kill Level</source>
        <comment>SkillLevel1.Caption</comment>
        <translation>Schwierigkeits&amp;grad</translation>
    </message>
    <message>
        <source>Choose a skill level</source>
        <comment>SkillLevel1.Hint</comment>
        <translation>Schwierigkeitsgrad wählen</translation>
    </message>
    <message>
        <source>&amp;10 Guesses</source>
        <comment>N10Guesses1.Caption</comment>
        <translation>&amp;10 Versuche</translation>
    </message>
    <message>
        <source>You have 10 guesses to save your life!</source>
        <comment>N10Guesses1.Hint</comment>
        <translation>Sie haben 10 Versuche, um Ihr Leben zu retten!</translation>
    </message>
    <message>
        <source>&amp;8 Guesses</source>
        <comment>N8Guesses1.Caption</comment>
        <translation>&amp;8 Versuche</translation>
    </message>
    <message>
        <source>You have 8 guesses to save your life!</source>
        <comment>N8Guesses1.Hint</comment>
        <translation>Sie haben 8 Versuche, um Ihr Leben zu retten!</translation>
    </message>
    <message>
        <source>&amp;6 Guesses</source>
        <comment>N6Guesses1.Caption</comment>
        <translation>&amp;6 Versuche</translation>
    </message>
    <message>
        <source>You have 6 guesses to save your life!</source>
        <comment>N6Guesses1.Hint</comment>
        <translation>Sie haben 6 Versuche, um Ihr Leben zu retten!</translation>
    </message>
    <message>
        <source>&amp;4 Guesses</source>
        <comment>N4Guesses1.Caption</comment>
        <translation>&amp;4 Versuche</translation>
    </message>
    <message>
        <source>You have 4 guesses to save your life!</source>
        <comment>N4Guesses1.Hint</comment>
        <translation>Sie haben 4 Versuche, um Ihr Leben zu retten!</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <comment>StatusBar2.Caption</comment>
        <translation>&amp;Statusleiste</translation>
    </message>
    <message>
        <source>View or hide the status bar</source>
        <comment>StatusBar2.Hint</comment>
        <translation>Statusleiste ein- oder ausblenden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <comment>About1.Caption</comment>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <comment>Contents1.Caption</comment>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>Help file contents</source>
        <comment>Contents1.Hint</comment>
        <translation>Inhaltsverzeichnis der Hilfe</translation>
    </message>
    <message>
        <source>&amp;Search for Help On...</source>
        <comment>Index1.Caption</comment>
        <translation>&amp;Suchen…</translation>
    </message>
    <message>
        <source>&amp;How to Use Help</source>
        <comment>HowtoUseHelp1.Caption</comment>
        <translation>&amp;Hilfe benutzen</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <comment>About2.Caption</comment>
        <translation>Ü&amp;ber Quorvel</translation>
    </message>
    <message>
        <source>About this program</source>
        <comment>About2.Hint</comment>
        <translation>Informationen über dieses Programm</translation>
    </message>
    <message>
        <source>&amp;New Game</source>
        <comment>NewGame2.Caption</comment>
        <translation>&amp;Neues Spiel</translation>
    </message>
    <message>
        <source>Start a new game</source>
        <comment>NewGame2.Hint</comment>
        <translation>Neues Spiel starten</translation>
    </message>
    <message>
        <source>&amp;Skill Level</source>
        <comment>SkillLevel2.Caption</comment>
        <translation>Schwierigkeits&amp;grad</translation>
    </message>
    <message>
        <source>Choose a skill level</source>
        <comment>SkillLevel2.Hint</comment>
        <translation>Schwierigkeitsgrad wählen</translation>
    </message>
    <message>
        <source>&amp;10 Guesses</source>
        <comment>N10Guesses2.Caption</comment>
        <translation>&amp;10 Versuche</translation>
    </message>
    <message>
        <source>You have 10 guesses to save your life!</source>
        <comment>N10Guesses2.Hint</comment>
        <translation>Sie haben 10 Versuche, um Ihr Leben zu retten!</translation>
    </message>
    <message>
        <source>&amp;8 Guesses</source>
        <comment>N8Guesses2.Caption</comment>
        <translation>&amp;8 Versuche</translation>
    </message>
    <message>
        <source>You have 8 guesses to save your life!</source>
        <comment>N8Guesses2.Hint</comment>
        <translation>Sie haben 8 Versuche, um Ihr Leben zu retten!</translation>
    </message>
    <message>
        <source>&amp;6 Guesses</source>
        <comment>N6Guesses2.Caption</comment>
        <translation>&amp;6 Versuche</translation>
    </message>
    <message>
        <source>You have 6 guesses to save your life!</source>
        <comment>N6Guesses2.Hint</comment>
        <translation>Sie haben 6 Versuche, um Ihr Leben zu retten!</translation>
    </message>
    <message>
        <source>&amp;4 Guesses</source>
        <comment>N4Guesses2.Caption</comment>
        <translation>&amp;4 Versuche</translation>
    </message>
    <message>
        <source>You have 4 guesses to save your life!</source>
        <comment>N4Guesses2.Hint</comment>
        <translation>Sie haben 4 Versuche, um Ihr Leben zu retten!</translation>
    </message>
    <message>
        <source>&amp;Ignore Accents</source>
        <comment>IgnoreAccents1.Caption</comment>
        <translation>Akzente &amp;ignorieren</translation>
    </message>
    <message>
        <source>Let a plain letter find its accented forms</source>
        <comment>IgnoreAccents1.Hint</comment>
        <translation>Ein Buchstabe ohne Akzent findet auch seine Formen mit Akzent</translation>
    </message>
</context>
<context>
    <name>Game</name>
    <message>
        <source>Hey you just lost</source>
        <translation>Oje, Sie haben verloren!</translation>
    </message>
    <message>
        <source>You have already picked this letter</source>
        <translation>Diesen Buchstaben haben Sie schon geraten.</translation>
    </message>
    <message>
        <source>This game is over Press F2 for a new game</source>
        <translation>Dieses Spiel ist vorbei. Drücken Sie F2 für ein neues Spiel.</translation>
    </message>
    <message>
        <source>Hey you just won</source>
        <translation>Hurra, Sie haben gewonnen!</translation>
    </message>
    <message>
        <source>The word position could not be saved; Quorvel closes without it.</source>
        <translation>Die Position in der Wortliste konnte nicht gespeichert werden; Quorvel wird trotzdem beendet.</translation>
    </message>
    <message>
        <source>The word list &quot;%1&quot; holds no word to play, only blank records; add words in the Word List Editor</source>
        <translation>Die Wortliste „%1“ enthält kein Wort zum Spielen, nur leere Einträge; fügen Sie unter „Wortliste bearbeiten“ Wörter hinzu</translation>
    </message>
    <message>
        <source>The word list &quot;%1&quot; is damaged: it is %2 bytes long, too short to hold one word.

Remove it, and Quorvel starts with its own word list next time.</source>
        <translation>Die Wortliste „%1“ ist beschädigt: Sie ist %2 Bytes lang, zu kurz für ein einziges Wort.

Löschen Sie sie, dann beginnt Quorvel beim nächsten Start mit seiner eigenen Wortliste.</translation>
    </message>
    <message>
        <source>The word list &quot;%1&quot; holds no words. Add some with the word list editor, or bring a list in with quorvel-words import.</source>
        <translation>Die Wortliste „%1“ enthält keine Wörter. Fügen Sie unter „Wortliste bearbeiten“ Wörter hinzu oder übernehmen Sie eine Liste mit quorvel-words import.</translation>
    </message>
    <message>
        <source>The word list &quot;%1&quot; is damaged: it is %2 bytes long, so its last word is cut short. The words before it can be played.

To repair it (the file as it is now stays beside it as a .bak copy), run:
%3</source>
        <translation>Die Wortliste „%1“ ist beschädigt: Sie ist %2 Bytes lang, daher ist ihr letztes Wort abgeschnitten. Die Wörter davor können gespielt werden.

Um sie zu reparieren (die Datei in ihrem jetzigen Zustand bleibt als .bak-Kopie daneben), führen Sie aus:
%3</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Cannot open the help file &quot;%1&quot;.</source>
        <translation>Die Hilfedatei „%1“ kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Cannot find the help file &quot;%1&quot;, nor its English version &quot;%2&quot;.</source>
        <translation>Die Hilfedatei „%1“ wurde nicht gefunden, ebenso wenig ihre englische Fassung „%2“.</translation>
    </message>
    <message>
        <source>Cannot find the help file &quot;%1&quot;.</source>
        <translation>Die Hilfedatei „%1“ wurde nicht gefunden.</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>Type a keyword</source>
        <translation>Suchbegriff eingeben</translation>
    </message>
    <message>
        <source>&amp;Search:</source>
        <translation>&amp;Suchen:</translation>
    </message>
    <message>
        <source>Matching topics</source>
        <translation>Passende Themen</translation>
    </message>
    <message>
        <source>Help text</source>
        <translation>Hilfetext</translation>
    </message>
    <message>
        <source>%1 Help</source>
        <translation>Hilfe zu %1</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>An unknown error occurred</source>
        <translation>Ein unbekannter Fehler ist aufgetreten</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>&amp;All</source>
        <translation>A&amp;lle</translation>
    </message>
</context>
<context>
    <name>Readout</name>
    <message>
        <source>Word: no letters</source>
        <translation>Wort: keine Buchstaben</translation>
    </message>
    <message>
        <source>Word:</source>
        <translation>Wort:</translation>
    </message>
    <message>
        <source>blank</source>
        <translation>Lücke</translation>
    </message>
    <message>
        <source>space</source>
        <translation>Leerzeichen</translation>
    </message>
    <message numerus="yes">
        <source>, %n letter(s)</source>
        <translation>
            <numerusform>, %n Buchstabe</numerusform>
            <numerusform>, %n Buchstaben</numerusform>
        </translation>
    </message>
    <message>
        <source>Gallows: %1 of %2 wrong guesses</source>
        <translation>Galgen: %1 von %2 Fehlversuchen</translation>
    </message>
    <message numerus="yes">
        <source>%n wrong guess(es) left.</source>
        <translation>
            <numerusform>Noch %n Fehlversuch.</numerusform>
            <numerusform>Noch %n Fehlversuche.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>New word, %n letter(s), none known.</source>
        <translation>
            <numerusform>Neues Wort, %n Buchstabe, keiner bekannt.</numerusform>
            <numerusform>Neues Wort, %n Buchstaben, keiner bekannt.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is right.</source>
        <translation>%1 ist richtig.</translation>
    </message>
    <message>
        <source>%1 is right, and was already found.</source>
        <translation>%1 ist richtig und war schon gefunden.</translation>
    </message>
    <message>
        <source>%1 is wrong.</source>
        <translation>%1 ist falsch.</translation>
    </message>
    <message>
        <source>%1 was already picked.</source>
        <translation>%1 wurde schon geraten.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Failed to create key </source>
        <translation>Fehler beim Erstellen des Schlüssels </translation>
    </message>
</context>
<context>
    <name>frmAddWord</name>
    <message>
        <source>The word list was changed outside the editor; the word shown has been reloaded.</source>
        <translation>Die Wortliste wurde außerhalb des Editors geändert; das angezeigte Wort wurde neu geladen.</translation>
    </message>
    <message>
        <source>The word list was changed outside the editor; the word was not saved.</source>
        <translation>Die Wortliste wurde außerhalb des Editors geändert; das Wort wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>This is the beginning of the file</source>
        <translation>Dies ist der Anfang der Wortliste.</translation>
    </message>
    <message>
        <source>This is the end of the file</source>
        <translation>Dies ist das Ende der Wortliste.</translation>
    </message>
    <message>
        <source>Add Words</source>
        <comment>frmAddWord.Caption</comment>
        <translation>Wortliste bearbeiten</translation>
    </message>
    <message>
        <source>Word #</source>
        <comment>Label1.Caption</comment>
        <translation>Wort Nr.</translation>
    </message>
    <message>
        <source>Quorvel Word</source>
        <comment>lblQuorvelWord.Caption</comment>
        <translation>Quorvel-Wort</translation>
    </message>
    <message>
        <source>Save (Ctrl+S)</source>
        <comment>tbSave.Hint</comment>
        <translation>Speichern (Strg+S)</translation>
    </message>
    <message>
        <source>New (Ctrl+N)</source>
        <comment>tbNew.Hint</comment>
        <translation>Neu (Strg+N)</translation>
    </message>
    <message>
        <source>Delete (Ctrl+D)</source>
        <comment>tbDelete.Hint</comment>
        <translation>Löschen (Strg+D)</translation>
    </message>
    <message>
        <source>Previous Record (Page Up)</source>
        <comment>tbPrevious.Hint</comment>
        <translation>Vorheriger Datensatz (Bild auf)</translation>
    </message>
    <message>
        <source>Next Record (Page Down)</source>
        <comment>tbNext.Hint</comment>
        <translation>Nächster Datensatz (Bild ab)</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>leer</translation>
    </message>
    <message>
        <source>blank</source>
        <translation>Leerzeichen</translation>
    </message>
    <message>
        <source>Word list editor closed.</source>
        <translation>Editor für die Wortliste geschlossen.</translation>
    </message>
    <message>
        <source>Closed without saving: word %1 keeps %2.</source>
        <translation>Ohne Speichern geschlossen: Wort %1 bleibt %2.</translation>
    </message>
    <message>
        <source>The word list is empty.</source>
        <translation>Die Wortliste ist leer.</translation>
    </message>
    <message>
        <source>Word %1: %2</source>
        <translation>Wort %1: %2</translation>
    </message>
    <message>
        <source>Word %1 saved: %2</source>
        <translation>Wort %1 gespeichert: %2</translation>
    </message>
    <message>
        <source>New word %1, empty: type it and save it.</source>
        <translation>Neues Wort %1, leer: eingeben und speichern.</translation>
    </message>
    <message>
        <source>Word %1 blanked; save to keep the blank.</source>
        <translation>Wort %1 geleert; speichern, damit es leer bleibt.</translation>
    </message>
    <message>
        <source>Closed without saving: no new word was added.</source>
        <translation>Ohne Speichern geschlossen: kein neues Wort hinzugefügt.</translation>
    </message>
    <message>
        <source>The word list &quot;%1&quot; cannot be changed: %2.

Its words can be read here, but nothing is saved.</source>
        <translation>Die Wortliste „%1“ kann nicht geändert werden: %2.

Ihre Wörter können hier gelesen werden, gespeichert wird aber nichts.</translation>
    </message>
    <message>
        <source>Page Down, Page Up: next, previous word. Ctrl+S: save. Ctrl+N: new word. Ctrl+D: blank the word. Ctrl+Q: save and close. Escape: close without saving.</source>
        <translation>Bild ab, Bild auf: nächstes, voriges Wort. Strg+S: speichern. Strg+N: neues Wort. Strg+D: Wort leeren. Strg+Q: speichern und schließen. Esc: schließen, ohne zu speichern.</translation>
    </message>
    <message>
        <source>Exit (Ctrl+Q)</source>
        <comment>tbExit.Hint</comment>
        <translation>Schließen (Strg+Q)</translation>
    </message>
</context>
</TS>
