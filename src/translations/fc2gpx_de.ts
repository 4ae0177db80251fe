<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Catalog</name>
    <message>
        <source>is a named pipe, not a file or folder</source>
        <translation>ist eine benannte Pipe, keine Datei und kein Ordner</translation>
    </message>
    <message>
        <source>is a socket, not a file or folder</source>
        <translation>ist ein Socket, keine Datei und kein Ordner</translation>
    </message>
    <message>
        <source>is a device, not a file or folder</source>
        <translation>ist ein Gerät, keine Datei und kein Ordner</translation>
    </message>
    <message>
        <source>is neither a file nor a folder, not a file or folder</source>
        <translation>ist weder eine Datei noch ein Ordner</translation>
    </message>
    <message>
        <source>cannot be opened: too many open files (raise the limit with ulimit -n)</source>
        <translation>kann nicht geöffnet werden: zu viele offene Dateien (erhöhen Sie die Grenze mit ulimit -n)</translation>
    </message>
    <message>
        <source>not a vector dataset that GDAL can read</source>
        <translation>kein Vektordatensatz, den GDAL lesen kann</translation>
    </message>
    <message>
        <source> and %1 more</source>
        <translation> und %1 weitere</translation>
    </message>
    <message>
        <source>holds no feature classes</source>
        <translation>enthält keine Feature-Klassen</translation>
    </message>
    <message>
        <source>holds more than 100 feature classes; name one of them</source>
        <translation>enthält mehr als 100 Feature-Klassen; nennen Sie eine davon</translation>
    </message>
    <message>
        <source>no catalog path given</source>
        <translation>kein Katalogpfad angegeben</translation>
    </message>
    <message>
        <source>is a folder, not a feature class</source>
        <translation>ist ein Ordner, keine Feature-Klasse</translation>
    </message>
    <message>
        <source>is a table without geometry</source>
        <translation>ist eine Tabelle ohne Geometrie</translation>
    </message>
    <message>
        <source>there is no feature class &apos;%1&apos; in %2</source>
        <translation>in %2 gibt es keine Feature-Klasse „%1“</translation>
    </message>
    <message>
        <source>File Geodatabase</source>
        <translation>File-Geodatabase</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>ZIP archive</source>
        <translation>ZIP-Archiv</translation>
    </message>
    <message>
        <source>TAR archive</source>
        <translation>TAR-Archiv</translation>
    </message>
    <message>
        <source>Feature Dataset</source>
        <translation>Feature-Dataset</translation>
    </message>
    <message>
        <source>there is no feature dataset &apos;%1&apos; in %2</source>
        <translation>in %2 gibt es kein Feature-Dataset „%1“</translation>
    </message>
    <message numerus="yes">
        <source>holds %Ln feature classes; name one of them: %1</source>
        <translation>
            <numerusform>enthält %Ln Feature-Klasse; nennen Sie diese: %1</numerusform>
            <numerusform>enthält %Ln Feature-Klassen; nennen Sie eine davon: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>is a feature dataset; name one of its %Ln feature classes: %1</source>
        <translation>
            <numerusform>ist ein Feature-Dataset mit %Ln Feature-Klasse; nennen Sie diese: %1</numerusform>
            <numerusform>ist ein Feature-Dataset mit %Ln Feature-Klassen; nennen Sie eine davon: %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CliApp</name>
    <message>
        <source>%1/%2 feature classes, %3 features</source>
        <translation>%1/%2 Feature-Klassen, %3 Features</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>1 feature class</source>
        <translation>1 Feature-Klasse</translation>
    </message>
    <message numerus="yes">
        <source>%Ln feature classes</source>
        <translation>
            <numerusform>%Ln Feature-Klasse</numerusform>
            <numerusform>%Ln Feature-Klassen</numerusform>
        </translation>
    </message>
    <message>
        <source>1 waypoint</source>
        <translation>1 Wegpunkt</translation>
    </message>
    <message numerus="yes">
        <source>%Ln waypoints</source>
        <translation>
            <numerusform>%Ln Wegpunkt</numerusform>
            <numerusform>%Ln Wegpunkte</numerusform>
        </translation>
    </message>
    <message>
        <source>1 track</source>
        <translation>1 Track</translation>
    </message>
    <message numerus="yes">
        <source>%Ln tracks</source>
        <translation>
            <numerusform>%Ln Track</numerusform>
            <numerusform>%Ln Tracks</numerusform>
        </translation>
    </message>
    <message>
        <source>1 track point</source>
        <translation>1 Trackpunkt</translation>
    </message>
    <message numerus="yes">
        <source>%Ln track points</source>
        <translation>
            <numerusform>%Ln Trackpunkt</numerusform>
            <numerusform>%Ln Trackpunkte</numerusform>
        </translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>die Standardausgabe</translation>
    </message>
    <message>
        <source> (1 feature without geometry left out)</source>
        <translation> (1 Feature ohne Geometrie ausgelassen)</translation>
    </message>
    <message numerus="yes">
        <source> (%Ln features without geometry left out)</source>
        <translation>
            <numerusform> (%Ln Feature ohne Geometrie ausgelassen)</numerusform>
            <numerusform> (%Ln Features ohne Geometrie ausgelassen)</numerusform>
        </translation>
    </message>
    <message>
        <source>The following argument was not expected: %1</source>
        <translation>Dieses Argument wurde nicht erwartet: %1</translation>
    </message>
    <message>
        <source>The following arguments were not expected: %1</source>
        <translation>Diese Argumente wurden nicht erwartet: %1</translation>
    </message>
    <message>
        <source>%1: Value %2 not in range %3 to %4</source>
        <translation>%1: Der Wert %2 liegt nicht im Bereich %3 bis %4</translation>
    </message>
    <message>
        <source>Could not convert: %1 = %2</source>
        <translation>Umwandlung nicht möglich: %1 = %2</translation>
    </message>
    <message>
        <source>Run with --help for more information.</source>
        <translation>Mit --help erfahren Sie mehr.</translation>
    </message>
    <message>
        <source>%1 has no field &apos;%2&apos;; its fields: %3</source>
        <translation>%1 hat kein Feld „%2“; seine Felder: %3</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>es ist kein Ordner</translation>
    </message>
    <message>
        <source>the folder does not exist</source>
        <translation>der Ordner existiert nicht</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 ist kein Ordner</translation>
    </message>
    <message>
        <source>the folder %1 does not exist</source>
        <translation>der Ordner %1 existiert nicht</translation>
    </message>
    <message>
        <source>Converts vector feature classes (shapefiles, GeoPackage layers, File Geodatabase feature classes, GeoJSON, anything GDAL reads) into one GPX 1.0 file.</source>
        <translation>Konvertiert Vektor-Feature-Klassen (Shapefiles, GeoPackage-Layer, Feature-Klassen einer File-Geodatabase, GeoJSON, alles, was GDAL liest) in eine GPX-1.0-Datei.</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Usage</source>
        <translation>Aufruf</translation>
    </message>
    <message>
        <source>OPTIONS</source>
        <translation>OPTIONEN</translation>
    </message>
    <message>
        <source>Positionals</source>
        <translation>Argumente</translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation>TEXT</translation>
    </message>
    <message>
        <source>Print this help message and exit</source>
        <translation>Diese Hilfe anzeigen und beenden</translation>
    </message>
    <message>
        <source>Display program version information and exit</source>
        <translation>Versionsinformationen anzeigen und beenden</translation>
    </message>
    <message>
        <source>Name tag of inputs given without #FIELD (default: each feature class&apos;s first field)</source>
        <translation>Namensfeld der ohne #FIELD angegebenen Eingaben (Vorgabe: das erste Feld jeder Feature-Klasse)</translation>
    </message>
    <message>
        <source>Description (&lt;desc&gt;) of inputs given without #NAME,DESC; written like names</source>
        <translation>Beschreibung (&lt;desc&gt;) der ohne #NAME,DESC angegebenen Eingaben; geschrieben wie Namen</translation>
    </message>
    <message>
        <source>&lt;ele&gt; in metres from Z values (feet of a vertical coordinate system converted)</source>
        <translation>&lt;ele&gt; in Metern aus Z-Werten (Fuß eines vertikalen Koordinatensystems werden umgerechnet)</translation>
    </message>
    <message>
        <source>No track segment holds more than N points: longer ones are simplified (Douglas-Peucker, smallest tolerance that is enough)</source>
        <translation>Kein Tracksegment enthält mehr als N Punkte: längere werden vereinfacht (Douglas-Peucker, kleinste ausreichende Toleranz)</translation>
    </message>
    <message>
        <source>Names longer than N characters are shortened</source>
        <translation>Namen mit mehr als N Zeichen werden gekürzt</translation>
    </message>
    <message>
        <source>List the feature classes in a folder, archive, dataset, database or schema, then stop</source>
        <translation>Die Feature-Klassen eines Ordners, Archivs, Datensatzes, einer Datenbank oder eines Schemas auflisten und beenden</translation>
    </message>
    <message>
        <source>Coordinate system of feature classes that carry none (TopoJSON, a shapefile without .prj): EPSG:4326, PROJ or WKT text, a .prj file</source>
        <translation>Koordinatensystem der Feature-Klassen, die keines haben (TopoJSON, ein Shapefile ohne .prj): EPSG:4326, PROJ- oder WKT-Text, eine .prj-Datei</translation>
    </message>
    <message>
        <source>Sets a GDAL configuration option, as GDAL&apos;s own tools do (repeatable): --config KEY VALUE</source>
        <translation>Setzt eine GDAL-Konfigurationsoption wie die Werkzeuge von GDAL selbst (wiederholbar): --config KEY VALUE</translation>
    </message>
    <message>
        <source>Feature classes as CATALOG_PATH[#FIELD] or CATALOG_PATH#NAME,DESC. The path is the longest part before a &apos;#&apos; that names a feature class, so &apos;#&apos; in layer and field names needs no escaping; after it, a field of that name, else NAME,DESC split at the last comma</source>
        <translation>Feature-Klassen als CATALOG_PATH[#FIELD] oder CATALOG_PATH#NAME,DESC. Der Pfad ist der längste Teil vor einem „#“, der eine Feature-Klasse benennt, daher braucht ein „#“ in Layer- und Feldnamen kein Escaping; danach ein Feld dieses Namens, sonst NAME,DESC, getrennt am letzten Komma</translation>
    </message>
    <message>
        <source>Catalog paths: /data/roads.shp, /data/city.gpkg/roads, /data/city.gdb/Transport/rail, /data/download.zip/roads.shp; GDAL virtual paths (/vsizip/, /vsigzip/, /vsitar/, ...) are passed to GDAL as written; in a PostGIS database PG:CONNECTION/schema.table, where CONNECTION is a libpq connection string (service=NAME, or key=value pairs; a value holding blanks or &apos;/&apos; in single quotes) and a table with several geometry columns is named schema.table(column). Passwords come from ~/.pgpass or PGPASSWORD and are never printed.
Exit status: 0 converted; 3 written, but something was reported; 2 usage error; 1 output not written.
Examples:</source>
        <translation>Katalogpfade: /data/roads.shp, /data/city.gpkg/roads, /data/city.gdb/Transport/rail, /data/download.zip/roads.shp; virtuelle GDAL-Pfade (/vsizip/, /vsigzip/, /vsitar/, ...) werden GDAL unverändert übergeben; in einer PostGIS-Datenbank PG:CONNECTION/schema.table, wobei CONNECTION eine libpq-Verbindungszeichenkette ist (service=NAME oder key=value-Paare; ein Wert mit Leerzeichen oder „/“ in einfachen Anführungszeichen) und eine Tabelle mit mehreren Geometriespalten schema.table(column) heißt. Kennwörter kommen aus ~/.pgpass oder PGPASSWORD und werden nie ausgegeben.
Exit-Status: 0 konvertiert; 3 geschrieben, aber mit Meldungen; 2 Aufruffehler; 1 Ausgabe nicht geschrieben.
Beispiele:</translation>
    </message>
    <message>
        <source>no feature class given</source>
        <translation>keine Feature-Klasse angegeben</translation>
    </message>
    <message>
        <source>--list takes no feature classes</source>
        <translation>--list nimmt keine Feature-Klassen an</translation>
    </message>
    <message>
        <source>fields: %1</source>
        <translation>Felder: %1</translation>
    </message>
    <message>
        <source>-o needs a path: a folder, a file, or - for standard output</source>
        <translation>-o braucht einen Pfad: einen Ordner, eine Datei oder - für die Standardausgabe</translation>
    </message>
    <message>
        <source>--assume-crs: &apos;%1&apos; is no coordinate system GDAL knows</source>
        <translation>--assume-crs: „%1“ ist kein Koordinatensystem, das GDAL kennt</translation>
    </message>
    <message>
        <source>%1 is given twice, named from &apos;%2&apos; and from &apos;%3&apos;; a GPX file holds each feature class once</source>
        <translation>%1 ist zweimal angegeben, benannt nach „%2“ und nach „%3“; eine GPX-Datei enthält jede Feature-Klasse nur einmal</translation>
    </message>
    <message>
        <source>1 name shortened to %1 characters</source>
        <translation>1 Name auf %1 Zeichen gekürzt</translation>
    </message>
    <message numerus="yes">
        <source>%Ln names shortened to %1 characters</source>
        <translation>
            <numerusform>%Ln Name auf %1 Zeichen gekürzt</numerusform>
            <numerusform>%Ln Namen auf %1 Zeichen gekürzt</numerusform>
        </translation>
    </message>
    <message>
        <source>1 route</source>
        <translation>1 Route</translation>
    </message>
    <message numerus="yes">
        <source>%Ln routes</source>
        <translation>
            <numerusform>%Ln Route</numerusform>
            <numerusform>%Ln Routen</numerusform>
        </translation>
    </message>
    <message>
        <source>1 route point</source>
        <translation>1 Routenpunkt</translation>
    </message>
    <message numerus="yes">
        <source>%Ln route points</source>
        <translation>
            <numerusform>%Ln Routenpunkt</numerusform>
            <numerusform>%Ln Routenpunkte</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 written to %2</source>
        <translation>%1 geschrieben nach %2</translation>
    </message>
    <message>
        <source>%1 written to %2 on the receiver %3</source>
        <translation>%1 geschrieben nach %2 auf dem Empfänger %3</translation>
    </message>
    <message>
        <source>&lt;sym&gt; of waypoints (repeatable): CLASS=SYMBOL for the class CLASS names (its catalog path as given, or its layer or file name), a bare SYMBOL for every class without one of its own</source>
        <translation>&lt;sym&gt; der Wegpunkte (wiederholbar): CLASS=SYMBOL für die Klasse, die CLASS benennt (ihr Katalogpfad wie angegeben oder ihr Layer- oder Dateiname), ein bloßes SYMBOL für jede Klasse ohne eigenes</translation>
    </message>
    <message>
        <source>Polylines as routes (&lt;rte&gt;, one per path) instead of tracks</source>
        <translation>Polylinien als Routen (&lt;rte&gt;, eine je Pfad) statt als Tracks</translation>
    </message>
    <message>
        <source>No route holds more than N points: longer ones are simplified as with --max-track-points</source>
        <translation>Keine Route enthält mehr als N Punkte: längere werden wie bei --max-track-points vereinfacht</translation>
    </message>
    <message>
        <source>--list-devices takes no feature classes and no output</source>
        <translation>--list-devices nimmt keine Feature-Klassen und keine Ausgabe an</translation>
    </message>
    <message>
        <source>No receiver found: no mounted file system holds a Garmin/GPX folder</source>
        <translation>Kein Empfänger gefunden: Kein eingehängtes Dateisystem enthält einen Ordner Garmin/GPX</translation>
    </message>
    <message>
        <source>No receiver found at %1: it holds no Garmin/GPX folder; nothing was written</source>
        <translation>Kein Empfänger unter %1 gefunden: Dort gibt es keinen Ordner Garmin/GPX; es wurde nichts geschrieben</translation>
    </message>
    <message>
        <source>No receiver found: no mounted file system holds a Garmin/GPX folder; nothing was written</source>
        <translation>Kein Empfänger gefunden: Kein eingehängtes Dateisystem enthält einen Ordner Garmin/GPX; es wurde nichts geschrieben</translation>
    </message>
    <message numerus="yes">
        <source>%Ln receivers are mounted; name one with --device MOUNTPOINT:</source>
        <translation>
            <numerusform>%Ln Empfänger ist eingehängt; nennen Sie ihn mit --device MOUNTPOINT:</numerusform>
            <numerusform>%Ln Empfänger sind eingehängt; nennen Sie einen mit --device MOUNTPOINT:</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 requires %2</source>
        <translation>%1 setzt %2 voraus</translation>
    </message>
    <message>
        <source>%1: 1 required %2 missing</source>
        <translation>%1: 1 erforderliche Angabe (%2) fehlt</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n required %2 missing</source>
        <translation>
            <numerusform>%1: %n erforderliche Angabe (%2) fehlt</numerusform>
            <numerusform>%1: %n erforderliche Angaben (%2) fehlen</numerusform>
        </translation>
    </message>
    <message>
        <source>%1: At Most %2 required but received %3</source>
        <translation>%1: höchstens %2 erlaubt, aber %3 angegeben</translation>
    </message>
    <message>
        <source>%1: Value %2 is not a positive whole number</source>
        <translation>%1: Der Wert %2 ist keine positive ganze Zahl</translation>
    </message>
    <message>
        <source>--device and -o name two places for the file: with --device, -o gives the file&apos;s name alone</source>
        <translation>--device und -o nennen zwei Orte für die Datei: mit --device gibt -o nur den Namen der Datei an</translation>
    </message>
    <message>
        <source>-o %1: a receiver takes only files whose names end in .gpx</source>
        <translation>-o %1: ein Empfänger nimmt nur Dateien, deren Name auf .gpx endet</translation>
    </message>
    <message>
        <source>An existing folder receives PATH/gpx.gpx; any other path is the file itself, replaced only when complete; - is standard output (default: gpx.gpx in the current folder). With --device, a file name alone: NAME.gpx in the receiver&apos;s folder</source>
        <translation>Ein vorhandener Ordner erhält PATH/gpx.gpx; jeder andere Pfad ist die Datei selbst, die erst ersetzt wird, wenn sie vollständig ist; - ist die Standardausgabe (Vorgabe: gpx.gpx im aktuellen Ordner). Mit --device ein Dateiname allein: NAME.gpx im Ordner des Empfängers</translation>
    </message>
    <message>
        <source>Writes gpx.gpx (or -o NAME.gpx) into the GPX folder of the GPS receiver mounted at MOUNTPOINT, or of the one receiver mounted: the first folder its Garmin/GarminDevice.xml names that is there, else Garmin/GPX, else Garmin/NewFiles</source>
        <translation>Schreibt gpx.gpx (oder -o NAME.gpx) in den GPX-Ordner des unter MOUNTPOINT eingehängten GPS-Empfängers oder des einzigen eingehängten Empfängers: den ersten vorhandenen Ordner, den seine Garmin/GarminDevice.xml nennt, sonst Garmin/GPX, sonst Garmin/NewFiles</translation>
    </message>
    <message>
        <source>List the GPS receivers mounted as USB storage: mount point, the folder the file goes to, name; below, the limits each keeps and where they come from</source>
        <translation>Die als USB-Speicher eingehängten GPS-Empfänger auflisten: Einhängepunkt, Zielordner der Datei, Name; darunter die Grenzen jedes Empfängers und woher sie stammen</translation>
    </message>
    <message>
        <source>warning: %1</source>
        <translation>Warnung: %1</translation>
    </message>
    <message>
        <source>1 point per route</source>
        <translation>1 Punkt pro Route</translation>
    </message>
    <message numerus="yes">
        <source>%Ln points per route</source>
        <translation>
            <numerusform>%Ln Punkt pro Route</numerusform>
            <numerusform>%Ln Punkte pro Route</numerusform>
        </translation>
    </message>
    <message>
        <source>1 point per track</source>
        <translation>1 Punkt pro Track</translation>
    </message>
    <message numerus="yes">
        <source>%Ln points per track</source>
        <translation>
            <numerusform>%Ln Punkt pro Track</numerusform>
            <numerusform>%Ln Punkte pro Track</numerusform>
        </translation>
    </message>
    <message>
        <source>names of 1 character</source>
        <translation>Namen mit 1 Zeichen</translation>
    </message>
    <message numerus="yes">
        <source>names of %Ln characters</source>
        <translation>
            <numerusform>Namen mit %Ln Zeichen</numerusform>
            <numerusform>Namen mit %Ln Zeichen</numerusform>
        </translation>
    </message>
    <message>
        <source>limits: %1 (device file: %2)</source>
        <translation>Grenzen: %1 (Gerätedatei: %2)</translation>
    </message>
    <message>
        <source>limits: %1 (receiver model table: %2)</source>
        <translation>Grenzen: %1 (Empfängermodell-Tabelle: %2)</translation>
    </message>
    <message>
        <source>limits: none known</source>
        <translation>Grenzen: keine bekannt</translation>
    </message>
    <message>
        <source>%1 not usable: %2; the folder was found by its name</source>
        <translation>%1 nicht brauchbar: %2; der Ordner wurde an seinem Namen erkannt</translation>
    </message>
    <message>
        <source>none of the folders %1 names is on the volume; the folder was found by its name</source>
        <translation>keiner der Ordner, die %1 nennt, ist auf dem Datenträger; der Ordner wurde an seinem Namen erkannt</translation>
    </message>
    <message>
        <source>--list-receiver-models takes no feature classes and no output</source>
        <translation>--list-receiver-models nimmt keine Feature-Klassen und keine Ausgabe</translation>
    </message>
    <message>
        <source>What the receiver keeps, any of waypoints=N, routes=N, route-points=N, tracks=N, track-points=N, name-length=N, before the limits of its device file and of the model table: tracks above track-points are split, routes simplified, names shortened; a file still beyond them is not written</source>
        <translation>Was das Gerät speichert, beliebige von waypoints=N, routes=N, route-points=N, tracks=N, track-points=N, name-length=N, vor den Grenzen seiner Gerätedatei und der Modelltabelle: Tracks über track-points werden geteilt, Routen vereinfacht, Namen gekürzt; eine Datei, die sie dann noch überschreitet, wird nicht geschrieben</translation>
    </message>
    <message>
        <source>The limits of this model of the receiver model table, without a device or where its device file states none (--list-receiver-models)</source>
        <translation>Die Grenzen dieses Modells der Gerätemodelltabelle, ohne Gerät oder wo dessen Gerätedatei keine nennt (--list-receiver-models)</translation>
    </message>
    <message>
        <source>List the receiver models of the table and what each keeps, then stop</source>
        <translation>Die Gerätemodelle der Tabelle auflisten und was jedes speichert, dann beenden</translation>
    </message>
    <message>
        <source>Write the file even when it holds more waypoints, routes or tracks than the receiver keeps (a warning, exit status 3)</source>
        <translation>Die Datei auch schreiben, wenn sie mehr Wegpunkte, Routen oder Tracks enthält, als das Gerät speichert (eine Warnung, Exit-Status 3)</translation>
    </message>
    <message>
        <source>--limits %1: %2</source>
        <translation>--limits %1: %2</translation>
    </message>
    <message>
        <source>--receiver-model %1: no such model in the receiver model table (--list-receiver-models lists them)</source>
        <translation>--receiver-model %1: kein solches Modell in der Gerätemodelltabelle (--list-receiver-models listet sie auf)</translation>
    </message>
    <message>
        <source>no limits known</source>
        <translation>keine Grenzen bekannt</translation>
    </message>
    <message>
        <source>source: %1</source>
        <translation>Quelle: %1</translation>
    </message>
    <message>
        <source>The tracks of a feature class that share a name as one track, their paths its segments in feature order: a network of line pieces in few tracks</source>
        <translation>Die Tracks einer Feature-Klasse mit gleichem Namen als ein Track, ihre Pfade seine Segmente in der Reihenfolge der Features: ein Netz aus Linienstücken in wenigen Tracks</translation>
    </message>
    <message>
        <source>--merge-tracks (for lines in many pieces of one name) or fewer feature classes bring the file within the receiver&apos;s limits; --ignore-limits writes it anyway.</source>
        <translation>--merge-tracks (für Linien aus vielen Stücken eines Namens) oder weniger Feature-Klassen bringen die Datei in die Grenzen des Geräts; --ignore-limits schreibt sie trotzdem.</translation>
    </message>
</context>
<context>
    <name>CompletionBox</name>
    <message>
        <source>1 waypoint</source>
        <translation>1 Wegpunkt</translation>
    </message>
    <message numerus="yes">
        <source>%1 waypoints</source>
        <translation>
            <numerusform>%1 Wegpunkt</numerusform>
            <numerusform>%1 Wegpunkte</numerusform>
        </translation>
    </message>
    <message>
        <source>1 track</source>
        <translation>1 Track</translation>
    </message>
    <message numerus="yes">
        <source>%1 tracks</source>
        <translation>
            <numerusform>%1 Track</numerusform>
            <numerusform>%1 Tracks</numerusform>
        </translation>
    </message>
    <message>
        <source>1 track point</source>
        <translation>1 Trackpunkt</translation>
    </message>
    <message numerus="yes">
        <source>%1 track points</source>
        <translation>
            <numerusform>%1 Trackpunkt</numerusform>
            <numerusform>%1 Trackpunkte</numerusform>
        </translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ordner öffnen</translation>
    </message>
    <message>
        <source>1 route</source>
        <translation>1 Route</translation>
    </message>
    <message numerus="yes">
        <source>%1 routes</source>
        <translation>
            <numerusform>%1 Route</numerusform>
            <numerusform>%1 Routen</numerusform>
        </translation>
    </message>
    <message>
        <source>1 route point</source>
        <translation>1 Routenpunkt</translation>
    </message>
    <message numerus="yes">
        <source>%1 route points</source>
        <translation>
            <numerusform>%1 Routenpunkt</numerusform>
            <numerusform>%1 Routenpunkte</numerusform>
        </translation>
    </message>
    <message>
        <source>Written to the GPS receiver %1:</source>
        <translation>Auf den GPS-Empfänger %1 geschrieben:</translation>
    </message>
    <message>
        <source>1 track split into %1 tracks</source>
        <translation>1 Track in %1 Tracks geteilt</translation>
    </message>
    <message numerus="yes">
        <source>%1 tracks split into %2 tracks</source>
        <translation>
            <numerusform>%1 Track in %2 Tracks geteilt</numerusform>
            <numerusform>%1 Tracks in %2 Tracks geteilt</numerusform>
        </translation>
    </message>
    <message>
        <source>1 track segment simplified</source>
        <translation>1 Tracksegment vereinfacht</translation>
    </message>
    <message numerus="yes">
        <source>%1 track segments simplified</source>
        <translation>
            <numerusform>%1 Tracksegment vereinfacht</numerusform>
            <numerusform>%1 Tracksegmente vereinfacht</numerusform>
        </translation>
    </message>
    <message>
        <source>1 route simplified</source>
        <translation>1 Route vereinfacht</translation>
    </message>
    <message numerus="yes">
        <source>%1 routes simplified</source>
        <translation>
            <numerusform>%1 Route vereinfacht</numerusform>
            <numerusform>%1 Routen vereinfacht</numerusform>
        </translation>
    </message>
    <message>
        <source>1 name shortened</source>
        <translation>1 Name gekürzt</translation>
    </message>
    <message numerus="yes">
        <source>%1 names shortened</source>
        <translation>
            <numerusform>%1 Name gekürzt</numerusform>
            <numerusform>%1 Namen gekürzt</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ConversionCommand</name>
    <message>
        <source>%1<byte value="xd"/>
Nothing was converted; %2 was not changed.</source>
        <translation>%1<byte value="xd"/>
Es wurde nichts konvertiert; %2 wurde nicht verändert.</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
The GPX file was not written.</source>
        <translation>%1<byte value="xd"/>
Die GPX-Datei wurde nicht geschrieben.</translation>
    </message>
    <message>
        <source>Please select an output location</source>
        <translation>Bitte wählen Sie einen Ausgabeort</translation>
    </message>
    <message>
        <source>Conversion cancelled. %1 was not changed.</source>
        <translation>Konvertierung abgebrochen. %1 wurde nicht verändert.</translation>
    </message>
    <message>
        <source>Out of memory: the conversion needs more memory than there is.</source>
        <translation>Kein Speicher mehr: Die Konvertierung braucht mehr Arbeitsspeicher, als vorhanden ist.</translation>
    </message>
    <message>
        <source>Cannot read %1<byte value="xd"/>
%2 was not changed.</source>
        <translation>%1 kann nicht gelesen werden<byte value="xd"/>
%2 wurde nicht verändert.</translation>
    </message>
    <message>
        <source>Conversion completed</source>
        <translation>Konvertierung abgeschlossen</translation>
    </message>
    <message numerus="yes">
        <source>%Ln waypoints: the receiver keeps %1</source>
        <translation>
            <numerusform>%Ln Wegpunkt: das Gerät speichert %1</numerusform>
            <numerusform>%Ln Wegpunkte: das Gerät speichert %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln routes: the receiver keeps %1</source>
        <translation>
            <numerusform>%Ln Route: das Gerät speichert %1</numerusform>
            <numerusform>%Ln Routen: das Gerät speichert %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%Ln tracks: the receiver keeps %1</source>
        <translation>
            <numerusform>%Ln Track: das Gerät speichert %1</numerusform>
            <numerusform>%Ln Tracks: das Gerät speichert %1</numerusform>
        </translation>
    </message>
    <message>
        <source>The GPX file holds more than the receiver keeps:<byte value="xd"/>
%1<byte value="xd"/>
Nothing was written; %2 was not changed.</source>
        <translation>Die GPX-Datei enthält mehr, als das Gerät speichert:<byte value="xd"/>
%1<byte value="xd"/>
Es wurde nichts geschrieben; %2 wurde nicht geändert.</translation>
    </message>
    <message>
        <source>The GPX file holds more than the receiver keeps and was written anyway:<byte value="xd"/>
%1</source>
        <translation>Die GPX-Datei enthält mehr, als das Gerät speichert, und wurde trotzdem geschrieben:<byte value="xd"/>
%1</translation>
    </message>
</context>
<context>
    <name>DatabaseCatalog</name>
    <message>
        <source>a query of the database failed</source>
        <translation>eine Abfrage der Datenbank ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>the database cannot be opened</source>
        <translation>die Datenbank kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>the database has no PostGIS, so it holds no feature classes</source>
        <translation>die Datenbank hat kein PostGIS und enthält daher keine Feature-Klassen</translation>
    </message>
    <message>
        <source>not a connection string: write key=value pairs, values with blanks or &apos;/&apos; in single quotes</source>
        <translation>keine Verbindungszeichenkette: Schreiben Sie key=value-Paare, Werte mit Leerzeichen oder „/“ in einfachen Anführungszeichen</translation>
    </message>
    <message>
        <source>there is no table or view %1.%2</source>
        <translation>es gibt keine Tabelle oder Sicht %1.%2</translation>
    </message>
    <message>
        <source>permission denied for table %1.%2</source>
        <translation>keine Berechtigung für die Tabelle %1.%2</translation>
    </message>
    <message>
        <source>%1.%2 has no geometry column, so it is no feature class</source>
        <translation>%1.%2 hat keine Geometriespalte und ist daher keine Feature-Klasse</translation>
    </message>
    <message>
        <source>name a feature class as %1/schema.table</source>
        <translation>nennen Sie eine Feature-Klasse als %1/schema.table</translation>
    </message>
    <message>
        <source>GDAL cannot open the table</source>
        <translation>GDAL kann die Tabelle nicht öffnen</translation>
    </message>
    <message>
        <source>the table can no longer be read</source>
        <translation>die Tabelle kann nicht mehr gelesen werden</translation>
    </message>
    <message>
        <source>Schema</source>
        <translation>Schema</translation>
    </message>
    <message>
        <source>there is no schema &apos;%1&apos; with feature classes</source>
        <translation>es gibt kein Schema „%1“ mit Feature-Klassen</translation>
    </message>
    <message numerus="yes">
        <source>has %Ln geometry columns; name one of them, such as %1</source>
        <translation>
            <numerusform>hat %Ln Geometriespalte; nennen Sie sie, etwa %1</numerusform>
            <numerusform>hat %Ln Geometriespalten; nennen Sie eine davon, etwa %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DatabaseConnections</name>
    <message>
        <source>PostgreSQL Service</source>
        <translation>PostgreSQL-Dienst</translation>
    </message>
    <message>
        <source>PostgreSQL Connection</source>
        <translation>PostgreSQL-Verbindung</translation>
    </message>
    <message>
        <source>Add Database Connection...</source>
        <translation>Datenbankverbindung hinzufügen...</translation>
    </message>
    <message>
        <source>Add Database Connection</source>
        <translation>Datenbankverbindung hinzufügen</translation>
    </message>
    <message>
        <source>localhost, or a socket folder such as /run/postgresql</source>
        <translation>localhost oder ein Socket-Ordner wie /run/postgresql</translation>
    </message>
    <message>
        <source>Host:</source>
        <translation>Host:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Database:</source>
        <translation>Datenbank:</translation>
    </message>
    <message>
        <source>User:</source>
        <translation>Benutzer:</translation>
    </message>
    <message>
        <source>Database Password</source>
        <translation>Datenbankkennwort</translation>
    </message>
    <message>
        <source>%1: %2

Password:</source>
        <translation>%1: %2

Kennwort:</translation>
    </message>
</context>
<context>
    <name>DeviceFile</name>
    <message>
        <source>it declares entities</source>
        <translation>sie deklariert Entities</translation>
    </message>
    <message>
        <source>its elements are nested too deeply</source>
        <translation>ihre Elemente sind zu tief verschachtelt</translation>
    </message>
    <message>
        <source>it is not a device description</source>
        <translation>sie ist keine Gerätebeschreibung</translation>
    </message>
    <message>
        <source>it is larger than 1 MiB</source>
        <translation>sie ist größer als 1 MiB</translation>
    </message>
    <message>
        <source>it is empty</source>
        <translation>sie ist leer</translation>
    </message>
    <message>
        <source>not enough memory to read it</source>
        <translation>nicht genug Speicher, um sie zu lesen</translation>
    </message>
    <message>
        <source>not well-formed XML at line %1: %2</source>
        <translation>kein wohlgeformtes XML in Zeile %1: %2</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>sie kann nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>FeatureClass</name>
    <message>
        <source>cannot be read from record %1 on</source>
        <translation>kann ab Datensatz %1 nicht gelesen werden</translation>
    </message>
    <message>
        <source>has changed since it was opened: its fields are not the same</source>
        <translation>hat sich seit dem Öffnen geändert: Die Felder sind nicht mehr dieselben</translation>
    </message>
    <message>
        <source>mixed</source>
        <translation>gemischt</translation>
    </message>
    <message>
        <source>point</source>
        <translation>Punkt</translation>
    </message>
    <message>
        <source>multipoint</source>
        <translation>Multipunkt</translation>
    </message>
    <message>
        <source>polyline</source>
        <translation>Polylinie</translation>
    </message>
    <message>
        <source>polygon</source>
        <translation>Polygon</translation>
    </message>
    <message>
        <source>no geometry</source>
        <translation>keine Geometrie</translation>
    </message>
    <message>
        <source>other</source>
        <translation>andere</translation>
    </message>
    <message>
        <source>Unknown</source>
        <comment>coordinate system</comment>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Unnamed</source>
        <comment>coordinate system</comment>
        <translation>Ohne Namen</translation>
    </message>
    <message>
        <source>Int16</source>
        <comment>field type</comment>
        <translation>Ganzzahl, 16 Bit</translation>
    </message>
    <message>
        <source>Boolean</source>
        <comment>field type</comment>
        <translation>Wahrheitswert</translation>
    </message>
    <message>
        <source>Integer64</source>
        <comment>field type</comment>
        <translation>Ganzzahl, 64 Bit</translation>
    </message>
    <message>
        <source>Integer</source>
        <comment>field type</comment>
        <translation>Ganzzahl</translation>
    </message>
    <message>
        <source>Float32</source>
        <comment>field type</comment>
        <translation>Gleitkommazahl, 32 Bit</translation>
    </message>
    <message>
        <source>Real</source>
        <comment>field type</comment>
        <translation>Gleitkommazahl</translation>
    </message>
    <message>
        <source>String</source>
        <comment>field type</comment>
        <translation>Text</translation>
    </message>
    <message>
        <source>Date</source>
        <comment>field type</comment>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Time</source>
        <comment>field type</comment>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>DateTime</source>
        <comment>field type</comment>
        <translation>Datum und Uhrzeit</translation>
    </message>
    <message>
        <source>Binary</source>
        <comment>field type</comment>
        <translation>Binärdaten</translation>
    </message>
    <message>
        <source>IntegerList</source>
        <comment>field type</comment>
        <translation>Ganzzahlliste</translation>
    </message>
    <message>
        <source>Integer64List</source>
        <comment>field type</comment>
        <translation>Ganzzahlliste, 64 Bit</translation>
    </message>
    <message>
        <source>RealList</source>
        <comment>field type</comment>
        <translation>Gleitkommazahlliste</translation>
    </message>
    <message>
        <source>StringList</source>
        <comment>field type</comment>
        <translation>Textliste</translation>
    </message>
</context>
<context>
    <name>FeatureClassConversion</name>
    <message>
        <source>Projection information is missing. Please define the projection of the input featureclass: %1.<byte value="xd"/>
This featureclass was not included in the GPX file</source>
        <translation>Die Projektionsangaben fehlen. Bitte definieren Sie die Projektion der Eingabe-Feature-Klasse: %1.<byte value="xd"/>
Diese Feature-Klasse wurde nicht in die GPX-Datei aufgenommen</translation>
    </message>
    <message>
        <source>Feature type not supported, shape type %1</source>
        <translation>Feature-Typ nicht unterstützt, Shape-Typ %1</translation>
    </message>
    <message>
        <source>1 feature of %1 left out</source>
        <translation>1 Feature von %1 ausgelassen</translation>
    </message>
    <message numerus="yes">
        <source>%Ln features of %1 left out</source>
        <translation>
            <numerusform>%Ln Feature von %1 ausgelassen</numerusform>
            <numerusform>%Ln Features von %1 ausgelassen</numerusform>
        </translation>
    </message>
    <message>
        <source>Error occured while projecting point:<byte value="xd"/>
%1 %2<byte value="xd"/>
%3</source>
        <translation>Fehler beim Projizieren eines Punktes:<byte value="xd"/>
%1 %2<byte value="xd"/>
%3</translation>
    </message>
    <message>
        <source>Nothing of %1 was included in the GPX file</source>
        <translation>Nichts von %1 wurde in die GPX-Datei aufgenommen</translation>
    </message>
    <message>
        <source>1 point of %1 could not be projected to WGS 84 and was left out of the GPX file</source>
        <translation>1 Punkt von %1 konnte nicht nach WGS 84 projiziert werden und fehlt in der GPX-Datei</translation>
    </message>
    <message numerus="yes">
        <source>%Ln points of %1 could not be projected to WGS 84 and were left out of the GPX file</source>
        <translation>
            <numerusform>%Ln Punkt von %1 konnte nicht nach WGS 84 projiziert werden und fehlt in der GPX-Datei</numerusform>
            <numerusform>%Ln Punkte von %1 konnten nicht nach WGS 84 projiziert werden und fehlen in der GPX-Datei</numerusform>
        </translation>
    </message>
    <message>
        <source>Errore in fetureClassToGPX: %1 %2</source>
        <translation>Fehler in fetureClassToGPX: %1 %2</translation>
    </message>
    <message>
        <source>1 track segment of %1 held more than %2 points and was simplified; no dropped vertex lies farther than %3 m from the line written</source>
        <translation>1 Tracksegment von %1 hatte mehr als %2 Punkte und wurde vereinfacht; kein weggelassener Stützpunkt liegt weiter als %3 m von der geschriebenen Linie entfernt</translation>
    </message>
    <message numerus="yes">
        <source>%Ln track segments of %1 held more than %2 points and were simplified; no dropped vertex lies farther than %3 m from the line written</source>
        <translation>
            <numerusform>%Ln Tracksegment von %1 hatte mehr als %2 Punkte und wurde vereinfacht; kein weggelassener Stützpunkt liegt weiter als %3 m von der geschriebenen Linie entfernt</numerusform>
            <numerusform>%Ln Tracksegmente von %1 hatten mehr als %2 Punkte und wurden vereinfacht; kein weggelassener Stützpunkt liegt weiter als %3 m von der geschriebenen Linie entfernt</numerusform>
        </translation>
    </message>
    <message>
        <source>While reading %1:<byte value="xd"/>
%2</source>
        <translation>Beim Lesen von %1:<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>Error occured while reading feature:<byte value="xd"/>
%1 %2<byte value="xd"/>
1 feature of %3 could not be read and was left out of the GPX file</source>
        <translation>Fehler beim Lesen eines Features:<byte value="xd"/>
%1 %2<byte value="xd"/>
1 Feature von %3 konnte nicht gelesen werden und fehlt in der GPX-Datei</translation>
    </message>
    <message numerus="yes">
        <source>Error occured while reading feature:<byte value="xd"/>
%1 %2<byte value="xd"/>
%Ln features of %3 could not be read and were left out of the GPX file</source>
        <translation>
            <numerusform>Fehler beim Lesen eines Features:<byte value="xd"/>
%1 %2<byte value="xd"/>
%Ln Feature von %3 konnte nicht gelesen werden und fehlt in der GPX-Datei</numerusform>
            <numerusform>Fehler beim Lesen eines Features:<byte value="xd"/>
%1 %2<byte value="xd"/>
%Ln Features von %3 konnten nicht gelesen werden und fehlen in der GPX-Datei</numerusform>
        </translation>
    </message>
    <message>
        <source>Only a ballpark datum shift from %1 to WGS 84 is known (no transformation grid, no published parameters): positions of %2 may be off by up to some hundred metres</source>
        <translation>Von %1 nach WGS 84 ist nur eine grobe Datumsverschiebung bekannt (kein Transformationsgitter, keine veröffentlichten Parameter): Positionen von %2 können um bis zu einige hundert Meter abweichen</translation>
    </message>
    <message>
        <source>1 route of %1 held more than %2 points and was simplified; no dropped vertex lies farther than %3 m from the line written</source>
        <translation>1 Route von %1 hatte mehr als %2 Punkte und wurde vereinfacht; kein weggelassener Stützpunkt liegt weiter als %3 m von der geschriebenen Linie entfernt</translation>
    </message>
    <message numerus="yes">
        <source>%Ln routes of %1 held more than %2 points and were simplified; no dropped vertex lies farther than %3 m from the line written</source>
        <translation>
            <numerusform>%Ln Route von %1 hatte mehr als %2 Punkte und wurde vereinfacht; kein weggelassener Stützpunkt liegt weiter als %3 m von der geschriebenen Linie entfernt</numerusform>
            <numerusform>%Ln Routen von %1 hatten mehr als %2 Punkte und wurden vereinfacht; kein weggelassener Stützpunkt liegt weiter als %3 m von der geschriebenen Linie entfernt</numerusform>
        </translation>
    </message>
    <message>
        <source>1 track of %1 held more than %2 points and was split into %3 tracks</source>
        <translation>1 Track von %1 hatte mehr als %2 Punkte und wurde in %3 Tracks geteilt</translation>
    </message>
    <message numerus="yes">
        <source>%Ln tracks of %1 held more than %2 points and were split into %3 tracks</source>
        <translation>
            <numerusform>%Ln Track von %1 hatte mehr als %2 Punkte und wurde in %3 Tracks geteilt</numerusform>
            <numerusform>%Ln Tracks von %1 hatten mehr als %2 Punkte und wurden in %3 Tracks geteilt</numerusform>
        </translation>
    </message>
    <message>
        <source>1 track of %1 written as %2 tracks by its name</source>
        <translation>1 Track von %1 nach seinem Namen als %2 Tracks geschrieben</translation>
    </message>
    <message numerus="yes">
        <source>%Ln tracks of %1 merged by their names into %2 tracks</source>
        <translation>
            <numerusform>%Ln Track von %1 nach Namen zu %2 Tracks zusammengeführt</numerusform>
            <numerusform>%Ln Tracks von %1 nach Namen zu %2 Tracks zusammengeführt</numerusform>
        </translation>
    </message>
    <message>
        <source>1 name of %1 was shortened to %2 characters</source>
        <translation>1 Name von %1 wurde auf %2 Zeichen gekürzt</translation>
    </message>
    <message numerus="yes">
        <source>%Ln names of %1 were shortened to %2 characters</source>
        <translation>
            <numerusform>%Ln Name von %1 wurde auf %2 Zeichen gekürzt</numerusform>
            <numerusform>%Ln Namen von %1 wurden auf %2 Zeichen gekürzt</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FeatureClassSummary</name>
    <message>
        <source>? features</source>
        <translation>? Features</translation>
    </message>
    <message>
        <source>about 1 feature (estimate)</source>
        <translation>etwa 1 Feature (geschätzt)</translation>
    </message>
    <message numerus="yes">
        <source>about %Ln features (estimate)</source>
        <translation>
            <numerusform>etwa %Ln Feature (geschätzt)</numerusform>
            <numerusform>etwa %Ln Features (geschätzt)</numerusform>
        </translation>
    </message>
    <message>
        <source>1 feature</source>
        <translation>1 Feature</translation>
    </message>
    <message numerus="yes">
        <source>%Ln features</source>
        <translation>
            <numerusform>%Ln Feature</numerusform>
            <numerusform>%Ln Features</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>GisRuntime</name>
    <message>
        <source>(1 more message)</source>
        <translation>(1 weitere Meldung)</translation>
    </message>
    <message>
        <source>a query of the database failed: %1</source>
        <translation>eine Abfrage der Datenbank ist fehlgeschlagen: %1</translation>
    </message>
    <message numerus="yes">
        <source>(%Ln more messages)</source>
        <translation>
            <numerusform>(%Ln weitere Meldung)</numerusform>
            <numerusform>(%Ln weitere Meldungen)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>GpxReader</name>
    <message>
        <source>%1: out of memory</source>
        <translation>%1: kein Speicher mehr</translation>
    </message>
    <message>
        <source>%1: not a GPX document</source>
        <translation>%1: kein GPX-Dokument</translation>
    </message>
    <message>
        <source>%1, line %2: %3</source>
        <translation>%1, Zeile %2: %3</translation>
    </message>
    <message>
        <source>not a GPX document</source>
        <translation>kein GPX-Dokument</translation>
    </message>
    <message>
        <source>%1: the file could not be read</source>
        <translation>%1: Die Datei konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1: the file is empty</source>
        <translation>%1: Die Datei ist leer</translation>
    </message>
    <message>
        <source>%1: not a GPX document (line %2: %3)</source>
        <translation>%1: kein GPX-Dokument (Zeile %2: %3)</translation>
    </message>
</context>
<context>
    <name>Licence</name>
    <message>
        <source>Copyright (c) 2026 fc2gpx developers. MIT License: free software, without warranty.</source>
        <translation>Copyright (c) 2026 fc2gpx-Entwickler. MIT-Lizenz: freie Software, ohne Gewährleistung.</translation>
    </message>
</context>
<context>
    <name>MapGeometry</name>
    <message>
        <source>E</source>
        <comment>compass point: east</comment>
        <translation>O</translation>
    </message>
    <message>
        <source>W</source>
        <comment>compass point: west</comment>
        <translation>W</translation>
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
        <translation>%1 – Karte</translation>
    </message>
    <message>
        <source>Reading the converted feature classes ...</source>
        <translation>Die konvertierten Feature-Klassen werden gelesen ...</translation>
    </message>
    <message>
        <source>Reading %1 ...</source>
        <translation>%1 wird gelesen ...</translation>
    </message>
    <message>
        <source>Show on Map</source>
        <translation>Auf Karte zeigen</translation>
    </message>
    <message numerus="yes">
        <source>%Ln feature classes - Map</source>
        <translation>
            <numerusform>%Ln Feature-Klasse – Karte</numerusform>
            <numerusform>%Ln Feature-Klassen – Karte</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MapScene</name>
    <message>
        <source>Waypoints</source>
        <translation>Wegpunkte</translation>
    </message>
    <message>
        <source>Routes</source>
        <translation>Routen</translation>
    </message>
    <message>
        <source>Tracks</source>
        <translation>Tracks</translation>
    </message>
</context>
<context>
    <name>MessageBoxReporter</name>
    <message>
        <source>The GPX file holds more than the receiver keeps:</source>
        <translation>Die GPX-Datei enthält mehr, als das Gerät speichert:</translation>
    </message>
    <message>
        <source>Cancel writes nothing and leaves an earlier file as it was.</source>
        <translation>Abbrechen schreibt nichts und lässt eine frühere Datei, wie sie war.</translation>
    </message>
    <message>
        <source>Write anyway</source>
        <translation>Trotzdem schreiben</translation>
    </message>
</context>
<context>
    <name>OutputChecks</name>
    <message>
        <source>it cannot be read to make sure it is a GPX file: %1</source>
        <translation>es kann nicht gelesen werden, um zu prüfen, ob es eine GPX-Datei ist: %1</translation>
    </message>
    <message>
        <source>it is a file of the input %1</source>
        <translation>es ist eine Datei der Eingabe %1</translation>
    </message>
    <message>
        <source>it is %1, a file of the input %2</source>
        <translation>es ist %1, eine Datei der Eingabe %2</translation>
    </message>
    <message>
        <source>it exists and is not a GPX file</source>
        <translation>es existiert und ist keine GPX-Datei</translation>
    </message>
</context>
<context>
    <name>OutputFile</name>
    <message>
        <source>it is a socket, not a file</source>
        <translation>es ist ein Socket, keine Datei</translation>
    </message>
    <message>
        <source>it is a block device, not a file</source>
        <translation>es ist ein Blockgerät, keine Datei</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>die Standardausgabe</translation>
    </message>
    <message>
        <source>it was replaced while being opened</source>
        <translation>es wurde beim Öffnen ersetzt</translation>
    </message>
    <message>
        <source>no file name given</source>
        <translation>kein Dateiname angegeben</translation>
    </message>
    <message>
        <source>the file is already closed</source>
        <translation>die Datei ist bereits geschlossen</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>Projection</name>
    <message>
        <source>cannot read the coordinate system text: %1</source>
        <translation>der Text des Koordinatensystems kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>no transformation to WGS 84 can be made</source>
        <translation>es lässt sich keine Transformation nach WGS 84 bilden</translation>
    </message>
    <message>
        <source>PROJ cannot find its database proj.db%1: set PROJ_DATA to the folder that holds proj.db (on Debian /usr/share/proj). Without it coordinates cannot be projected to WGS 84 reliably.</source>
        <translation>PROJ findet seine Datenbank proj.db nicht%1: Setzen Sie PROJ_DATA auf den Ordner, der proj.db enthält (unter Debian /usr/share/proj). Ohne sie lassen sich Koordinaten nicht zuverlässig nach WGS 84 projizieren.</translation>
    </message>
    <message>
        <source>the point cannot be transformed to WGS 84</source>
        <translation>der Punkt kann nicht nach WGS 84 transformiert werden</translation>
    </message>
    <message>
        <source>the result lies outside latitude -90..90 or longitude -180..180 (are the coordinate system and the data in the same units?)</source>
        <translation>das Ergebnis liegt außerhalb von Breite -90..90 oder Länge -180..180 (haben Koordinatensystem und Daten dieselben Einheiten?)</translation>
    </message>
    <message>
        <source>the transformation to WGS 84 cannot be copied: %1</source>
        <translation>die Transformation nach WGS 84 kann nicht kopiert werden: %1</translation>
    </message>
    <message>
        <source>no reason given</source>
        <translation>kein Grund angegeben</translation>
    </message>
</context>
<context>
    <name>ReceiverLimits</name>
    <message>
        <source>no limit given</source>
        <translation>keine Grenze angegeben</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not one of waypoints=N, routes=N, route-points=N, tracks=N, track-points=N, name-length=N</source>
        <translation>„%1“ ist keines von waypoints=N, routes=N, route-points=N, tracks=N, track-points=N, name-length=N</translation>
    </message>
    <message>
        <source>&apos;%1&apos;: the number is missing</source>
        <translation>„%1“: die Zahl fehlt</translation>
    </message>
    <message>
        <source>&apos;%1&apos;: %2 is not a whole number</source>
        <translation>„%1“: %2 ist keine ganze Zahl</translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation>%1 ist zweimal angegeben</translation>
    </message>
</context>
<context>
    <name>ReceiverModels</name>
    <message>
        <source>a section is written [NAME]</source>
        <translation>ein Abschnitt wird [NAME] geschrieben</translation>
    </message>
    <message>
        <source>a line is written KEY = VALUE</source>
        <translation>eine Zeile wird KEY = VALUE geschrieben</translation>
    </message>
    <message>
        <source>a value before the first [NAME]</source>
        <translation>ein Wert vor dem ersten [NAME]</translation>
    </message>
    <message>
        <source>%1 is not a whole number</source>
        <translation>%1 ist keine ganze Zahl</translation>
    </message>
    <message>
        <source>unknown key %1</source>
        <translation>unbekannter Schlüssel %1</translation>
    </message>
</context>
<context>
    <name>SymbolOption</name>
    <message>
        <source>--symbol &apos;%1&apos;: the symbol of %2 is empty</source>
        <translation>--symbol „%1“: Das Symbol von %2 ist leer</translation>
    </message>
    <message>
        <source>--symbol &apos;%1&apos;: %2 is no feature class given (by its catalog path or its name)</source>
        <translation>--symbol „%1“: %2 ist keine angegebene Feature-Klasse (nach Katalogpfad oder Name)</translation>
    </message>
    <message>
        <source>--symbol: the symbol is empty</source>
        <translation>--symbol: Das Symbol ist leer</translation>
    </message>
</context>
<context>
    <name>TemporaryFile</name>
    <message>
        <source>cannot lock %1: %2</source>
        <translation>%1 kann nicht gesperrt werden: %2</translation>
    </message>
    <message>
        <source>no free name for a temporary file in %1</source>
        <translation>kein freier Name für eine temporäre Datei in %1</translation>
    </message>
</context>
<context>
    <name>fc2gpx</name>
    <message>
        <source>Usage</source>
        <translation>Aufruf</translation>
    </message>
    <message>
        <source>The window of fc2gpx: converts vector feature classes into one GPX 1.0 file.
Catalog paths given start in its list; a folder or container adds the feature
class it holds, or asks which of several.
fc2gpx-cli does the same from the command line.</source>
        <translation>Das Fenster von fc2gpx: konvertiert Vektor-Feature-Klassen in eine GPX-1.0-Datei.
Angegebene Katalogpfade stehen zu Beginn in seiner Liste; ein Ordner oder Container
fügt die enthaltene Feature-Klasse hinzu oder fragt, welche von mehreren.
fc2gpx-cli tut dasselbe auf der Kommandozeile.</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Print this help message and exit</source>
        <translation>Diese Hilfe anzeigen und beenden</translation>
    </message>
    <message>
        <source>Display program version information and exit</source>
        <translation>Versionsinformationen anzeigen und beenden</translation>
    </message>
    <message>
        <source>Show the map of a GPX 1.0 or 1.1 file</source>
        <translation>Die Karte einer GPX-1.0- oder -1.1-Datei zeigen</translation>
    </message>
</context>
<context>
    <name>fc2gpx::AddFeatureClassesDialog</name>
    <message>
        <source>Look in:</source>
        <translation>Suchen in:</translation>
    </message>
    <message>
        <source>Database Connections</source>
        <translation>Datenbankverbindungen</translation>
    </message>
</context>
<context>
    <name>fc2gpx::CatalogBrowser</name>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Feature Dataset</source>
        <translation>Feature-Dataset</translation>
    </message>
    <message>
        <source>Feature Class</source>
        <translation>Feature-Klasse</translation>
    </message>
    <message>
        <source>Mixed Feature Class</source>
        <translation>Gemischte Feature-Klasse</translation>
    </message>
    <message>
        <source>Point Feature Class</source>
        <translation>Punkt-Feature-Klasse</translation>
    </message>
    <message>
        <source>Multipoint Feature Class</source>
        <translation>Multipunkt-Feature-Klasse</translation>
    </message>
    <message>
        <source>Polyline Feature Class</source>
        <translation>Polylinien-Feature-Klasse</translation>
    </message>
    <message>
        <source>Polygon Feature Class</source>
        <translation>Polygon-Feature-Klasse</translation>
    </message>
    <message>
        <source>No geometry Feature Class</source>
        <translation>Feature-Klasse ohne Geometrie</translation>
    </message>
    <message>
        <source>Other Feature Class</source>
        <translation>Andere Feature-Klasse</translation>
    </message>
    <message>
        <source>Up one level</source>
        <translation>Eine Ebene nach oben</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Geometry</source>
        <translation>Geometrie</translation>
    </message>
    <message>
        <source>Coordinate System</source>
        <translation>Koordinatensystem</translation>
    </message>
    <message>
        <source>Features</source>
        <translation>Features</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Persönlicher Ordner</translation>
    </message>
    <message>
        <source>File System</source>
        <translation>Dateisystem</translation>
    </message>
    <message>
        <source>Show hidden files</source>
        <translation>Versteckte Dateien anzeigen</translation>
    </message>
    <message>
        <source>Also show files and folders whose names start with a dot (Ctrl+H)</source>
        <translation>Auch Dateien und Ordner anzeigen, deren Namen mit einem Punkt beginnen (Strg+H)</translation>
    </message>
    <message>
        <source>A big file: its geometry, coordinate system and feature count are read when it is selected</source>
        <translation>Eine große Datei: Geometrie, Koordinatensystem und Anzahl der Features werden gelesen, wenn sie ausgewählt wird</translation>
    </message>
</context>
<context>
    <name>fc2gpx::ConversionRun</name>
    <message>
        <source>Starting</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Feature class %1 of %2</source>
        <translation>Feature-Klasse %1 von %2</translation>
    </message>
    <message>
        <source>%1 of %2 features</source>
        <translation>%1 von %2 Features</translation>
    </message>
    <message>
        <source>%1 features</source>
        <translation>%1 Features</translation>
    </message>
    <message>
        <source>, %1 vertices done</source>
        <translation>, %1 Stützpunkte verarbeitet</translation>
    </message>
</context>
<context>
    <name>fc2gpx::FrmRE2DOV</name>
    <message>
        <source>Convert Featureclass to GPX</source>
        <translation>Feature-Klasse in GPX konvertieren</translation>
    </message>
    <message>
        <source>List of featureclasses to calculate extent</source>
        <translation>Liste der Feature-Klassen zur Berechnung der Ausdehnung</translation>
    </message>
    <message>
        <source>Feature Class List</source>
        <translation>Liste der Feature-Klassen</translation>
    </message>
    <message>
        <source>List of featureclasses to convert</source>
        <translation>Liste der zu konvertierenden Feature-Klassen</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Add one or more featureclasses to the list</source>
        <translation>Eine oder mehrere Feature-Klassen zur Liste hinzufügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Remove the selected featureclass from the list</source>
        <translation>Die ausgewählte Feature-Klasse aus der Liste entfernen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Clears featureclass list.</source>
        <translation>Leert die Liste der Feature-Klassen.</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Exit from this application</source>
        <translation>Diese Anwendung beenden</translation>
    </message>
    <message>
        <source>Create GPX</source>
        <translation>GPX erstellen</translation>
    </message>
    <message>
        <source>Create GPX file</source>
        <translation>GPX-Datei erstellen</translation>
    </message>
    <message>
        <source>Name tag from:</source>
        <translation>Name aus Feld:</translation>
    </message>
    <message>
        <source>GPX file output location</source>
        <translation>Speicherort der GPX-Datei</translation>
    </message>
    <message>
        <source>Select Featureclass to convert</source>
        <translation>Zu konvertierende Feature-Klasse auswählen</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Please select a featureclass to remove from the list</source>
        <translation>Bitte wählen Sie eine Feature-Klasse aus, die aus der Liste entfernt werden soll</translation>
    </message>
    <message>
        <source>Select a location for the output GPX file</source>
        <translation>Speicherort für die GPX-Ausgabedatei auswählen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Feature class already exists.</source>
        <translation>Die Feature-Klasse existiert bereits.</translation>
    </message>
    <message>
        <source>%1 is not a folder. The GPX file can only be written into a folder.</source>
        <translation>%1 ist kein Ordner. Die GPX-Datei kann nur in einen Ordner geschrieben werden.</translation>
    </message>
    <message>
        <source>Show on Map</source>
        <translation>Auf Karte zeigen</translation>
    </message>
    <message>
        <source>Show All on Map</source>
        <translation>Alle auf Karte zeigen</translation>
    </message>
    <message>
        <source>Waypoint symbol:</source>
        <translation>Wegpunktsymbol:</translation>
    </message>
    <message>
        <source>Symbol of the waypoints of the selected featureclass; pick one or type the name your receiver uses</source>
        <translation>Symbol der Wegpunkte der ausgewählten Feature-Klasse; wählen Sie eines aus oder geben Sie den Namen ein, den Ihr Empfänger verwendet</translation>
    </message>
    <message>
        <source>Write the lines of the selected featureclass as routes instead of tracks</source>
        <translation>Die Linien der ausgewählten Feature-Klasse als Routen statt als Tracks schreiben</translation>
    </message>
    <message>
        <source>Lines as routes</source>
        <translation>Linien als Routen</translation>
    </message>
    <message>
        <source>Receiver:</source>
        <translation>Empfänger:</translation>
    </message>
    <message>
        <source>The GPS receiver the file is for: tracks longer than it keeps are split, routes and names are held to its limits. A receiver chosen as the output location brings its own.</source>
        <translation>Der GPS-Empfänger, für den die Datei ist: Tracks, die länger sind, als er behält, werden geteilt, Routen und Namen auf seine Grenzen gebracht. Ein als Ausgabeort gewählter Empfänger bringt seine eigenen mit.</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keiner</translation>
    </message>
    <message>
        <source>Write the tracks of the selected featureclass that share a name as one track, their lines its segments</source>
        <translation>Die Tracks der gewählten Feature-Klasse mit gleichem Namen als ein Track schreiben, ihre Linien seine Segmente</translation>
    </message>
    <message>
        <source>Merge tracks by name</source>
        <translation>Tracks nach Namen zusammenführen</translation>
    </message>
</context>
<context>
    <name>fc2gpx::MapWidget</name>
    <message>
        <source>1 waypoint</source>
        <translation>1 Wegpunkt</translation>
    </message>
    <message numerus="yes">
        <source>%Ln waypoints</source>
        <translation>
            <numerusform>%Ln Wegpunkt</numerusform>
            <numerusform>%Ln Wegpunkte</numerusform>
        </translation>
    </message>
    <message>
        <source>1 track</source>
        <translation>1 Track</translation>
    </message>
    <message numerus="yes">
        <source>%Ln tracks</source>
        <translation>
            <numerusform>%Ln Track</numerusform>
            <numerusform>%Ln Tracks</numerusform>
        </translation>
    </message>
    <message>
        <source>empty</source>
        <translation>leer</translation>
    </message>
    <message>
        <source>(no name)</source>
        <translation>(ohne Namen)</translation>
    </message>
    <message>
        <source>Waypoint of %1</source>
        <translation>Wegpunkt von %1</translation>
    </message>
    <message>
        <source>Track of %1</source>
        <translation>Track von %1</translation>
    </message>
</context>
<context>
    <name>fc2gpx::MapWindow</name>
    <message>
        <source>Map</source>
        <translation>Karte</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Einpassen</translation>
    </message>
    <message>
        <source>Show all waypoints and tracks</source>
        <translation>Alle Wegpunkte und Tracks zeigen</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Nothing to show</source>
        <translation>Nichts anzuzeigen</translation>
    </message>
    <message>
        <source>%1 waypoints, %2 tracks</source>
        <translation>%1 Wegpunkte, %2 Tracks</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>fc2gpx::OutputLocationDialog</name>
    <message>
        <source>Save in:</source>
        <translation>Speichern in:</translation>
    </message>
    <message>
        <source>GPS receiver %1</source>
        <translation>GPS-Empfänger %1</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
</context>
</TS>
