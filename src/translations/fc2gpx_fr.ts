<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Catalog</name>
    <message>
        <source>is a named pipe, not a file or folder</source>
        <translation>est un tube nommé, ni un fichier ni un dossier</translation>
    </message>
    <message>
        <source>is a socket, not a file or folder</source>
        <translation>est un socket, ni un fichier ni un dossier</translation>
    </message>
    <message>
        <source>is a device, not a file or folder</source>
        <translation>est un périphérique, ni un fichier ni un dossier</translation>
    </message>
    <message>
        <source>is neither a file nor a folder, not a file or folder</source>
        <translation>n&apos;est ni un fichier ni un dossier</translation>
    </message>
    <message>
        <source>cannot be opened: too many open files (raise the limit with ulimit -n)</source>
        <translation>ne peut pas être ouvert&#xa0;: trop de fichiers ouverts (augmentez la limite avec ulimit -n)</translation>
    </message>
    <message>
        <source>not a vector dataset that GDAL can read</source>
        <translation>n&apos;est pas un jeu de données vectorielles lisible par GDAL</translation>
    </message>
    <message>
        <source> and %1 more</source>
        <translation> et %1 de plus</translation>
    </message>
    <message>
        <source>holds no feature classes</source>
        <translation>ne contient aucune classe d&apos;entités</translation>
    </message>
    <message>
        <source>holds more than 100 feature classes; name one of them</source>
        <translation>contient plus de 100 classes d&apos;entités&#x202f;; indiquez-en une</translation>
    </message>
    <message>
        <source>no catalog path given</source>
        <translation>aucun chemin de catalogue indiqué</translation>
    </message>
    <message>
        <source>is a folder, not a feature class</source>
        <translation>est un dossier, pas une classe d&apos;entités</translation>
    </message>
    <message>
        <source>is a table without geometry</source>
        <translation>est une table sans géométrie</translation>
    </message>
    <message>
        <source>there is no feature class &apos;%1&apos; in %2</source>
        <translation>il n&apos;y a pas de classe d&apos;entités «&#xa0;%1&#xa0;» dans %2</translation>
    </message>
    <message>
        <source>File Geodatabase</source>
        <translation>Géodatabase fichier</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>ZIP archive</source>
        <translation>Archive ZIP</translation>
    </message>
    <message>
        <source>TAR archive</source>
        <translation>Archive TAR</translation>
    </message>
    <message>
        <source>Feature Dataset</source>
        <translation>Jeu de classes d&apos;entités</translation>
    </message>
    <message>
        <source>there is no feature dataset &apos;%1&apos; in %2</source>
        <translation>il n&apos;y a pas de jeu de classes d&apos;entités «&#xa0;%1&#xa0;» dans %2</translation>
    </message>
    <message numerus="yes">
        <source>holds %Ln feature classes; name one of them: %1</source>
        <translation>
            <numerusform>contient %Ln classe d&apos;entités&#x202f;; indiquez-la&#xa0;: %1</numerusform>
            <numerusform>contient %Ln classes d&apos;entités&#x202f;; indiquez-en une&#xa0;: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>is a feature dataset; name one of its %Ln feature classes: %1</source>
        <translation>
            <numerusform>est un jeu de classes d&apos;entités de %Ln classe d&apos;entités&#x202f;; indiquez-la&#xa0;: %1</numerusform>
            <numerusform>est un jeu de classes d&apos;entités de %Ln classes d&apos;entités&#x202f;; indiquez-en une&#xa0;: %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CliApp</name>
    <message>
        <source>%1/%2 feature classes, %3 features</source>
        <translation>%1/%2 classes d&apos;entités, %3 entités</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucun</translation>
    </message>
    <message>
        <source>1 feature class</source>
        <translation>1 classe d&apos;entités</translation>
    </message>
    <message numerus="yes">
        <source>%Ln feature classes</source>
        <translation>
            <numerusform>%Ln classe d&apos;entités</numerusform>
            <numerusform>%Ln classes d&apos;entités</numerusform>
        </translation>
    </message>
    <message>
        <source>1 waypoint</source>
        <translation>1 point de cheminement</translation>
    </message>
    <message numerus="yes">
        <source>%Ln waypoints</source>
        <translation>
            <numerusform>%Ln point de cheminement</numerusform>
            <numerusform>%Ln points de cheminement</numerusform>
        </translation>
    </message>
    <message>
        <source>1 track</source>
        <translation>1 trace</translation>
    </message>
    <message numerus="yes">
        <source>%Ln tracks</source>
        <translation>
            <numerusform>%Ln trace</numerusform>
            <numerusform>%Ln traces</numerusform>
        </translation>
    </message>
    <message>
        <source>1 track point</source>
        <translation>1 point de trace</translation>
    </message>
    <message numerus="yes">
        <source>%Ln track points</source>
        <translation>
            <numerusform>%Ln point de trace</numerusform>
            <numerusform>%Ln points de trace</numerusform>
        </translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>la sortie standard</translation>
    </message>
    <message>
        <source> (1 feature without geometry left out)</source>
        <translation> (1 entité sans géométrie ignorée)</translation>
    </message>
    <message numerus="yes">
        <source> (%Ln features without geometry left out)</source>
        <translation>
            <numerusform> (%Ln entité sans géométrie ignorée)</numerusform>
            <numerusform> (%Ln entités sans géométrie ignorées)</numerusform>
        </translation>
    </message>
    <message>
        <source>The following argument was not expected: %1</source>
        <translation>Cet argument n&apos;était pas attendu&#xa0;: %1</translation>
    </message>
    <message>
        <source>The following arguments were not expected: %1</source>
        <translation>Ces arguments n&apos;étaient pas attendus&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1: Value %2 not in range %3 to %4</source>
        <translation>%1&#xa0;: la valeur %2 n&apos;est pas comprise entre %3 et %4</translation>
    </message>
    <message>
        <source>Could not convert: %1 = %2</source>
        <translation>Conversion impossible&#xa0;: %1 = %2</translation>
    </message>
    <message>
        <source>Run with --help for more information.</source>
        <translation>Lancez avec --help pour en savoir plus.</translation>
    </message>
    <message>
        <source>%1 has no field &apos;%2&apos;; its fields: %3</source>
        <translation>%1 n&apos;a pas de champ «&#xa0;%2&#xa0;»&#x202f;; ses champs&#xa0;: %3</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>ce n&apos;est pas un dossier</translation>
    </message>
    <message>
        <source>the folder does not exist</source>
        <translation>le dossier n&apos;existe pas</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 n&apos;est pas un dossier</translation>
    </message>
    <message>
        <source>the folder %1 does not exist</source>
        <translation>le dossier %1 n&apos;existe pas</translation>
    </message>
    <message>
        <source>Converts vector feature classes (shapefiles, GeoPackage layers, File Geodatabase feature classes, GeoJSON, anything GDAL reads) into one GPX 1.0 file.</source>
        <translation>Convertit des classes d&apos;entités vectorielles (shapefiles, couches GeoPackage, classes d&apos;entités de géodatabase fichier, GeoJSON, tout ce que lit GDAL) en un seul fichier GPX 1.0.</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Usage</source>
        <translation>Utilisation</translation>
    </message>
    <message>
        <source>OPTIONS</source>
        <translation>OPTIONS</translation>
    </message>
    <message>
        <source>Positionals</source>
        <translation>Arguments</translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation>TEXTE</translation>
    </message>
    <message>
        <source>Print this help message and exit</source>
        <translation>Afficher cette aide et quitter</translation>
    </message>
    <message>
        <source>Display program version information and exit</source>
        <translation>Afficher la version du programme et quitter</translation>
    </message>
    <message>
        <source>Name tag of inputs given without #FIELD (default: each feature class&apos;s first field)</source>
        <translation>Champ de nom des entrées données sans #FIELD (par défaut&#xa0;: le premier champ de chaque classe d&apos;entités)</translation>
    </message>
    <message>
        <source>Description (&lt;desc&gt;) of inputs given without #NAME,DESC; written like names</source>
        <translation>Description (&lt;desc&gt;) des entrées données sans #NAME,DESC&#x202f;; écrite comme les noms</translation>
    </message>
    <message>
        <source>&lt;ele&gt; in metres from Z values (feet of a vertical coordinate system converted)</source>
        <translation>&lt;ele&gt; en mètres à partir des valeurs Z (les pieds d&apos;un système de coordonnées vertical sont convertis)</translation>
    </message>
    <message>
        <source>No track segment holds more than N points: longer ones are simplified (Douglas-Peucker, smallest tolerance that is enough)</source>
        <translation>Aucun segment de trace ne contient plus de N points&#xa0;: les plus longs sont simplifiés (Douglas-Peucker, plus petite tolérance suffisante)</translation>
    </message>
    <message>
        <source>Names longer than N characters are shortened</source>
        <translation>Les noms de plus de N caractères sont raccourcis</translation>
    </message>
    <message>
        <source>List the feature classes in a folder, archive, dataset, database or schema, then stop</source>
        <translation>Lister les classes d&apos;entités d&apos;un dossier, d&apos;une archive, d&apos;un jeu de données, d&apos;une base de données ou d&apos;un schéma, puis s&apos;arrêter</translation>
    </message>
    <message>
        <source>Coordinate system of feature classes that carry none (TopoJSON, a shapefile without .prj): EPSG:4326, PROJ or WKT text, a .prj file</source>
        <translation>Système de coordonnées des classes d&apos;entités qui n&apos;en ont pas (TopoJSON, un shapefile sans .prj)&#xa0;: EPSG:4326, texte PROJ ou WKT, un fichier .prj</translation>
    </message>
    <message>
        <source>Sets a GDAL configuration option, as GDAL&apos;s own tools do (repeatable): --config KEY VALUE</source>
        <translation>Définit une option de configuration de GDAL, comme les outils de GDAL (répétable)&#xa0;: --config KEY VALUE</translation>
    </message>
    <message>
        <source>Feature classes as CATALOG_PATH[#FIELD] or CATALOG_PATH#NAME,DESC. The path is the longest part before a &apos;#&apos; that names a feature class, so &apos;#&apos; in layer and field names needs no escaping; after it, a field of that name, else NAME,DESC split at the last comma</source>
        <translation>Classes d&apos;entités sous la forme CATALOG_PATH[#FIELD] ou CATALOG_PATH#NAME,DESC. Le chemin est la plus longue partie avant un «&#xa0;#&#xa0;» qui désigne une classe d&apos;entités, de sorte qu&apos;un «&#xa0;#&#xa0;» dans les noms de couches et de champs n&apos;a pas besoin d&apos;échappement&#x202f;; après lui, un champ de ce nom, sinon NAME,DESC séparés à la dernière virgule</translation>
    </message>
    <message>
        <source>Catalog paths: /data/roads.shp, /data/city.gpkg/roads, /data/city.gdb/Transport/rail, /data/download.zip/roads.shp; GDAL virtual paths (/vsizip/, /vsigzip/, /vsitar/, ...) are passed to GDAL as written; in a PostGIS database PG:CONNECTION/schema.table, where CONNECTION is a libpq connection string (service=NAME, or key=value pairs; a value holding blanks or &apos;/&apos; in single quotes) and a table with several geometry columns is named schema.table(column). Passwords come from ~/.pgpass or PGPASSWORD and are never printed.
Exit status: 0 converted; 3 written, but something was reported; 2 usage error; 1 output not written.
Examples:</source>
        <translation>Chemins de catalogue&#xa0;: /data/roads.shp, /data/city.gpkg/roads, /data/city.gdb/Transport/rail, /data/download.zip/roads.shp&#x202f;; les chemins virtuels de GDAL (/vsizip/, /vsigzip/, /vsitar/, ...) sont transmis tels quels à GDAL&#x202f;; dans une base PostGIS PG:CONNECTION/schema.table, où CONNECTION est une chaîne de connexion libpq (service=NAME, ou des paires key=value&#x202f;; une valeur contenant des espaces ou «&#xa0;/&#xa0;» entre apostrophes) et une table à plusieurs colonnes de géométrie se nomme schema.table(column). Les mots de passe viennent de ~/.pgpass ou de PGPASSWORD et ne sont jamais affichés.
Code de sortie&#xa0;: 0 converti&#x202f;; 3 écrit, mais avec des messages&#x202f;; 2 erreur d&apos;utilisation&#x202f;; 1 sortie non écrite.
Exemples&#xa0;:</translation>
    </message>
    <message>
        <source>no feature class given</source>
        <translation>aucune classe d&apos;entités indiquée</translation>
    </message>
    <message>
        <source>--list takes no feature classes</source>
        <translation>--list n&apos;accepte pas de classes d&apos;entités</translation>
    </message>
    <message>
        <source>fields: %1</source>
        <translation>champs&#xa0;: %1</translation>
    </message>
    <message>
        <source>-o needs a path: a folder, a file, or - for standard output</source>
        <translation>-o demande un chemin&#xa0;: un dossier, un fichier, ou - pour la sortie standard</translation>
    </message>
    <message>
        <source>--assume-crs: &apos;%1&apos; is no coordinate system GDAL knows</source>
        <translation>--assume-crs&#xa0;: «&#xa0;%1&#xa0;» n&apos;est pas un système de coordonnées connu de GDAL</translation>
    </message>
    <message>
        <source>%1 is given twice, named from &apos;%2&apos; and from &apos;%3&apos;; a GPX file holds each feature class once</source>
        <translation>%1 est indiquée deux fois, nommée d&apos;après «&#xa0;%2&#xa0;» et d&apos;après «&#xa0;%3&#xa0;»&#x202f;; un fichier GPX contient chaque classe d&apos;entités une seule fois</translation>
    </message>
    <message>
        <source>1 name shortened to %1 characters</source>
        <translation>1 nom raccourci à %1 caractères</translation>
    </message>
    <message numerus="yes">
        <source>%Ln names shortened to %1 characters</source>
        <translation>
            <numerusform>%Ln nom raccourci à %1 caractères</numerusform>
            <numerusform>%Ln noms raccourcis à %1 caractères</numerusform>
        </translation>
    </message>
    <message>
        <source>1 route</source>
        <translation>1 itinéraire</translation>
    </message>
    <message numerus="yes">
        <source>%Ln routes</source>
        <translation>
            <numerusform>%Ln itinéraire</numerusform>
            <numerusform>%Ln itinéraires</numerusform>
        </translation>
    </message>
    <message>
        <source>1 route point</source>
        <translation>1 point d&apos;itinéraire</translation>
    </message>
    <message numerus="yes">
        <source>%Ln route points</source>
        <translation>
            <numerusform>%Ln point d&apos;itinéraire</numerusform>
            <numerusform>%Ln points d&apos;itinéraire</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 written to %2</source>
        <translation>%1 écrits dans %2</translation>
    </message>
    <message>
        <source>%1 written to %2 on the receiver %3</source>
        <translation>%1 écrits dans %2 sur le récepteur %3</translation>
    </message>
    <message>
        <source>&lt;sym&gt; of waypoints (repeatable): CLASS=SYMBOL for the class CLASS names (its catalog path as given, or its layer or file name), a bare SYMBOL for every class without one of its own</source>
        <translation>&lt;sym&gt; des points de cheminement (répétable)&#xa0;: CLASS=SYMBOL pour la classe que désigne CLASS (son chemin de catalogue tel qu&apos;indiqué, ou son nom de couche ou de fichier), un SYMBOL seul pour chaque classe qui n&apos;a pas le sien</translation>
    </message>
    <message>
        <source>Polylines as routes (&lt;rte&gt;, one per path) instead of tracks</source>
        <translation>Polylignes en itinéraires (&lt;rte&gt;, un par chemin) au lieu de traces</translation>
    </message>
    <message>
        <source>No route holds more than N points: longer ones are simplified as with --max-track-points</source>
        <translation>Aucun itinéraire ne contient plus de N points&#xa0;: les plus longs sont simplifiés comme avec --max-track-points</translation>
    </message>
    <message>
        <source>--list-devices takes no feature classes and no output</source>
        <translation>--list-devices n&apos;accepte ni classes d&apos;entités ni sortie</translation>
    </message>
    <message>
        <source>No receiver found: no mounted file system holds a Garmin/GPX folder</source>
        <translation>Aucun récepteur trouvé&#xa0;: aucun système de fichiers monté ne contient de dossier Garmin/GPX</translation>
    </message>
    <message>
        <source>No receiver found at %1: it holds no Garmin/GPX folder; nothing was written</source>
        <translation>Aucun récepteur trouvé sur %1&#xa0;: il ne contient pas de dossier Garmin/GPX&#x202f;; rien n&apos;a été écrit</translation>
    </message>
    <message>
        <source>No receiver found: no mounted file system holds a Garmin/GPX folder; nothing was written</source>
        <translation>Aucun récepteur trouvé&#xa0;: aucun système de fichiers monté ne contient de dossier Garmin/GPX&#x202f;; rien n&apos;a été écrit</translation>
    </message>
    <message numerus="yes">
        <source>%Ln receivers are mounted; name one with --device MOUNTPOINT:</source>
        <translation>
            <numerusform>%Ln récepteur est monté&#x202f;; indiquez-le avec --device MOUNTPOINT&#xa0;:</numerusform>
            <numerusform>%Ln récepteurs sont montés&#x202f;; indiquez-en un avec --device MOUNTPOINT&#xa0;:</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 requires %2</source>
        <translation>%1 nécessite %2</translation>
    </message>
    <message>
        <source>%1: 1 required %2 missing</source>
        <translation>%1&#xa0;: 1 valeur requise (%2) manquante</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n required %2 missing</source>
        <translation>
            <numerusform>%1&#xa0;: %n valeur requise (%2) manquante</numerusform>
            <numerusform>%1&#xa0;: %n valeurs requises (%2) manquantes</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: At Most %2 required but received %3</source>
        <translation>%1&#xa0;: au plus %2 autorisé, mais %3 indiqués</translation>
    </message>
    <message>
        <source>%1: Value %2 is not a positive whole number</source>
        <translation>%1&#xa0;: la valeur %2 n&apos;est pas un nombre entier positif</translation>
    </message>
    <message>
        <source>--device and -o name two places for the file: with --device, -o gives the file&apos;s name alone</source>
        <translation>--device et -o désignent deux emplacements pour le fichier&#xa0;: avec --device, -o donne seulement le nom du fichier</translation>
    </message>
    <message>
        <source>-o %1: a receiver takes only files whose names end in .gpx</source>
        <translation>-o %1&#xa0;: un récepteur ne prend que les fichiers dont le nom se termine par .gpx</translation>
    </message>
    <message>
        <source>An existing folder receives PATH/gpx.gpx; any other path is the file itself, replaced only when complete; - is standard output (default: gpx.gpx in the current folder). With --device, a file name alone: NAME.gpx in the receiver&apos;s folder</source>
        <translation>Un dossier existant reçoit PATH/gpx.gpx&#x202f;; tout autre chemin est le fichier lui-même, remplacé seulement une fois complet&#x202f;; - est la sortie standard (par défaut&#xa0;: gpx.gpx dans le dossier courant). Avec --device, un nom de fichier seul&#xa0;: NAME.gpx dans le dossier du récepteur</translation>
    </message>
    <message>
        <source>Writes gpx.gpx (or -o NAME.gpx) into the GPX folder of the GPS receiver mounted at MOUNTPOINT, or of the one receiver mounted: the first folder its Garmin/GarminDevice.xml names that is there, else Garmin/GPX, else Garmin/NewFiles</source>
        <translation>Écrit gpx.gpx (ou -o NAME.gpx) dans le dossier GPX du récepteur GPS monté sur MOUNTPOINT, ou du seul récepteur monté&#xa0;: le premier dossier existant que désigne son Garmin/GarminDevice.xml, sinon Garmin/GPX, sinon Garmin/NewFiles</translation>
    </message>
    <message>
        <source>List the GPS receivers mounted as USB storage: mount point, the folder the file goes to, name; below, the limits each keeps and where they come from</source>
        <translation>Lister les récepteurs GPS montés comme stockage USB&#xa0;: point de montage, dossier où va le fichier, nom&#x202f;; en dessous, les limites de chacun et leur origine</translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>avertissement&#xa0;: %1</translation>
    </message>
    <message>
        <source>1 point per route</source>
        <translation>1 point par itinéraire</translation>
    </message>
    <message numerus="yes">
        <source>%Ln points per route</source>
        <translation>
            <numerusform>%Ln point par itinéraire</numerusform>
            <numerusform>%Ln points par itinéraire</numerusform>
        </translation>
    </message>
    <message>
        <source>1 point per track</source>
        <translation>1 point par trace</translation>
    </message>
    <message numerus="yes">
        <source>%Ln points per track</source>
        <translation>
            <numerusform>%Ln point par trace</numerusform>
            <numerusform>%Ln points par trace</numerusform>
        </translation>
    </message>
    <message>
        <source>names of 1 character</source>
        <translation>noms de 1 caractère</translation>
    </message>
    <message numerus="yes">
        <source>names of %Ln characters</source>
        <translation>
            <numerusform>noms de %Ln caractère</numerusform>
            <numerusform>noms de %Ln caractères</numerusform>
        </translation>
    </message>
    <message>
        <source>limits: %1 (device file: %2)</source>
        <translation>limites&#xa0;: %1 (fichier d&apos;appareil&#xa0;: %2)</translation>
    </message>
    <message>
        <source>limits: %1 (receiver model table: %2)</source>
        <translation>limites&#xa0;: %1 (table des modèles de récepteurs&#xa0;: %2)</translation>
    </message>
    <message>
        <source>limits: none known</source>
        <translation>limites&#xa0;: aucune connue</translation>
    </message>
    <message>
        <source>%1 not usable: %2; the folder was found by its name</source>
        <translation>%1 inutilisable&#xa0;: %2&#x202f;; le dossier a été trouvé par son nom</translation>
    </message>
    <message>
        <source>none of the folders %1 names is on the volume; the folder was found by its name</source>
        <translation>aucun des dossiers que désigne %1 n&apos;est sur le volume&#x202f;; le dossier a été trouvé par son nom</translation>
    </message>
    <message>
        <source>--list-receiver-models takes no feature classes and no output</source>
        <translation>--list-receiver-models ne prend ni classe d&apos;entités ni sortie</translation>
    </message>
    <message>
        <source>What the receiver keeps, any of waypoints=N, routes=N, route-points=N, tracks=N, track-points=N, name-length=N, before the limits of its device file and of the model table: tracks above track-points are split, routes simplified, names shortened; a file still beyond them is not written</source>
        <translation>Ce que garde le récepteur, parmi waypoints=N, routes=N, route-points=N, tracks=N, track-points=N, name-length=N, avant les limites de son fichier d&apos;appareil et de la table des modèles&#xa0;: les traces au-delà de track-points sont découpées, les itinéraires simplifiés, les noms raccourcis&#x202f;; un fichier qui les dépasse encore n&apos;est pas écrit</translation>
    </message>
    <message>
        <source>The limits of this model of the receiver model table, without a device or where its device file states none (--list-receiver-models)</source>
        <translation>Les limites de ce modèle de la table des modèles de récepteurs, sans appareil ou là où son fichier d&apos;appareil n&apos;en indique aucune (--list-receiver-models)</translation>
    </message>
    <message>
        <source>List the receiver models of the table and what each keeps, then stop</source>
        <translation>Lister les modèles de récepteurs de la table et ce que chacun garde, puis s&apos;arrêter</translation>
    </message>
    <message>
        <source>Write the file even when it holds more waypoints, routes or tracks than the receiver keeps (a warning, exit status 3)</source>
        <translation>Écrire le fichier même s&apos;il contient plus de points de cheminement, d&apos;itinéraires ou de traces que le récepteur n&apos;en garde (un avertissement, code de sortie 3)</translation>
    </message>
    <message>
        <source>--limits %1: %2</source>
        <translation>--limits %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>--receiver-model %1: no such model in the receiver model table (--list-receiver-models lists them)</source>
        <translation>--receiver-model %1&#xa0;: aucun modèle de ce nom dans la table des modèles de récepteurs (--list-receiver-models les liste)</translation>
    </message>
    <message>
        <source>no limits known</source>
        <translation>aucune limite connue</translation>
    </message>
    <message>
        <source>source: %1</source>
        <translation>source&#xa0;: %1</translation>
    </message>
    <message>
        <source>The tracks of a feature class that share a name as one track, their paths its segments in feature order: a network of line pieces in few tracks</source>
        <translation>Les traces d&apos;une classe d&apos;entités de même nom en une seule trace, leurs chemins ses segments dans l&apos;ordre des entités&#xa0;: un réseau de tronçons en peu de traces</translation>
    </message>
    <message>
        <source>--merge-tracks (for lines in many pieces of one name) or fewer feature classes bring the file within the receiver&apos;s limits; --ignore-limits writes it anyway.</source>
        <translation>--merge-tracks (pour des lignes en nombreux tronçons d&apos;un même nom) ou moins de classes d&apos;entités ramènent le fichier dans les limites du récepteur&#x202f;; --ignore-limits l&apos;écrit quand même.</translation>
    </message>
</context>
<context>
    <name>CompletionBox</name>
    <message>
        <source>1 waypoint</source>
        <translation>1 point de cheminement</translation>
    </message>
    <message numerus="yes">
        <source>%1 waypoints</source>
        <translation>
            <numerusform>%1 point de cheminement</numerusform>
            <numerusform>%1 points de cheminement</numerusform>
        </translation>
    </message>
    <message>
        <source>1 track</source>
        <translation>1 trace</translation>
    </message>
    <message numerus="yes">
        <source>%1 tracks</source>
        <translation>
            <numerusform>%1 trace</numerusform>
            <numerusform>%1 traces</numerusform>
        </translation>
    </message>
    <message>
        <source>1 track point</source>
        <translation>1 point de trace</translation>
    </message>
    <message numerus="yes">
        <source>%1 track points</source>
        <translation>
            <numerusform>%1 point de trace</numerusform>
            <numerusform>%1 points de trace</numerusform>
        </translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ouvrir le dossier</translation>
    </message>
    <message>
        <source>1 route</source>
        <translation>1 itinéraire</translation>
    </message>
    <message numerus="yes">
        <source>%1 routes</source>
        <translation>
            <numerusform>%1 itinéraire</numerusform>
            <numerusform>%1 itinéraires</numerusform>
        </translation>
    </message>
    <message>
        <source>1 route point</source>
        <translation>1 point d&apos;itinéraire</translation>
    </message>
    <message numerus="yes">
        <source>%1 route points</source>
        <translation>
            <numerusform>%1 point d&apos;itinéraire</numerusform>
            <numerusform>%1 points d&apos;itinéraire</numerusform>
        </translation>
    </message>
    <message>
        <source>Written to the GPS receiver %1:</source>
        <translation>Écrit sur le récepteur GPS %1&#xa0;:</translation>
    </message>
    <message>
        <source>1 track split into %1 tracks</source>
        <translation>1 trace découpée en %1 traces</translation>
    </message>
    <message numerus="yes">
        <source>%1 tracks split into %2 tracks</source>
        <translation>
            <numerusform>%1 trace découpée en %2 traces</numerusform>
            <numerusform>%1 traces découpées en %2 traces</numerusform>
        </translation>
    </message>
    <message>
        <source>1 track segment simplified</source>
        <translation>1 segment de trace simplifié</translation>
    </message>
    <message numerus="yes">
        <source>%1 track segments simplified</source>
        <translation>
            <numerusform>%1 segment de trace simplifié</numerusform>
            <numerusform>%1 segments de trace simplifiés</numerusform>
        </translation>
    </message>
    <message>
        <source>1 route simplified</source>
        <translation>1 itinéraire simplifié</translation>
    </message>
    <message numerus="yes">
        <source>%1 routes simplified</source>
        <translation>
            <numerusform>%1 itinéraire simplifié</numerusform>
            <numerusform>%1 itinéraires simplifiés</numerusform>
        </translation>
    </message>
    <message>
        <source>1 name shortened</source>
        <translation>1 nom raccourci</translation>
    </message>
    <message numerus="yes">
        <source>%1 names shortened</source>
        <translation>
            <numerusform>%1 nom raccourci</numerusform>
            <numerusform>%1 noms raccourcis</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ConversionCommand</name>
    <message>
        <source>%1<byte value="xd"/>
Nothing was converted; %2 was not changed.</source>
        <translation>%1<byte value="xd"/>
Rien n&apos;a été converti&#x202f;; %2 n&apos;a pas été modifié.</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
The GPX file was not written.</source>
        <translation>%1<byte value="xd"/>
Le fichier GPX n&apos;a pas été écrit.</translation>
    </message>
    <message>
        <source>Please select an output location</source>
        <translation>Veuillez choisir un emplacement de sortie</translation>
    </message>
    <message>
        <source>Conversion cancelled. %1 was not changed.</source>
        <translation>Conversion annulée. %1 n&apos;a pas été modifié.</translation>
    </message>
    <message>
        <source>Out of memory: the conversion needs more memory than there is.</source>
        <translation>Mémoire épuisée&#xa0;: la conversion a besoin de plus de mémoire qu&apos;il n&apos;y en a.</translation>
    </message>
    <message>
        <source>Cannot read %1<byte value="xd"/>
%2 was not changed.</source>
        <translation>Impossible de lire %1<byte value="xd"/>
%2 n&apos;a pas été modifié.</translation>
    </message>
    <message>
        <source>Conversion completed</source>
        <translation>Conversion terminée</translation>
    </message>
    <message numerus="yes">
        <source>%Ln waypoints: the receiver keeps %1</source>
        <translation>
            <numerusform>%Ln point de cheminement&#xa0;: le récepteur en garde %1</numerusform>
            <numerusform>%Ln points de cheminement&#xa0;: le récepteur en garde %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln routes: the receiver keeps %1</source>
        <translation>
            <numerusform>%Ln itinéraire&#xa0;: le récepteur en garde %1</numerusform>
            <numerusform>%Ln itinéraires&#xa0;: le récepteur en garde %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln tracks: the receiver keeps %1</source>
        <translation>
            <numerusform>%Ln trace&#xa0;: le récepteur en garde %1</numerusform>
            <numerusform>%Ln traces&#xa0;: le récepteur en garde %1</numerusform>
        </translation>
    </message>
    <message>
        <source>The GPX file holds more than the receiver keeps:<byte value="xd"/>
%1<byte value="xd"/>
Nothing was written; %2 was not changed.</source>
        <translation>Le fichier GPX contient plus que ce que le récepteur garde&#xa0;:<byte value="xd"/>
%1<byte value="xd"/>
Rien n&apos;a été écrit&#x202f;; %2 n&apos;a pas été modifié.</translation>
    </message>
    <message>
        <source>The GPX file holds more than the receiver keeps and was written anyway:<byte value="xd"/>
%1</source>
        <translation>Le fichier GPX contient plus que ce que le récepteur garde et a été écrit quand même&#xa0;:<byte value="xd"/>
%1</translation>
    </message>
</context>
<context>
    <name>DatabaseCatalog</name>
    <message>
        <source>a query of the database failed</source>
        <translation>une requête de la base de données a échoué</translation>
    </message>
    <message>
        <source>the database cannot be opened</source>
        <translation>la base de données ne peut pas être ouverte</translation>
    </message>
    <message>
        <source>the database has no PostGIS, so it holds no feature classes</source>
        <translation>la base de données n&apos;a pas PostGIS et ne contient donc aucune classe d&apos;entités</translation>
    </message>
    <message>
        <source>not a connection string: write key=value pairs, values with blanks or &apos;/&apos; in single quotes</source>
        <translation>ce n&apos;est pas une chaîne de connexion&#xa0;: écrivez des paires key=value, les valeurs contenant des espaces ou «&#xa0;/&#xa0;» entre apostrophes</translation>
    </message>
    <message>
        <source>there is no table or view %1.%2</source>
        <translation>il n&apos;y a pas de table ni de vue %1.%2</translation>
    </message>
    <message>
        <source>permission denied for table %1.%2</source>
        <translation>permission refusée pour la table %1.%2</translation>
    </message>
    <message>
        <source>%1.%2 has no geometry column, so it is no feature class</source>
        <translation>%1.%2 n&apos;a pas de colonne de géométrie et n&apos;est donc pas une classe d&apos;entités</translation>
    </message>
    <message>
        <source>name a feature class as %1/schema.table</source>
        <translation>indiquez une classe d&apos;entités sous la forme %1/schema.table</translation>
    </message>
    <message>
        <source>GDAL cannot open the table</source>
        <translation>GDAL ne peut pas ouvrir la table</translation>
    </message>
    <message>
        <source>the table can no longer be read</source>
        <translation>la table ne peut plus être lue</translation>
    </message>
    <message>
        <source>Schema</source>
        <translation>Schéma</translation>
    </message>
    <message>
        <source>there is no schema &apos;%1&apos; with feature classes</source>
        <translation>il n&apos;y a pas de schéma «&#xa0;%1&#xa0;» contenant des classes d&apos;entités</translation>
    </message>
    <message numerus="yes">
        <source>has %Ln geometry columns; name one of them, such as %1</source>
        <translation>
            <numerusform>a %Ln colonne de géométrie&#x202f;; indiquez-la, par exemple %1</numerusform>
            <numerusform>a %Ln colonnes de géométrie&#x202f;; indiquez-en une, par exemple %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DatabaseConnections</name>
    <message>
        <source>PostgreSQL Service</source>
        <translation>Service PostgreSQL</translation>
    </message>
    <message>
        <source>PostgreSQL Connection</source>
        <translation>Connexion PostgreSQL</translation>
    </message>
    <message>
        <source>Add Database Connection...</source>
        <translation>Ajouter une connexion à une base de données...</translation>
    </message>
    <message>
        <source>Add Database Connection</source>
        <translation>Ajouter une connexion à une base de données</translation>
    </message>
    <message>
        <source>localhost, or a socket folder such as /run/postgresql</source>
        <translation>localhost, ou un dossier de socket comme /run/postgresql</translation>
    </message>
    <message>
        <source>Host:</source>
        <translation>Hôte&#xa0;:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port&#xa0;:</translation>
    </message>
    <message>
        <source>Database:</source>
        <translation>Base de données&#xa0;:</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Utilisateur&#xa0;:</translation>
    </message>
    <message>
        <source>Database Password</source>
        <translation>Mot de passe de la base de données</translation>
    </message>
    <message>
        <source>%1: %2

Password:</source>
        <translation>%1&#xa0;: %2

Mot de passe&#xa0;:</translation>
    </message>
</context>
<context>
    <name>DeviceFile</name>
    <message>
        <source>it declares entities</source>
        <translation>il déclare des entités</translation>
    </message>
    <message>
        <source>its elements are nested too deeply</source>
        <translation>ses éléments sont imbriqués trop profondément</translation>
    </message>
    <message>
        <source>it is not a device description</source>
        <translation>ce n&apos;est pas une description d&apos;appareil</translation>
    </message>
    <message>
        <source>it is larger than 1 MiB</source>
        <translation>il dépasse 1 Mio</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>il est vide</translation>
    </message>
    <message>
        <source>not enough memory to read it</source>
        <translation>pas assez de mémoire pour le lire</translation>
    </message>
    <message>
        <source>not well-formed XML at line %1: %2</source>
        <translation>XML mal formé à la ligne %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>il ne peut pas être lu</translation>
    </message>
</context>
<context>
    <name>FeatureClass</name>
    <message>
        <source>cannot be read from record %1 on</source>
        <translation>ne peut pas être lu à partir de l&apos;enregistrement %1</translation>
    </message>
    <message>
        <source>has changed since it was opened: its fields are not the same</source>
        <translation>a changé depuis son ouverture&#xa0;: ses champs ne sont plus les mêmes</translation>
    </message>
    <message>
        <source>mixed</source>
        <translation>mixte</translation>
    </message>
    <message>
        <source>point</source>
        <translation>point</translation>
    </message>
    <message>
        <source>multipoint</source>
        <translation>multipoint</translation>
    </message>
    <message>
        <source>polyline</source>
        <translation>polyligne</translation>
    </message>
    <message>
        <source>polygon</source>
        <translation>polygone</translation>
    </message>
    <message>
        <source>no geometry</source>
        <translation>sans géométrie</translation>
    </message>
    <message>
        <source>other</source>
        <translation>autre</translation>
    </message>
    <message>
        <source>Unknown</source>
        <comment>coordinate system</comment>
        <translation>Inconnu</translation>
    </message>
    <message>
        <source>Unnamed</source>
        <comment>coordinate system</comment>
        <translation>Sans nom</translation>
    </message>
    <message>
        <source>Int16</source>
        <comment>field type</comment>
        <translation>Entier 16 bits</translation>
    </message>
    <message>
        <source>Boolean</source>
        <comment>field type</comment>
        <translation>Booléen</translation>
    </message>
    <message>
        <source>Integer64</source>
        <comment>field type</comment>
        <translation>Entier 64 bits</translation>
    </message>
    <message>
        <source>Integer</source>
        <comment>field type</comment>
        <translation>Entier</translation>
    </message>
    <message>
        <source>Float32</source>
        <comment>field type</comment>
        <translation>Réel 32 bits</translation>
    </message>
    <message>
        <source>Real</source>
        <comment>field type</comment>
        <translation>Réel</translation>
    </message>
    <message>
        <source>String</source>
        <comment>field type</comment>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Date</source>
        <comment>field type</comment>
        <translation>Date</translation>
    </message>
    <message>
        <source>Time</source>
        <comment>field type</comment>
        <translation>Heure</translation>
    </message>
    <message>
        <source>DateTime</source>
        <comment>field type</comment>
        <translation>Date et heure</translation>
    </message>
    <message>
        <source>Binary</source>
        <comment>field type</comment>
        <translation>Binaire</translation>
    </message>
    <message>
        <source>IntegerList</source>
        <comment>field type</comment>
        <translation>Liste d&apos;entiers</translation>
    </message>
    <message>
        <source>Integer64List</source>
        <comment>field type</comment>
        <translation>Liste d&apos;entiers 64 bits</translation>
    </message>
    <message>
        <source>RealList</source>
        <comment>field type</comment>
        <translation>Liste de réels</translation>
    </message>
    <message>
        <source>StringList</source>
        <comment>field type</comment>
        <translation>Liste de textes</translation>
    </message>
</context>
<context>
    <name>FeatureClassConversion</name>
    <message>
        <source>Projection information is missing. Please define the projection of the input featureclass: %1.<byte value="xd"/>
This featureclass was not included in the GPX file</source>
        <translation>Les informations de projection sont absentes. Veuillez définir la projection de la classe d&apos;entités en entrée&#xa0;: %1.<byte value="xd"/>
Cette classe d&apos;entités n&apos;a pas été incluse dans le fichier GPX</translation>
    </message>
    <message>
        <source>Feature type not supported, shape type %1</source>
        <translation>Type d&apos;entité non pris en charge, type de forme %1</translation>
    </message>
    <message>
        <source>1 feature of %1 left out</source>
        <translation>1 entité de %1 ignorée</translation>
    </message>
    <message numerus="yes">
        <source>%Ln features of %1 left out</source>
        <translation>
            <numerusform>%Ln entité de %1 ignorée</numerusform>
            <numerusform>%Ln entités de %1 ignorées</numerusform>
        </translation>
    </message>
    <message>
        <source>Error occured while projecting point:<byte value="xd"/>
%1 %2<byte value="xd"/>
%3</source>
        <translation>Erreur lors de la projection d&apos;un point&#xa0;:<byte value="xd"/>
%1 %2<byte value="xd"/>
%3</translation>
    </message>
    <message>
        <source>Nothing of %1 was included in the GPX file</source>
        <translation>Rien de %1 n&apos;a été inclus dans le fichier GPX</translation>
    </message>
    <message>
        <source>1 point of %1 could not be projected to WGS 84 and was left out of the GPX file</source>
        <translation>1 point de %1 n&apos;a pas pu être projeté en WGS 84 et a été omis du fichier GPX</translation>
    </message>
    <message numerus="yes">
        <source>%Ln points of %1 could not be projected to WGS 84 and were left out of the GPX file</source>
        <translation>
            <numerusform>%Ln point de %1 n&apos;a pas pu être projeté en WGS 84 et a été omis du fichier GPX</numerusform>
            <numerusform>%Ln points de %1 n&apos;ont pas pu être projetés en WGS 84 et ont été omis du fichier GPX</numerusform>
        </translation>
    </message>
    <message>
        <source>Errore in fetureClassToGPX: %1 %2</source>
        <translation>Erreur dans fetureClassToGPX&#xa0;: %1 %2</translation>
    </message>
    <message>
        <source>1 track segment of %1 held more than %2 points and was simplified; no dropped vertex lies farther than %3 m from the line written</source>
        <translation>1 segment de trace de %1 contenait plus de %2 points et a été simplifié&#x202f;; aucun sommet supprimé n&apos;est à plus de %3 m de la ligne écrite</translation>
    </message>
    <message numerus="yes">
        <source>%Ln track segments of %1 held more than %2 points and were simplified; no dropped vertex lies farther than %3 m from the line written</source>
        <translation>
            <numerusform>%Ln segment de trace de %1 contenait plus de %2 points et a été simplifié&#x202f;; aucun sommet supprimé n&apos;est à plus de %3 m de la ligne écrite</numerusform>
            <numerusform>%Ln segments de trace de %1 contenaient plus de %2 points et ont été simplifiés&#x202f;; aucun sommet supprimé n&apos;est à plus de %3 m de la ligne écrite</numerusform>
        </translation>
    </message>
    <message>
        <source>While reading %1:<byte value="xd"/>
%2</source>
        <translation>Lors de la lecture de %1&#xa0;:<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>Error occured while reading feature:<byte value="xd"/>
%1 %2<byte value="xd"/>
1 feature of %3 could not be read and was left out of the GPX file</source>
        <translation>Erreur lors de la lecture d&apos;une entité&#xa0;:<byte value="xd"/>
%1 %2<byte value="xd"/>
1 entité de %3 n&apos;a pas pu être lue et a été omise du fichier GPX</translation>
    </message>
    <message numerus="yes">
        <source>Error occured while reading feature:<byte value="xd"/>
%1 %2<byte value="xd"/>
%Ln features of %3 could not be read and were left out of the GPX file</source>
        <translation>
            <numerusform>Erreur lors de la lecture d&apos;une entité&#xa0;:<byte value="xd"/>
%1 %2<byte value="xd"/>
%Ln entité de %3 n&apos;a pas pu être lue et a été omise du fichier GPX</numerusform>
            <numerusform>Erreur lors de la lecture d&apos;une entité&#xa0;:<byte value="xd"/>
%1 %2<byte value="xd"/>
%Ln entités de %3 n&apos;ont pas pu être lues et ont été omises du fichier GPX</numerusform>
        </translation>
    </message>
    <message>
        <source>Only a ballpark datum shift from %1 to WGS 84 is known (no transformation grid, no published parameters): positions of %2 may be off by up to some hundred metres</source>
        <translation>Seul un décalage de datum approximatif de %1 vers WGS 84 est connu (pas de grille de transformation, pas de paramètres publiés)&#xa0;: les positions de %2 peuvent être décalées de quelques centaines de mètres</translation>
    </message>
    <message>
        <source>1 route of %1 held more than %2 points and was simplified; no dropped vertex lies farther than %3 m from the line written</source>
        <translation>1 itinéraire de %1 contenait plus de %2 points et a été simplifié&#x202f;; aucun sommet supprimé n&apos;est à plus de %3 m de la ligne écrite</translation>
    </message>
    <message numerus="yes">
        <source>%Ln routes of %1 held more than %2 points and were simplified; no dropped vertex lies farther than %3 m from the line written</source>
        <translation>
            <numerusform>%Ln itinéraire de %1 contenait plus de %2 points et a été simplifié&#x202f;; aucun sommet supprimé n&apos;est à plus de %3 m de la ligne écrite</numerusform>
            <numerusform>%Ln itinéraires de %1 contenaient plus de %2 points et ont été simplifiés&#x202f;; aucun sommet supprimé n&apos;est à plus de %3 m de la ligne écrite</numerusform>
        </translation>
    </message>
    <message>
        <source>1 track of %1 held more than %2 points and was split into %3 tracks</source>
        <translation>1 trace de %1 comptait plus de %2 points et a été découpée en %3 traces</translation>
    </message>
    <message numerus="yes">
        <source>%Ln tracks of %1 held more than %2 points and were split into %3 tracks</source>
        <translation>
            <numerusform>%Ln trace de %1 comptait plus de %2 points et a été découpée en %3 traces</numerusform>
            <numerusform>%Ln traces de %1 comptaient plus de %2 points et ont été découpées en %3 traces</numerusform>
        </translation>
    </message>
    <message>
        <source>1 track of %1 written as %2 tracks by its name</source>
        <translation>1 trace de %1 écrite en %2 traces d&apos;après son nom</translation>
    </message>
    <message numerus="yes">
        <source>%Ln tracks of %1 merged by their names into %2 tracks</source>
        <translation>
            <numerusform>%Ln trace de %1 fusionnée d&apos;après son nom en %2 traces</numerusform>
            <numerusform>%Ln traces de %1 fusionnées d&apos;après leurs noms en %2 traces</numerusform>
        </translation>
    </message>
    <message>
        <source>1 name of %1 was shortened to %2 characters</source>
        <translation>1 nom de %1 a été raccourci à %2 caractères</translation>
    </message>
    <message numerus="yes">
        <source>%Ln names of %1 were shortened to %2 characters</source>
        <translation>
            <numerusform>%Ln nom de %1 a été raccourci à %2 caractères</numerusform>
            <numerusform>%Ln noms de %1 ont été raccourcis à %2 caractères</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FeatureClassSummary</name>
    <message>
        <source>? features</source>
        <translation>? entités</translation>
    </message>
    <message>
        <source>about 1 feature (estimate)</source>
        <translation>environ 1 entité (estimation)</translation>
    </message>
    <message numerus="yes">
        <source>about %Ln features (estimate)</source>
        <translation>
            <numerusform>environ %Ln entité (estimation)</numerusform>
            <numerusform>environ %Ln entités (estimation)</numerusform>
        </translation>
    </message>
    <message>
        <source>1 feature</source>
        <translation>1 entité</translation>
    </message>
    <message numerus="yes">
        <source>%Ln features</source>
        <translation>
            <numerusform>%Ln entité</numerusform>
            <numerusform>%Ln entités</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>GisRuntime</name>
    <message>
        <source>(1 more message)</source>
        <translation>(1 message de plus)</translation>
    </message>
    <message>
        <source>a query of the database failed: %1</source>
        <translation>une requête de la base de données a échoué&#xa0;: %1</translation>
    </message>
    <message numerus="yes">
        <source>(%Ln more messages)</source>
        <translation>
            <numerusform>(%Ln message de plus)</numerusform>
            <numerusform>(%Ln messages de plus)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>GpxReader</name>
    <message>
        <source>%1: out of memory</source>
        <translation>%1&#xa0;: mémoire épuisée</translation>
    </message>
    <message>
        <source>%1: not a GPX document</source>
        <translation>%1&#xa0;: ce n&apos;est pas un document GPX</translation>
    </message>
    <message>
        <source>%1, line %2: %3</source>
        <translation>%1, ligne %2&#xa0;: %3</translation>
    </message>
    <message>
        <source>not a GPX document</source>
        <translation>ce n&apos;est pas un document GPX</translation>
    </message>
    <message>
        <source>%1: the file could not be read</source>
        <translation>%1&#xa0;: le fichier n&apos;a pas pu être lu</translation>
    </message>
    <message>
        <source>%1: the file is empty</source>
        <translation>%1&#xa0;: le fichier est vide</translation>
    </message>
    <message>
        <source>%1: not a GPX document (line %2: %3)</source>
        <translation>%1&#xa0;: ce n&apos;est pas un document GPX (ligne %2&#xa0;: %3)</translation>
    </message>
</context>
<context>
    <name>Licence</name>
    <message>
        <source>Copyright (c) 2026 fc2gpx developers. MIT License: free software, without warranty.</source>
        <translation>Copyright (c) 2026 les développeurs de fc2gpx. Licence MIT&#xa0;: logiciel libre, sans garantie.</translation>
    </message>
</context>
<context>
    <name>MapGeometry</name>
    <message>
        <source>E</source>
        <comment>compass point: east</comment>
        <translation>E</translation>
    </message>
    <message>
        <source>W</source>
        <comment>compass point: west</comment>
        <translation>O</translation>
    </message>
    <message>
        <source>N</source>
        <comment>compass point: north</comment>
        <translation>N</translation>
    </message>
    <message>
        <source>S</source>
        <comment>compass point: south</comment>
        <translation>S</translation>
    </message>
</context>
<context>
    <name>MapPreview</name>
    <message>
        <source>%1 - Map</source>
        <translation>%1 – Carte</translation>
    </message>
    <message>
        <source>Reading the converted feature classes ...</source>
        <translation>Lecture des classes d&apos;entités converties...</translation>
    </message>
    <message>
        <source>Reading %1 ...</source>
        <translation>Lecture de %1...</translation>
    </message>
    <message>
        <source>Show on Map</source>
        <translation>Afficher sur la carte</translation>
    </message>
    <message numerus="yes">
        <source>%Ln feature classes - Map</source>
        <translation>
            <numerusform>%Ln classe d&apos;entités – Carte</numerusform>
            <numerusform>%Ln classes d&apos;entités – Carte</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MapScene</name>
    <message>
        <source>Waypoints</source>
        <translation>Points de cheminement</translation>
    </message>
    <message>
        <source>Routes</source>
        <translation>Itinéraires</translation>
    </message>
    <message>
        <source>Tracks</source>
        <translation>Traces</translation>
    </message>
</context>
<context>
    <name>MessageBoxReporter</name>
    <message>
        <source>The GPX file holds more than the receiver keeps:</source>
        <translation>Le fichier GPX contient plus que ce que le récepteur garde&#xa0;:</translation>
    </message>
    <message>
        <source>Cancel writes nothing and leaves an earlier file as it was.</source>
        <translation>Annuler n&apos;écrit rien et laisse un fichier antérieur tel quel.</translation>
    </message>
    <message>
        <source>Write anyway</source>
        <translation>Écrire quand même</translation>
    </message>
</context>
<context>
    <name>OutputChecks</name>
    <message>
        <source>it cannot be read to make sure it is a GPX file: %1</source>
        <translation>il ne peut pas être lu pour vérifier qu&apos;il s&apos;agit d&apos;un fichier GPX&#xa0;: %1</translation>
    </message>
    <message>
        <source>it is a file of the input %1</source>
        <translation>c&apos;est un fichier de l&apos;entrée %1</translation>
    </message>
    <message>
        <source>it is %1, a file of the input %2</source>
        <translation>c&apos;est %1, un fichier de l&apos;entrée %2</translation>
    </message>
    <message>
        <source>it exists and is not a GPX file</source>
        <translation>il existe et n&apos;est pas un fichier GPX</translation>
    </message>
</context>
<context>
    <name>OutputFile</name>
    <message>
        <source>it is a socket, not a file</source>
        <translation>c&apos;est un socket, pas un fichier</translation>
    </message>
    <message>
        <source>it is a block device, not a file</source>
        <translation>c&apos;est un périphérique bloc, pas un fichier</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n&apos;est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>la sortie standard</translation>
    </message>
    <message>
        <source>it was replaced while being opened</source>
        <translation>il a été remplacé pendant son ouverture</translation>
    </message>
    <message>
        <source>no file name given</source>
        <translation>aucun nom de fichier indiqué</translation>
    </message>
    <message>
        <source>the file is already closed</source>
        <translation>le fichier est déjà fermé</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d&apos;écrire %1&#xa0;: %2</translation>
    </message>
</context>
<context>
    <name>Projection</name>
    <message>
        <source>cannot read the coordinate system text: %1</source>
        <translation>le texte du système de coordonnées ne peut pas être lu&#xa0;: %1</translation>
    </message>
    <message>
        <source>no transformation to WGS 84 can be made</source>
        <translation>aucune transformation vers WGS 84 ne peut être établie</translation>
    </message>
    <message>
        <source>PROJ cannot find its database proj.db%1: set PROJ_DATA to the folder that holds proj.db (on Debian /usr/share/proj). Without it coordinates cannot be projected to WGS 84 reliably.</source>
        <translation>PROJ ne trouve pas sa base de données proj.db%1&#xa0;: définissez PROJ_DATA sur le dossier qui contient proj.db (sous Debian /usr/share/proj). Sans elle, les coordonnées ne peuvent pas être projetées de façon fiable en WGS 84.</translation>
    </message>
    <message>
        <source>the point cannot be transformed to WGS 84</source>
        <translation>le point ne peut pas être transformé en WGS 84</translation>
    </message>
    <message>
        <source>the result lies outside latitude -90..90 or longitude -180..180 (are the coordinate system and the data in the same units?)</source>
        <translation>le résultat est hors des latitudes -90..90 ou des longitudes -180..180 (le système de coordonnées et les données ont-ils les mêmes unités&#x202f;?)</translation>
    </message>
    <message>
        <source>the transformation to WGS 84 cannot be copied: %1</source>
        <translation>la transformation vers WGS 84 ne peut pas être copiée&#xa0;: %1</translation>
    </message>
    <message>
        <source>no reason given</source>
        <translation>aucune raison indiquée</translation>
    </message>
</context>
<context>
    <name>ReceiverLimits</name>
    <message>
        <source>no limit given</source>
        <translation>aucune limite donnée</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not one of waypoints=N, routes=N, route-points=N, tracks=N, track-points=N, name-length=N</source>
        <translation>«&#xa0;%1&#xa0;» n&apos;est pas l&apos;un de waypoints=N, routes=N, route-points=N, tracks=N, track-points=N, name-length=N</translation>
    </message>
    <message>
        <source>&apos;%1&apos;: the number is missing</source>
        <translation>«&#xa0;%1&#xa0;»&#xa0;: le nombre manque</translation>
    </message>
    <message>
        <source>&apos;%1&apos;: %2 is not a whole number</source>
        <translation>«&#xa0;%1&#xa0;»&#xa0;: %2 n&apos;est pas un nombre entier</translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation>%1 est donné deux fois</translation>
    </message>
</context>
<context>
    <name>ReceiverModels</name>
    <message>
        <source>a section is written [NAME]</source>
        <translation>une section s&apos;écrit [NAME]</translation>
    </message>
    <message>
        <source>a line is written KEY = VALUE</source>
        <translation>une ligne s&apos;écrit KEY = VALUE</translation>
    </message>
    <message>
        <source>a value before the first [NAME]</source>
        <translation>une valeur avant la première section [NAME]</translation>
    </message>
    <message>
        <source>%1 is not a whole number</source>
        <translation>%1 n&apos;est pas un nombre entier</translation>
    </message>
    <message>
        <source>unknown key %1</source>
        <translation>clé inconnue %1</translation>
    </message>
</context>
<context>
    <name>SymbolOption</name>
    <message>
        <source>--symbol &apos;%1&apos;: the symbol of %2 is empty</source>
        <translation>--symbol «&#xa0;%1&#xa0;»&#xa0;: le symbole de %2 est vide</translation>
    </message>
    <message>
        <source>--symbol &apos;%1&apos;: %2 is no feature class given (by its catalog path or its name)</source>
        <translation>--symbol «&#xa0;%1&#xa0;»&#xa0;: %2 n&apos;est pas une classe d&apos;entités indiquée (par son chemin de catalogue ou son nom)</translation>
    </message>
    <message>
        <source>--symbol: the symbol is empty</source>
        <translation>--symbol&#xa0;: le symbole est vide</translation>
    </message>
</context>
<context>
    <name>TemporaryFile</name>
    <message>
        <source>cannot lock %1: %2</source>
        <translation>impossible de verrouiller %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>no free name for a temporary file in %1</source>
        <translation>aucun nom libre pour un fichier temporaire dans %1</translation>
    </message>
</context>
<context>
    <name>fc2gpx</name>
    <message>
        <source>Usage</source>
        <translation>Utilisation</translation>
    </message>
    <message>
        <source>The window of fc2gpx: converts vector feature classes into one GPX 1.0 file.
Catalog paths given start in its list; a folder or container adds the feature
class it holds, or asks which of several.
fc2gpx-cli does the same from the command line.</source>
        <translation>La fenêtre de fc2gpx&#xa0;: convertit des classes d&apos;entités vectorielles en un seul fichier GPX 1.0.
Les chemins de catalogue donnés figurent d&apos;emblée dans sa liste&#x202f;; un dossier ou un conteneur
ajoute la classe d&apos;entités qu&apos;il contient, ou demande laquelle s&apos;il en a plusieurs.
fc2gpx-cli fait de même en ligne de commande.</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Print this help message and exit</source>
        <translation>Afficher cette aide et quitter</translation>
    </message>
    <message>
        <source>Display program version information and exit</source>
        <translation>Afficher la version du programme et quitter</translation>
    </message>
    <message>
        <source>Show the map of a GPX 1.0 or 1.1 file</source>
        <translation>Afficher la carte d&apos;un fichier GPX 1.0 ou 1.1</translation>
    </message>
</context>
<context>
    <name>fc2gpx::AddFeatureClassesDialog</name>
    <message>
        <source>Look in:</source>
        <translation>Regarder dans&#xa0;:</translation>
    </message>
    <message>
        <source>Database Connections</source>
        <translation>Connexions aux bases de données</translation>
    </message>
</context>
<context>
    <name>fc2gpx::CatalogBrowser</name>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>Feature Dataset</source>
        <translation>Jeu de classes d&apos;entités</translation>
    </message>
    <message>
        <source>Feature Class</source>
        <translation>Classe d&apos;entités</translation>
    </message>
    <message>
        <source>Mixed Feature Class</source>
        <translation>Classe d&apos;entités mixte</translation>
    </message>
    <message>
        <source>Point Feature Class</source>
        <translation>Classe d&apos;entités ponctuelles</translation>
    </message>
    <message>
        <source>Multipoint Feature Class</source>
        <translation>Classe d&apos;entités multipoints</translation>
    </message>
    <message>
        <source>Polyline Feature Class</source>
        <translation>Classe d&apos;entités polylignes</translation>
    </message>
    <message>
        <source>Polygon Feature Class</source>
        <translation>Classe d&apos;entités surfaciques</translation>
    </message>
    <message>
        <source>No geometry Feature Class</source>
        <translation>Classe d&apos;entités sans géométrie</translation>
    </message>
    <message>
        <source>Other Feature Class</source>
        <translation>Autre classe d&apos;entités</translation>
    </message>
    <message>
        <source>Up one level</source>
        <translation>Remonter d&apos;un niveau</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Geometry</source>
        <translation>Géométrie</translation>
    </message>
    <message>
        <source>Coordinate System</source>
        <translation>Système de coordonnées</translation>
    </message>
    <message>
        <source>Features</source>
        <translation>Entités</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Dossier personnel</translation>
    </message>
    <message>
        <source>File System</source>
        <translation>Système de fichiers</translation>
    </message>
    <message>
        <source>Show hidden files</source>
        <translation>Afficher les fichiers cachés</translation>
    </message>
    <message>
        <source>Also show files and folders whose names start with a dot (Ctrl+H)</source>
        <translation>Afficher aussi les fichiers et dossiers dont le nom commence par un point (Ctrl+H)</translation>
    </message>
    <message>
        <source>A big file: its geometry, coordinate system and feature count are read when it is selected</source>
        <translation>Un gros fichier&#xa0;: sa géométrie, son système de coordonnées et son nombre d&apos;entités sont lus quand il est sélectionné</translation>
    </message>
</context>
<context>
    <name>fc2gpx::ConversionRun</name>
    <message>
        <source>Starting</source>
        <translation>Démarrage</translation>
    </message>
    <message>
        <source>Feature class %1 of %2</source>
        <translation>Classe d&apos;entités %1 sur %2</translation>
    </message>
    <message>
        <source>%1 of %2 features</source>
        <translation>%1 entités sur %2</translation>
    </message>
    <message>
        <source>%1 features</source>
        <translation>%1 entités</translation>
    </message>
    <message>
        <source>, %1 vertices done</source>
        <translation>, %1 sommets traités</translation>
    </message>
</context>
<context>
    <name>fc2gpx::FrmRE2DOV</name>
    <message>
        <source>Convert Featureclass to GPX</source>
        <translation>Convertir une classe d&apos;entités en GPX</translation>
    </message>
    <message>
        <source>List of featureclasses to calculate extent</source>
        <translation>Liste des classes d&apos;entités dont calculer l&apos;étendue</translation>
    </message>
    <message>
        <source>Feature Class List</source>
        <translation>Liste des classes d&apos;entités</translation>
    </message>
    <message>
        <source>List of featureclasses to convert</source>
        <translation>Liste des classes d&apos;entités à convertir</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Add one or more featureclasses to the list</source>
        <translation>Ajouter une ou plusieurs classes d&apos;entités à la liste</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Remove the selected featureclass from the list</source>
        <translation>Retirer de la liste la classe d&apos;entités sélectionnée</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Vider</translation>
    </message>
    <message>
        <source>Clears featureclass list.</source>
        <translation>Vide la liste des classes d&apos;entités.</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Exit from this application</source>
        <translation>Quitter cette application</translation>
    </message>
    <message>
        <source>Create GPX</source>
        <translation>Créer le GPX</translation>
    </message>
    <message>
        <source>Create GPX file</source>
        <translation>Créer le fichier GPX</translation>
    </message>
    <message>
        <source>Name tag from:</source>
        <translation>Nom tiré de&#xa0;:</translation>
    </message>
    <message>
        <source>GPX file output location</source>
        <translation>Emplacement du fichier GPX</translation>
    </message>
    <message>
        <source>Select Featureclass to convert</source>
        <translation>Sélectionner la classe d&apos;entités à convertir</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Sélectionner</translation>
    </message>
    <message>
        <source>Please select a featureclass to remove from the list</source>
        <translation>Veuillez sélectionner une classe d&apos;entités à retirer de la liste</translation>
    </message>
    <message>
        <source>Select a location for the output GPX file</source>
        <translation>Choisir un emplacement pour le fichier GPX de sortie</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Feature class already exists.</source>
        <translation>La classe d&apos;entités existe déjà.</translation>
    </message>
    <message>
        <source>%1 is not a folder. The GPX file can only be written into a folder.</source>
        <translation>%1 n&apos;est pas un dossier. Le fichier GPX ne peut être écrit que dans un dossier.</translation>
    </message>
    <message>
        <source>Show on Map</source>
        <translation>Afficher sur la carte</translation>
    </message>
    <message>
        <source>Show All on Map</source>
        <translation>Tout afficher sur la carte</translation>
    </message>
    <message>
        <source>Waypoint symbol:</source>
        <translation>Symbole des points&#xa0;:</translation>
    </message>
    <message>
        <source>Symbol of the waypoints of the selected featureclass; pick one or type the name your receiver uses</source>
        <translation>Symbole des points de cheminement de la classe d&apos;entités sélectionnée&#x202f;; choisissez-en un ou tapez le nom qu&apos;utilise votre récepteur</translation>
    </message>
    <message>
        <source>Write the lines of the selected featureclass as routes instead of tracks</source>
        <translation>Écrire les lignes de la classe d&apos;entités sélectionnée comme itinéraires au lieu de traces</translation>
    </message>
    <message>
        <source>Lines as routes</source>
        <translation>Lignes en itinéraires</translation>
    </message>
    <message>
        <source>Receiver:</source>
        <translation>Récepteur&#xa0;:</translation>
    </message>
    <message>
        <source>The GPS receiver the file is for: tracks longer than it keeps are split, routes and names are held to its limits. A receiver chosen as the output location brings its own.</source>
        <translation>Le récepteur GPS auquel le fichier est destiné&#xa0;: les traces plus longues que ce qu&apos;il garde sont découpées, les itinéraires et les noms ramenés à ses limites. Un récepteur choisi comme emplacement de sortie apporte les siennes.</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Write the tracks of the selected featureclass that share a name as one track, their lines its segments</source>
        <translation>Écrire les traces de la classe d&apos;entités choisie qui partagent un nom en une seule trace, leurs lignes ses segments</translation>
    </message>
    <message>
        <source>Merge tracks by name</source>
        <translation>Fusionner les traces par nom</translation>
    </message>
</context>
<context>
    <name>fc2gpx::MapWidget</name>
    <message>
        <source>1 waypoint</source>
        <translation>1 point de cheminement</translation>
    </message>
    <message numerus="yes">
        <source>%Ln waypoints</source>
        <translation>
            <numerusform>%Ln point de cheminement</numerusform>
            <numerusform>%Ln points de cheminement</numerusform>
        </translation>
    </message>
    <message>
        <source>1 track</source>
        <translation>1 trace</translation>
    </message>
    <message numerus="yes">
        <source>%Ln tracks</source>
        <translation>
            <numerusform>%Ln trace</numerusform>
            <numerusform>%Ln traces</numerusform>
        </translation>
    </message>
    <message>
        <source>empty</source>
        <translation>vide</translation>
    </message>
    <message>
        <source>(no name)</source>
        <translation>(sans nom)</translation>
    </message>
    <message>
        <source>Waypoint of %1</source>
        <translation>Point de cheminement de %1</translation>
    </message>
    <message>
        <source>Track of %1</source>
        <translation>Trace de %1</translation>
    </message>
</context>
<context>
    <name>fc2gpx::MapWindow</name>
    <message>
        <source>Map</source>
        <translation>Carte</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Ajuster</translation>
    </message>
    <message>
        <source>Show all waypoints and tracks</source>
        <translation>Afficher tous les points de cheminement et toutes les traces</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Nothing to show</source>
        <translation>Rien à afficher</translation>
    </message>
    <message>
        <source>%1 waypoints, %2 tracks</source>
        <translation>%1 points de cheminement, %2 traces</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>fc2gpx::OutputLocationDialog</name>
    <message>
        <source>Save in:</source>
        <translation>Enregistrer dans&#xa0;:</translation>
    </message>
    <message>
        <source>GPS receiver %1</source>
        <translation>Récepteur GPS %1</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nom&#xa0;:</translation>
    </message>
</context>
</TS>
