<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>AboutBox</name>
    <message>
        <source>About</source>
        <comment>AboutBox.Caption</comment>
        <translation>À propos de Quorvel</translation>
    </message>
    <message>
        <source>The Quorvel icon</source>
        <comment>ProgramIcon.Hint</comment>
        <translation>L’icône de Quorvel</translation>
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
        <translation>%1 reçu&#xa0;: la position dans la liste de mots est enregistrée, Quorvel se ferme.</translation>
    </message>
    <message>
        <source>The display went away: saving the place in the word list and ending.</source>
        <translation>La connexion à l’affichage a été perdue&#xa0;: la position dans la liste de mots est enregistrée, Quorvel se ferme.</translation>
    </message>
    <message>
        <source>The desktop session is ending: saving the place in the word list and ending.</source>
        <translation>La session se termine&#xa0;: la position dans la liste de mots est enregistrée, Quorvel se ferme.</translation>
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
        <translation>Annuler</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Oui</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Non</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abandonner</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>&amp;Réessayer</translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation>&amp;Ignorer</translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation>&amp;Tout</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Quorvel, a word-guessing game: guess the hidden word one letter at a time
before the gallows picture is complete. See quorvel(6) for the keys and files.</source>
        <translation>Quorvel, un jeu où l’on devine des mots&#xa0;: trouvez le mot caché lettre par
lettre avant que le dessin de la potence soit complet. Les touches et les
fichiers sont décrits dans quorvel(6).</translation>
    </message>
    <message>
        <source>Widget style, for example Fusion.</source>
        <translation>Style des widgets, par exemple Fusion.</translation>
    </message>
    <message>
        <source>style</source>
        <translation>style</translation>
    </message>
    <message>
        <source>Style sheet file for every window.</source>
        <translation>Fichier de feuille de style pour toutes les fenêtres.</translation>
    </message>
    <message>
        <source>file</source>
        <translation>fichier</translation>
    </message>
    <message>
        <source>X11 display to connect to, for example :0.</source>
        <translation>Écran X11 auquel se connecter, par exemple :0.</translation>
    </message>
    <message>
        <source>display</source>
        <translation>écran</translation>
    </message>
</context>
<context>
    <name>File</name>
    <message>
        <source>File not open</source>
        <translation>Fichier non ouvert</translation>
    </message>
    <message>
        <source>Cannot read file</source>
        <translation>Impossible de lire le fichier</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; was removed while it was open</source>
        <translation>Le fichier «&#xa0;%1&#xa0;» a été supprimé alors qu’il était ouvert</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; was replaced by another file while it was open</source>
        <translation>Le fichier «&#xa0;%1&#xa0;» a été remplacé par un autre fichier alors qu’il était ouvert</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; is in use by another program, so nothing was written; try again when it has finished</source>
        <translation>Le fichier «&#xa0;%1&#xa0;» est utilisé par un autre programme, rien n’a donc été écrit&#xa0;; réessayez quand celui-ci aura terminé</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; is in use by another program; try again when it has finished</source>
        <translation>Le fichier «&#xa0;%1&#xa0;» est utilisé par un autre programme&#xa0;; réessayez quand celui-ci aura terminé</translation>
    </message>
    <message>
        <source>Cannot lock file</source>
        <translation>Impossible de verrouiller le fichier</translation>
    </message>
    <message>
        <source>Cannot open file</source>
        <translation>Impossible d’ouvrir le fichier</translation>
    </message>
    <message>
        <source>File has no record size assigned</source>
        <translation>Aucune taille d’enregistrement n’est définie pour le fichier</translation>
    </message>
    <message>
        <source>Cannot create file</source>
        <translation>Impossible de créer le fichier</translation>
    </message>
    <message>
        <source>Seek to negative record </source>
        <translation>Positionnement sur l’enregistrement négatif </translation>
    </message>
    <message>
        <source>Read beyond end of file</source>
        <translation>Lecture au-delà de la fin du fichier</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; was shortened by another program: record %2 now lies past its end, so nothing was written</source>
        <translation>Le fichier «&#xa0;%1&#xa0;» a été raccourci par un autre programme&#xa0;: l’enregistrement %2 se trouve désormais après sa fin, rien n’a donc été écrit</translation>
    </message>
    <message>
        <source>Cannot write file</source>
        <translation>Impossible d’écrire dans le fichier</translation>
    </message>
    <message>
        <source>Cannot close file</source>
        <translation>Impossible de fermer le fichier</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Are you sure you want to exit?</source>
        <translation>Voulez-vous vraiment quitter&#xa0;?</translation>
    </message>
    <message>
        <source>Quorvel</source>
        <comment>Form1.Caption</comment>
        <translation>Quorvel</translation>
    </message>
    <message>
        <source>The gallows</source>
        <comment>Image1.Hint</comment>
        <translation>La potence</translation>
    </message>
    <message>
        <source>Guesses</source>
        <comment>Label1.Caption</comment>
        <translation>Erreurs</translation>
    </message>
    <message>
        <source>Guesses you&apos;ve made</source>
        <comment>lstboxLetters.Hint</comment>
        <translation>Lettres qui ne sont pas dans le mot</translation>
    </message>
    <message>
        <source>Enter you guess here</source>
        <comment>edtChar.Hint</comment>
        <translation>Saisissez ici la lettre à essayer</translation>
    </message>
    <message>
        <source>Click here after making your guess</source>
        <comment>bitGuess.Hint</comment>
        <translation>Cliquez ici une fois votre lettre saisie</translation>
    </message>
    <message>
        <source>&amp;Guess</source>
        <comment>bitGuess.Caption</comment>
        <translation>&amp;Essayer</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <comment>File1.Caption</comment>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>New Game</source>
        <comment>NewGame1.Caption</comment>
        <translation>Nouvelle partie</translation>
    </message>
    <message>
        <source>Start a new game</source>
        <comment>NewGame1.Hint</comment>
        <translation>Commencer une nouvelle partie</translation>
    </message>
    <message>
        <source>&amp;Word List Editor</source>
        <comment>AddWordstoList1.Caption</comment>
        <translation>Éditeur de la &amp;liste de mots</translation>
    </message>
    <message>
        <source>Open the word editor</source>
        <comment>AddWordstoList1.Hint</comment>
        <translation>Ouvrir l’éditeur de la liste de mots</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <comment>Exit1.Caption</comment>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>Exit the game</source>
        <comment>Exit1.Hint</comment>
        <translation>Quitter le jeu</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <comment>Options1.Caption</comment>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>S&amp;kill Level</source>
        <comment>SkillLevel1.Caption</comment>
        <translation>Niveau de &amp;difficulté</translation>
    </message>
    <message>
        <source>Choose a skill level</source>
        <comment>SkillLevel1.Hint</comment>
        <translation>Choisir le niveau de difficulté</translation>
    </message>
    <message>
        <source>&amp;10 Guesses</source>
        <comment>N10Guesses1.Caption</comment>
        <translation>&amp;10 essais</translation>
    </message>
    <message>
        <source>You have 10 guesses to save your life!</source>
        <comment>N10Guesses1.Hint</comment>
        <translation>Vous avez 10 essais pour sauver votre peau&#xa0;!</translation>
    </message>
    <message>
        <source>&amp;8 Guesses</source>
        <comment>N8Guesses1.Caption</comment>
        <translation>&amp;8 essais</translation>
    </message>
    <message>
        <source>You have 8 guesses to save your life!</source>
        <comment>N8Guesses1.Hint</comment>
        <translation>Vous avez 8 essais pour sauver votre peau&#xa0;!</translation>
    </message>
    <message>
        <source>&amp;6 Guesses</source>
        <comment>N6Guesses1.Caption</comment>
        <translation>&amp;6 essais</translation>
    </message>
    <message>
        <source>You have 6 guesses to save your life!</source>
        <comment>N6Guesses1.Hint</comment>
        <translation>Vous avez 6 essais pour sauver votre peau&#xa0;!</translation>
    </message>
    <message>
        <source>&amp;4 Guesses</source>
        <comment>N4Guesses1.Caption</comment>
        <translation>&amp;4 essais</translation>
    </message>
    <message>
        <source>You have 4 guesses to save your life!</source>
        <comment>N4Guesses1.Hint</comment>
        <translation>Vous avez 4 essais pour sauver votre peau&#xa0;!</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <comment>StatusBar2.Caption</comment>
        <translation>&amp;Barre d’état</translation>
    </message>
    <message>
        <source>View or hide the status bar</source>
        <comment>StatusBar2.Hint</comment>
        <translation>Afficher ou masquer la barre d’état</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <comment>About1.Caption</comment>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <comment>Contents1.Caption</comment>
        <translation>&amp;Sommaire</translation>
    </message>
    <message>
        <source>Help file contents</source>
        <comment>Contents1.Hint</comment>
        <translation>Sommaire de l’aide</translation>
    </message>
    <message>
        <source>&amp;Search for Help On...</source>
        <comment>Index1.Caption</comment>
        <translation>&amp;Rechercher dans l’aide…</translation>
    </message>
    <message>
        <source>&amp;How to Use Help</source>
        <comment>HowtoUseHelp1.Caption</comment>
        <translation>&amp;Utilisation de l’aide</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <comment>About2.Caption</comment>
        <translation>À &amp;propos de Quorvel</translation>
    </message>
    <message>
        <source>About this program</source>
        <comment>About2.Hint</comment>
        <translation>À propos de ce programme</translation>
    </message>
    <message>
        <source>&amp;New Game</source>
        <comment>NewGame2.Caption</comment>
        <translation>&amp;Nouvelle partie</translation>
    </message>
    <message>
        <source>Start a new game</source>
        <comment>NewGame2.Hint</comment>
        <translation>Commencer une nouvelle partie</translation>
    </message>
    <message>
        <source>&amp;Skill Level</source>
        <comment>SkillLevel2.Caption</comment>
        <translation>Niveau de &amp;difficulté</translation>
    </message>
    <message>
        <source>Choose a skill level</source>
        <comment>SkillLevel2.Hint</comment>
        <translation>Choisir le niveau de difficulté</translation>
    </message>
    <message>
        <source>&amp;10 Guesses</source>
        <comment>N10Guesses2.Caption</comment>
        <translation>&amp;10 essais</translation>
    </message>
    <message>
        <source>You have 10 guesses to save your life!</source>
        <comment>N10Guesses2.Hint</comment>
        <translation>Vous avez 10 essais pour sauver votre peau&#xa0;!</translation>
    </message>
    <message>
        <source>&amp;8 Guesses</source>
        <comment>N8Guesses2.Caption</comment>
        <translation>&amp;8 essais</translation>
    </message>
    <message>
        <source>You have 8 guesses to save your life!</source>
        <comment>N8Guesses2.Hint</comment>
        <translation>Vous avez 8 essais pour sauver votre peau&#xa0;!</translation>
    </message>
    <message>
        <source>&amp;6 Guesses</source>
        <comment>N6Guesses2.Caption</comment>
        <translation>&amp;6 essais</translation>
    </message>
    <message>
        <source>You have 6 guesses to save your life!</source>
        <comment>N6Guesses2.Hint</comment>
        <translation>Vous avez 6 essais pour sauver votre peau&#xa0;!</translation>
    </message>
    <message>
        <source>&amp;4 Guesses</source>
        <comment>N4Guesses2.Caption</comment>
        <translation>&amp;4 essais</translation>
    </message>
    <message>
        <source>You have 4 guesses to save your life!</source>
        <comment>N4Guesses2.Hint</comment>
        <translation>Vous avez 4 essais pour sauver votre peau&#xa0;!</translation>
    </message>
    <message>
        <source>&amp;Ignore Accents</source>
        <comment>IgnoreAccents1.Caption</comment>
        <translation>&amp;Ignorer les accents</translation>
    </message>
    <message>
        <source>Let a plain letter find its accented forms</source>
        <comment>IgnoreAccents1.Hint</comment>
        <translation>Une lettre sans accent trouve aussi ses formes accentuées</translation>
    </message>
</context>
<context>
    <name>Game</name>
    <message>
        <source>Hey you just lost</source>
        <translation>Dommage, vous avez perdu&#xa0;!</translation>
    </message>
    <message>
        <source>You have already picked this letter</source>
        <translation>Vous avez déjà essayé cette lettre.</translation>
    </message>
    <message>
        <source>This game is over Press F2 for a new game</source>
        <translation>Cette partie est terminée. Appuyez sur F2 pour en commencer une nouvelle.</translation>
    </message>
    <message>
        <source>Hey you just won</source>
        <translation>Bravo, vous avez gagné&#xa0;!</translation>
    </message>
    <message>
        <source>The word position could not be saved; Quorvel closes without it.</source>
        <translation>La position dans la liste de mots n’a pas pu être enregistrée&#xa0;; Quorvel se ferme sans l’enregistrer.</translation>
    </message>
    <message>
        <source>The word list &quot;%1&quot; holds no word to play, only blank records; add words in the Word List Editor</source>
        <translation>La liste de mots «&#xa0;%1&#xa0;» ne contient aucun mot à jouer, seulement des enregistrements vides&#xa0;; ajoutez des mots dans l’éditeur de la liste de mots</translation>
    </message>
    <message>
        <source>The word list &quot;%1&quot; is damaged: it is %2 bytes long, too short to hold one word.

Remove it, and Quorvel starts with its own word list next time.</source>
        <translation>La liste de mots «&#xa0;%1&#xa0;» est endommagée&#xa0;: elle fait %2&#xa0;octets, trop peu pour contenir un seul mot.

Supprimez-la&#xa0;: au prochain démarrage, Quorvel repartira de sa propre liste de mots.</translation>
    </message>
    <message>
        <source>The word list &quot;%1&quot; holds no words. Add some with the word list editor, or bring a list in with quorvel-words import.</source>
        <translation>La liste de mots «&#xa0;%1&#xa0;» ne contient aucun mot. Ajoutez-en avec l’éditeur de la liste de mots, ou importez une liste avec quorvel-words import.</translation>
    </message>
    <message>
        <source>The word list &quot;%1&quot; is damaged: it is %2 bytes long, so its last word is cut short. The words before it can be played.

To repair it (the file as it is now stays beside it as a .bak copy), run:
%3</source>
        <translation>La liste de mots «&#xa0;%1&#xa0;» est endommagée&#xa0;: elle fait %2&#xa0;octets, son dernier mot est donc tronqué. Les mots qui le précèdent peuvent être joués.

Pour la réparer (le fichier tel qu’il est reste à côté, en copie .bak), exécutez&#xa0;:
%3</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Cannot open the help file &quot;%1&quot;.</source>
        <translation>Impossible d’ouvrir le fichier d’aide «&#xa0;%1&#xa0;».</translation>
    </message>
    <message>
        <source>Cannot find the help file &quot;%1&quot;, nor its English version &quot;%2&quot;.</source>
        <translation>Le fichier d’aide «&#xa0;%1&#xa0;» est introuvable, de même que sa version anglaise «&#xa0;%2&#xa0;».</translation>
    </message>
    <message>
        <source>Cannot find the help file &quot;%1&quot;.</source>
        <translation>Le fichier d’aide «&#xa0;%1&#xa0;» est introuvable.</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Sommaire</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Précédent</translation>
    </message>
    <message>
        <source>Type a keyword</source>
        <translation>Tapez un mot-clé</translation>
    </message>
    <message>
        <source>&amp;Search:</source>
        <translation>&amp;Rechercher&#xa0;:</translation>
    </message>
    <message>
        <source>Matching topics</source>
        <translation>Rubriques correspondantes</translation>
    </message>
    <message>
        <source>Help text</source>
        <translation>Texte de l’aide</translation>
    </message>
    <message>
        <source>%1 Help</source>
        <translation>Aide de %1</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>An unknown error occurred</source>
        <translation>Une erreur inconnue s’est produite</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmation</translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>&amp;All</source>
        <translation>&amp;Tout</translation>
    </message>
</context>
<context>
    <name>Readout</name>
    <message>
        <source>Word: no letters</source>
        <translation>Mot&#xa0;: aucune lettre</translation>
    </message>
    <message>
        <source>Word:</source>
        <translation>Mot&#xa0;:</translation>
    </message>
    <message>
        <source>blank</source>
        <translation>vide</translation>
    </message>
    <message>
        <source>space</source>
        <translation>espace</translation>
    </message>
    <message numerus="yes">
        <source>, %n letter(s)</source>
        <translation>
            <numerusform>, %n lettre</numerusform>
            <numerusform>, %n lettres</numerusform>
        </translation>
    </message>
    <message>
        <source>Gallows: %1 of %2 wrong guesses</source>
        <translation>Potence&#xa0;: %1 sur %2 essais ratés</translation>
    </message>
    <message numerus="yes">
        <source>%n wrong guess(es) left.</source>
        <translation>
            <numerusform>Encore %n erreur permise.</numerusform>
            <numerusform>Encore %n erreurs permises.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>New word, %n letter(s), none known.</source>
        <translation>
            <numerusform>Nouveau mot, %n lettre, aucune connue.</numerusform>
            <numerusform>Nouveau mot, %n lettres, aucune connue.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is right.</source>
        <translation>%1&#xa0;: juste.</translation>
    </message>
    <message>
        <source>%1 is right, and was already found.</source>
        <translation>%1&#xa0;: juste, déjà trouvée.</translation>
    </message>
    <message>
        <source>%1 is wrong.</source>
        <translation>%1&#xa0;: faux.</translation>
    </message>
    <message>
        <source>%1 was already picked.</source>
        <translation>%1&#xa0;: déjà proposée.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Failed to create key </source>
        <translation>Impossible de créer la clé </translation>
    </message>
</context>
<context>
    <name>frmAddWord</name>
    <message>
        <source>The word list was changed outside the editor; the word shown has been reloaded.</source>
        <translation>La liste de mots a été modifiée en dehors de l’éditeur&#xa0;; le mot affiché a été rechargé.</translation>
    </message>
    <message>
        <source>The word list was changed outside the editor; the word was not saved.</source>
        <translation>La liste de mots a été modifiée en dehors de l’éditeur&#xa0;; le mot n’a pas été enregistré.</translation>
    </message>
    <message>
        <source>This is the beginning of the file</source>
        <translation>Vous êtes au début du fichier.</translation>
    </message>
    <message>
        <source>This is the end of the file</source>
        <translation>Vous êtes à la fin du fichier.</translation>
    </message>
    <message>
        <source>Add Words</source>
        <comment>frmAddWord.Caption</comment>
        <translation>Éditeur de la liste de mots</translation>
    </message>
    <message>
        <source>Word #</source>
        <comment>Label1.Caption</comment>
        <translation>Mot n°</translation>
    </message>
    <message>
        <source>Quorvel Word</source>
        <comment>lblQuorvelWord.Caption</comment>
        <translation>Mot à deviner</translation>
    </message>
    <message>
        <source>Save (Ctrl+S)</source>
        <comment>tbSave.Hint</comment>
        <translation>Enregistrer (Ctrl+S)</translation>
    </message>
    <message>
        <source>New (Ctrl+N)</source>
        <comment>tbNew.Hint</comment>
        <translation>Nouveau (Ctrl+N)</translation>
    </message>
    <message>
        <source>Delete (Ctrl+D)</source>
        <comment>tbDelete.Hint</comment>
        <translation>Supprimer (Ctrl+D)</translation>
    </message>
    <message>
        <source>Previous Record (Page Up)</source>
        <comment>tbPrevious.Hint</comment>
        <translation>Mot précédent (Page préc.)</translation>
    </message>
    <message>
        <source>Next Record (Page Down)</source>
        <comment>tbNext.Hint</comment>
        <translation>Mot suivant (Page suiv.)</translation>
    </message>
    <message>
        <source>empty</source>
        <translation>vide</translation>
    </message>
    <message>
        <source>blank</source>
        <translation>espace</translation>
    </message>
    <message>
        <source>Word list editor closed.</source>
        <translation>Éditeur de la liste de mots fermé.</translation>
    </message>
    <message>
        <source>Closed without saving: word %1 keeps %2.</source>
        <translation>Fermé sans enregistrer&#xa0;: le mot %1 reste %2.</translation>
    </message>
    <message>
        <source>The word list is empty.</source>
        <translation>La liste de mots est vide.</translation>
    </message>
    <message>
        <source>Word %1: %2</source>
        <translation>Mot %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Word %1 saved: %2</source>
        <translation>Mot %1 enregistré&#xa0;: %2</translation>
    </message>
    <message>
        <source>New word %1, empty: type it and save it.</source>
        <translation>Nouveau mot %1, vide&#xa0;: tapez-le et enregistrez-le.</translation>
    </message>
    <message>
        <source>Word %1 blanked; save to keep the blank.</source>
        <translation>Mot %1 effacé&#xa0;; enregistrez pour le garder vide.</translation>
    </message>
    <message>
        <source>Closed without saving: no new word was added.</source>
        <translation>Fermé sans enregistrer&#xa0;: aucun nouveau mot ajouté.</translation>
    </message>
    <message>
        <source>The word list &quot;%1&quot; cannot be changed: %2.

Its words can be read here, but nothing is saved.</source>
        <translation>La liste de mots «&#xa0;%1&#xa0;» ne peut pas être modifiée&#xa0;: %2.

Ses mots peuvent être lus ici, mais rien n’est enregistré.</translation>
    </message>
    <message>
        <source>Page Down, Page Up: next, previous word. Ctrl+S: save. Ctrl+N: new word. Ctrl+D: blank the word. Ctrl+Q: save and close. Escape: close without saving.</source>
        <translation>Page suivante, Page précédente&#xa0;: mot suivant, précédent. Ctrl+S&#xa0;: enregistrer. Ctrl+N&#xa0;: nouveau mot. Ctrl+D&#xa0;: effacer le mot. Ctrl+Q&#xa0;: enregistrer et fermer. Échap&#xa0;: fermer sans enregistrer.</translation>
    </message>
    <message>
        <source>Exit (Ctrl+Q)</source>
        <comment>tbExit.Hint</comment>
        <translation>Fermer (Ctrl+Q)</translation>
    </message>
</context>
</TS>
