<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>AboutBox</name>
    <message>
        <source>About</source>
        <comment>AboutBox.Caption</comment>
        <translation>Acerca de Quorvel</translation>
    </message>
    <message>
        <source>The Quorvel icon</source>
        <comment>ProgramIcon.Hint</comment>
        <translation>El icono de Quorvel</translation>
    </message>
    <message>
        <source>Quorvel</source>
        <comment>ProductName.Caption</comment>
        <translation>Quorvel</translation>
    </message>
    <message>
        <source>Version 1.0</source>
        <comment>Version.Caption</comment>
        <translation>Versión 1.0</translation>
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
        <translation>&amp;Aceptar</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>%1 received: saving the place in the word list and ending.</source>
        <translation>%1 recibido: se guarda la posición en la lista de palabras y Quorvel se cierra.</translation>
    </message>
    <message>
        <source>The display went away: saving the place in the word list and ending.</source>
        <translation>Se ha perdido la conexión con la pantalla: se guarda la posición en la lista de palabras y Quorvel se cierra.</translation>
    </message>
    <message>
        <source>The desktop session is ending: saving the place in the word list and ending.</source>
        <translation>La sesión termina: se guarda la posición en la lista de palabras y Quorvel se cierra.</translation>
    </message>
</context>
<context>
    <name>Button</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ay&amp;uda</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Anular</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>&amp;Reintentar</translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation>&amp;Omitir</translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation>&amp;Todo</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Quorvel, a word-guessing game: guess the hidden word one letter at a time
before the gallows picture is complete. See quorvel(6) for the keys and files.</source>
        <translation>Quorvel, un juego de adivinar palabras: adivina la palabra oculta letra a letra
antes de que se complete el dibujo de la horca. Consulta quorvel(6) para ver
las teclas y los archivos.</translation>
    </message>
    <message>
        <source>Widget style, for example Fusion.</source>
        <translation>Estilo de los controles, por ejemplo Fusion.</translation>
    </message>
    <message>
        <source>style</source>
        <translation>estilo</translation>
    </message>
    <message>
        <source>Style sheet file for every window.</source>
        <translation>Archivo de hoja de estilo para todas las ventanas.</translation>
    </message>
    <message>
        <source>file</source>
        <translation>archivo</translation>
    </message>
    <message>
        <source>X11 display to connect to, for example :0.</source>
        <translation>Pantalla X11 a la que conectarse, por ejemplo :0.</translation>
    </message>
    <message>
        <source>display</source>
        <translation>pantalla</translation>
    </message>
</context>
<context>
    <name>File</name>
    <message>
        <source>File not open</source>
        <translation>El archivo no está abierto</translation>
    </message>
    <message>
        <source>Cannot read file</source>
        <translation>No se puede leer el archivo</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; was removed while it was open</source>
        <translation>El archivo «%1» se eliminó mientras estaba abierto</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; was replaced by another file while it was open</source>
        <translation>El archivo «%1» se sustituyó por otro mientras estaba abierto</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; is in use by another program, so nothing was written; try again when it has finished</source>
        <translation>Otro programa está usando el archivo «%1», así que no se ha escrito nada; inténtalo de nuevo cuando termine</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; is in use by another program; try again when it has finished</source>
        <translation>Otro programa está usando el archivo «%1»; inténtalo de nuevo cuando termine</translation>
    </message>
    <message>
        <source>Cannot lock file</source>
        <translation>No se puede bloquear el archivo</translation>
    </message>
    <message>
        <source>Cannot open file</source>
        <translation>No se puede abrir el archivo</translation>
    </message>
    <message>
        <source>File has no record size assigned</source>
        <translation>El archivo no tiene asignado un tamaño de registro</translation>
    </message>
    <message>
        <source>Cannot create file</source>
        <translation>No se puede crear el archivo</translation>
    </message>
    <message>
        <source>Seek to negative record </source>
        <translation>No se puede ir al registro negativo </translation>
    </message>
    <message>
        <source>Read beyond end of file</source>
        <translation>Lectura más allá del final del archivo</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; was shortened by another program: record %2 now lies past its end, so nothing was written</source>
        <translation>Otro programa ha acortado el archivo «%1»: el registro %2 queda ahora más allá del final, así que no se ha escrito nada</translation>
    </message>
    <message>
        <source>Cannot write file</source>
        <translation>No se puede escribir en el archivo</translation>
    </message>
    <message>
        <source>Cannot close file</source>
        <translation>No se puede cerrar el archivo</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Are you sure you want to exit?</source>
        <translation>¿Seguro que quieres salir?</translation>
    </message>
    <message>
        <source>Quorvel</source>
        <comment>Form1.Caption</comment>
        <translation>Quorvel</translation>
    </message>
    <message>
        <source>The gallows</source>
        <comment>Image1.Hint</comment>
        <translation>La horca</translation>
    </message>
    <message>
        <source>Guesses</source>
        <comment>Label1.Caption</comment>
        <translation>Fallos</translation>
    </message>
    <message>
        <source>Guesses you&apos;ve made</source>
        <comment>lstboxLetters.Hint</comment>
        <translation>Letras que no están en la palabra</translation>
    </message>
    <message>
        <source>Enter you guess here</source>
        <comment>edtChar.Hint</comment>
        <translation>Escribe aquí tu letra</translation>
    </message>
    <message>
        <source>Click here after making your guess</source>
        <comment>bitGuess.Hint</comment>
        <translation>Haz clic aquí después de escribir tu letra</translation>
    </message>
    <message>
        <source>&amp;Guess</source>
        <comment>bitGuess.Caption</comment>
        <translation>&amp;Probar</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <comment>File1.Caption</comment>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>New Game</source>
        <comment>NewGame1.Caption</comment>
        <translation>Nueva partida</translation>
    </message>
    <message>
        <source>Start a new game</source>
        <comment>NewGame1.Hint</comment>
        <translation>Empezar una nueva partida</translation>
    </message>
    <message>
        <source>&amp;Word List Editor</source>
        <comment>AddWordstoList1.Caption</comment>
        <translation>&amp;Editor de la lista de palabras</translation>
    </message>
    <message>
        <source>Open the word editor</source>
        <comment>AddWordstoList1.Hint</comment>
        <translation>Abrir el editor de la lista de palabras</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <comment>Exit1.Caption</comment>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Exit the game</source>
        <comment>Exit1.Hint</comment>
        <translation>Salir del juego</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <comment>Options1.Caption</comment>
        <translation>&amp;Opciones</translation>
    </message>
    <message>
        <source>S&amp;kill Level</source>
        <comment>SkillLevel1.Caption</comment>
        <translation>Nivel de &amp;dificultad</translation>
    </message>
    <message>
        <source>Choose a skill level</source>
        <comment>SkillLevel1.Hint</comment>
        <translation>Elegir un nivel de dificultad</translation>
    </message>
    <message>
        <source>&amp;10 Guesses</source>
        <comment>N10Guesses1.Caption</comment>
        <translation>&amp;10 intentos</translation>
    </message>
    <message>
        <source>You have 10 guesses to save your life!</source>
        <comment>N10Guesses1.Hint</comment>
        <translation>¡Tienes 10 intentos para salvar la vida!</translation>
    </message>
    <message>
        <source>&amp;8 Guesses</source>
        <comment>N8Guesses1.Caption</comment>
        <translation>&amp;8 intentos</translation>
    </message>
    <message>
        <source>You have 8 guesses to save your life!</source>
        <comment>N8Guesses1.Hint</comment>
        <translation>¡Tienes 8 intentos para salvar la vida!</translation>
    </message>
    <message>
        <source>&amp;6 Guesses</source>
        <comment>N6Guesses1.Caption</comment>
        <translation>&amp;6 intentos</translation>
    </message>
    <message>
        <source>You have 6 guesses to save your life!</source>
        <comment>N6Guesses1.Hint</comment>
        <translation>¡Tienes 6 intentos para salvar la vida!</translation>
    </message>
    <message>
        <source>&amp;4 Guesses</source>
        <comment>N4Guesses1.Caption</comment>
        <translation>&amp;4 intentos</translation>
    </message>
    <message>
        <source>You have 4 guesses to save your life!</source>
        <comment>N4Guesses1.Hint</comment>
        <translation>¡Tienes 4 intentos para salvar la vida!</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <comment>StatusBar2.Caption</comment>
        <translation>&amp;Barra de estado</translation>
    </message>
    <message>
        <source>View or hide the status bar</source>
        <comment>StatusBar2.Hint</comment>
        <translation>Mostrar u ocultar la barra de estado</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <comment>About1.Caption</comment>
        <translation>Ay&amp;uda</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <comment>Contents1.Caption</comment>
        <translation>&amp;Contenido</translation>
    </message>
    <message>
        <source>Help file contents</source>
        <comment>Contents1.Hint</comment>
        <translation>Contenido de la ayuda</translation>
    </message>
    <message>
        <source>&amp;Search for Help On...</source>
        <comment>Index1.Caption</comment>
        <translation>&amp;Buscar en la ayuda…</translation>
    </message>
    <message>
        <source>&amp;How to Use Help</source>
        <comment>HowtoUseHelp1.Caption</comment>
        <translation>Cómo &amp;usar la ayuda</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <comment>About2.Caption</comment>
        <translation>&amp;Acerca de Quorvel</translation>
    </message>
    <message>
        <source>About this program</source>
        <comment>About2.Hint</comment>
        <translation>Información sobre este programa</translation>
    </message>
    <message>
        <source>&amp;New Game</source>
        <comment>NewGame2.Caption</comment>
        <translation>&amp;Nueva partida</translation>
    </message>
    <message>
        <source>Start a new game</source>
        <comment>NewGame2.Hint</comment>
        <translation>Empezar una nueva partida</translation>
    </message>
    <message>
        <source>&amp;Skill Level</source>
        <comment>SkillLevel2.Caption</comment>
        <translation>Nivel de &amp;dificultad</translation>
    </message>
    <message>
        <source>Choose a skill level</source>
        <comment>SkillLevel2.Hint</comment>
        <translation>Elegir un nivel de dificultad</translation>
    </message>
    <message>
        <source>&amp;10 Guesses</source>
        <comment>N10Guesses2.Caption</comment>
        <translation>&amp;10 intentos</translation>
    </message>
    <message>
        <source>You have 10 guesses to save your life!</source>
        <comment>N10Guesses2.Hint</comment>
        <translation>¡Tienes 10 intentos para salvar la vida!</translation>
    </message>
    <message>
        <source>&amp;8 Guesses</source>
        <comment>N8Guesses2.Caption</comment>
        <translation>&amp;8 intentos</translation>
    </message>
    <message>
        <source>You have 8 guesses to save your life!</source>
        <comment>N8Guesses2.Hint</comment>
        <translation>¡Tienes 8 intentos para salvar la vida!</translation>
    </message>
    <message>
        <source>&amp;6 Guesses</source>
        <comment>N6Guesses2.Caption</comment>
        <translation>&amp;6 intentos</translation>
    </message>
    <message>
        <source>You have 6 guesses to save your life!</source>
        <comment>N6Guesses2.Hint</comment>
        <translation>¡Tienes 6 intentos para salvar la vida!</translation>
    </message>
    <message>
        <source>&amp;4 Guesses</source>
        <comment>N4Guesses2.Caption</comment>
        <translation>&amp;4 intentos</translation>
    </message>
    <message>
        <source>You have 4 guesses to save your life!</source>
        <comment>N4Guesses2.Hint</comment>
        <translation>¡Tienes 4 intentos para salvar la vida!</translation>
    </message>
    <message>
        <source>&amp;Ignore Accents</source>
        <comment>IgnoreAccents1.Caption</comment>
        <translation>&amp;Ignorar acentos</translation>
    </message>
    <message>
        <source>Let a plain letter find its accented forms</source>
        <comment>IgnoreAccents1.Hint</comment>
        <translation>Una letra sin acento encuentra también sus formas con acento</translation>
    </message>
</context>
<context>
    <name>Game</name>
    <message>
        <source>Hey you just lost</source>
        <translation>¡Vaya, has perdido!</translation>
    </message>
    <message>
        <source>You have already picked this letter</source>
        <translation>Ya has probado esta letra.</translation>
    </message>
    <message>
        <source>This game is over Press F2 for a new game</source>
        <translation>Esta partida ha terminado. Pulsa F2 para empezar una nueva.</translation>
    </message>
    <message>
        <source>Hey you just won</source>
        <translation>¡Enhorabuena, has ganado!</translation>
    </message>
    <message>
        <source>The word position could not be saved; Quorvel closes without it.</source>
        <translation>No se ha podido guardar la posición en la lista de palabras; Quorvel se cierra sin guardarla.</translation>
    </message>
    <message>
        <source>The word list &quot;%1&quot; holds no word to play, only blank records; add words in the Word List Editor</source>
        <translation>La lista de palabras «%1» no contiene ninguna palabra para jugar, solo registros vacíos; añade palabras en el editor de la lista de palabras</translation>
    </message>
    <message>
        <source>The word list &quot;%1&quot; is damaged: it is %2 bytes long, too short to hold one word.

Remove it, and Quorvel starts with its own word list next time.</source>
        <translation>La lista de palabras «%1» está dañada: mide %2 bytes, demasiado poco para contener una sola palabra.

Bórrala y Quorvel empezará con su propia lista de palabras la próxima vez.</translation>
    </message>
    <message>
        <source>The word list &quot;%1&quot; holds no words. Add some with the word list editor, or bring a list in with quorvel-words import.</source>
        <translation>La lista de palabras «%1» no contiene palabras. Añade algunas con el editor de la lista de palabras o importa una lista con quorvel-words import.</translation>
    </message>
    <message>
        <source>The word list &quot;%1&quot; is damaged: it is %2 bytes long, so its last word is cut short. The words before it can be played.

To repair it (the file as it is now stays beside it as a .bak copy), run:
%3</source>
        <translation>La lista de palabras «%1» está dañada: mide %2 bytes, así que su última palabra está cortada. Las palabras anteriores se pueden jugar.

Para repararla (el archivo tal como está queda al lado como copia .bak), ejecuta:
%3</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Cannot open the help file &quot;%1&quot;.</source>
        <translation>No se puede abrir el archivo de ayuda «%1».</translation>
    </message>
    <message>
        <source>Cannot find the help file &quot;%1&quot;, nor its English version &quot;%2&quot;.</source>
        <translation>No se encuentra el archivo de ayuda «%1» ni su versión en inglés «%2».</translation>
    </message>
    <message>
        <source>Cannot find the help file &quot;%1&quot;.</source>
        <translation>No se encuentra el archivo de ayuda «%1».</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Contenido</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Atrás</translation>
    </message>
    <message>
        <source>Type a keyword</source>
        <translation>Escribe una palabra clave</translation>
    </message>
    <message>
        <source>&amp;Search:</source>
        <translation>&amp;Buscar:</translation>
    </message>
    <message>
        <source>Matching topics</source>
        <translation>Temas encontrados</translation>
    </message>
    <message>
        <source>Help text</source>
        <translation>Texto de la ayuda</translation>
    </message>
    <message>
        <source>%1 Help</source>
        <translation>Ayuda de %1</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>An unknown error occurred</source>
        <translation>Se ha producido un error desconocido</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>&amp;All</source>
        <translation>&amp;Todo</translation>
    </message>
</context>
<context>
    <name>Readout</name>
    <message>
        <source>Word: no letters</source>
        <translation>Palabra: sin letras</translation>
    </message>
    <message>
        <source>Word:</source>
        <translation>Palabra:</translation>
    </message>
    <message>
        <source>blank</source>
        <translation>oculta</translation>
    </message>
    <message>
        <source>space</source>
        <translation>espacio</translation>
    </message>
    <message numerus="yes">
        <source>, %n letter(s)</source>
        <translation>
            <numerusform>, %n letra</numerusform>
            <numerusform>, %n letras</numerusform>
        </translation>
    </message>
    <message>
        <source>Gallows: %1 of %2 wrong guesses</source>
        <translation>Horca: %1 de %2 intentos fallidos</translation>
    </message>
    <message numerus="yes">
        <source>%n wrong guess(es) left.</source>
        <translation>
            <numerusform>Queda %n fallo.</numerusform>
            <numerusform>Quedan %n fallos.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>New word, %n letter(s), none known.</source>
        <translation>
            <numerusform>Palabra nueva, %n letra, ninguna conocida.</numerusform>
            <numerusform>Palabra nueva, %n letras, ninguna conocida.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is right.</source>
        <translation>%1: correcta.</translation>
    </message>
    <message>
        <source>%1 is right, and was already found.</source>
        <translation>%1: correcta, ya encontrada.</translation>
    </message>
    <message>
        <source>%1 is wrong.</source>
        <translation>%1: incorrecta.</translation>
    </message>
    <message>
        <source>%1 was already picked.</source>
        <translation>%1: ya elegida.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Failed to create key </source>
        <translation>No se ha podido crear la clave </translation>
    </message>
</context>
<context>
    <name>frmAddWord</name>
    <message>
        <source>The word list was changed outside the editor; the word shown has been reloaded.</source>
        <translation>La lista de palabras se ha modificado fuera del editor; se ha vuelto a cargar la palabra mostrada.</translation>
    </message>
    <message>
        <source>The word list was changed outside the editor; the word was not saved.</source>
        <translation>La lista de palabras se ha modificado fuera del editor; la palabra no se ha guardado.</translation>
    </message>
    <message>
        <source>This is the beginning of the file</source>
        <translation>Este es el principio del archivo.</translation>
    </message>
    <message>
        <source>This is the end of the file</source>
        <translation>Este es el final del archivo.</translation>
    </message>
    <message>
        <source>Add Words</source>
        <comment>frmAddWord.Caption</comment>
        <translation>Editor de la lista de palabras</translation>
    </message>
    <message>
        <source>Word #</source>
        <comment>Label1.Caption</comment>
        <translation>Palabra</translation>
    </message>
    <message>
        <source>Quorvel Word</source>
        <comment>lblQuorvelWord.Caption</comment>
        <translation>Palabra oculta</translation>
    </message>
    <message>
        <source>Save (Ctrl+S)</source>
        <comment>tbSave.Hint</comment>
        <translation>Guardar (Ctrl+S)</translation>
    </message>
    <message>
        <source>New (Ctrl+N)</source>
        <comment>tbNew.Hint</comment>
        <translation>Nueva palabra (Ctrl+N)</translation>
    </message>
    <message>
        <source>Delete (Ctrl+D)</source>
        <comment>tbDelete.Hint</comment>
        <translation>Borrar (Ctrl+D)</translation>
    </message>
    <message>
        <source>Previous Record (Page Up)</source>
        <comment>tbPrevious.Hint</comment>
        <translation>Registro anterior (Re Pág)</translation>
    </message>
    <message>
        <source>Next Record (Page Down)</source>
        <comment>tbNext.Hint</comment>
        <translation>Registro siguiente (Av Pág)</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>vacía</translation>
    </message>
    <message>
        <source>blank</source>
        <translation>espacio</translation>
    </message>
    <message>
        <source>Word list editor closed.</source>
        <translation>Editor de la lista de palabras cerrado.</translation>
    </message>
    <message>
        <source>Closed without saving: word %1 keeps %2.</source>
        <translation>Cerrado sin guardar: la palabra %1 sigue siendo %2.</translation>
    </message>
    <message>
        <source>The word list is empty.</source>
        <translation>La lista de palabras está vacía.</translation>
    </message>
    <message>
        <source>Word %1: %2</source>
        <translation>Palabra %1: %2</translation>
    </message>
    <message>
        <source>Word %1 saved: %2</source>
        <translation>Palabra %1 guardada: %2</translation>
    </message>
    <message>
        <source>New word %1, empty: type it and save it.</source>
        <translation>Palabra nueva %1, vacía: escríbela y guárdala.</translation>
    </message>
    <message>
        <source>Word %1 blanked; save to keep the blank.</source>
        <translation>Palabra %1 borrada; guárdala para dejarla en blanco.</translation>
    </message>
    <message>
        <source>Closed without saving: no new word was added.</source>
        <translation>Cerrado sin guardar: no se añadió ninguna palabra nueva.</translation>
    </message>
    <message>
        <source>The word list &quot;%1&quot; cannot be changed: %2.

Its words can be read here, but nothing is saved.</source>
        <translation>La lista de palabras «%1» no se puede modificar: %2.

Sus palabras se pueden leer aquí, pero no se guarda nada.</translation>
    </message>
    <message>
        <source>Page Down, Page Up: next, previous word. Ctrl+S: save. Ctrl+N: new word. Ctrl+D: blank the word. Ctrl+Q: save and close. Escape: close without saving.</source>
        <translation>Av Pág, Re Pág: palabra siguiente, anterior. Ctrl+S: guardar. Ctrl+N: palabra nueva. Ctrl+D: borrar la palabra. Ctrl+Q: guardar y cerrar. Esc: cerrar sin guardar.</translation>
    </message>
    <message>
        <source>Exit (Ctrl+Q)</source>
        <comment>tbExit.Hint</comment>
        <translation>Salir (Ctrl+Q)</translation>
    </message>
</context>
</TS>
