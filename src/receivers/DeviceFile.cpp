/*
 * Reads a device description with expat. readDeviceFile checks size and blankness, then creates a
 * parser that hands every start tag, end tag, text run and entity declaration to a Reader. The
 * Reader keeps the chain of local element names from the root and the current element's text. At
 * each end tag it matches that chain against known tails to fill the model, the GPX folders and
 * the limits of the shared DeviceFile. A refusal stops the parser; then, as on an XML error, the
 * partly filled result is discarded and only the problem is set.
 */
#include "DeviceFile.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <memory>
#include <utility>

#include <expat.h>

#include "PlainText.h"

#include "locale/Translation.h"

namespace fc2gpx {

namespace {

// The check in startElement runs before the push, so m_path never grows past 64 names.
constexpr std::size_t kMostDepth = 64;        // deeper elements are no device description
// Longer text is cut to this many bytes without refusing the file.
constexpr std::size_t kMostTextBytes = 4096;  // of one element's text

struct ParserFree {
    void operator()(XML_Parser p) const noexcept { XML_ParserFree(p); }
};
using UniqueParser = std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserFree>;

struct FileEntry {
    std::string path, extension, direction;
};

class Reader {
public:
    explicit Reader(DeviceFile& out) : m_out(out) {}

    static void XMLCALL start(void* self, const XML_Char* name, const XML_Char**)
    {
        static_cast<Reader*>(self)->startElement(name);
    }
    static void XMLCALL end(void* self, const XML_Char*) { static_cast<Reader*>(self)->endElement(); }
    static void XMLCALL text(void* self, const XML_Char* s, int len)
    {
        static_cast<Reader*>(self)->characters(std::string_view(s, static_cast<std::size_t>(len)));
    }
    // Any entity declaration, internal or external, refuses the whole file and stops the parse
    // there.
    static void XMLCALL entity(void* self, const XML_Char*, int, const XML_Char*, int, const XML_Char*,
                               const XML_Char*, const XML_Char*, const XML_Char*)
    {
        static_cast<Reader*>(self)->refuse(translate("DeviceFile", "it declares entities"));
    }

    XML_Parser parser = nullptr;
    std::string refusal;

private:
    // The element's name without a namespace prefix.
    static std::string_view localName(std::string_view name)
    {
        const auto colon = name.rfind(':');
        return colon == std::string_view::npos ? name : name.substr(colon + 1);
    }

    // Only the first reason is kept. XML_FALSE aborts rather than suspends, so XML_Parse returns
    // an error after any refusal.
    void refuse(const std::string& why)
    {
        if (refusal.empty())
            refusal = why;
        XML_StopParser(parser, XML_FALSE);
    }

    void startElement(std::string_view name)
    {
        if (m_path.size() >= kMostDepth) {
            refuse(translate("DeviceFile", "its elements are nested too deeply"));
            return;
        }
        m_path.emplace_back(localName(name));
        // Text is cleared at each start and each end tag, so an element keeps only the text after
        // its last child. For <A>x<B>y</B>z</A>, A ends with "z".
        m_text.clear();
        if (m_path.size() == 1 && m_path[0] != "Device")
            refuse(translate("DeviceFile", "it is not a device description"));
    }

    void characters(std::string_view s)
    {
        // Appends only what fits in the room left, e.g. 100 bytes when 3996 are already held.
        if (m_text.size() < kMostTextBytes)
            m_text.append(s.substr(0, kMostTextBytes - m_text.size()));
    }

    // Compares the given names with the last names of m_path.
    // Device/MassStorageMode/DataType/File/Location/Path matches {"DataType", "File", "Location",
    // "Path"}.
    bool at(std::initializer_list<std::string_view> tail) const
    {
        if (m_path.size() < tail.size())
            return false;
        return std::equal(tail.begin(), tail.end(), m_path.end() - static_cast<std::ptrdiff_t>(tail.size()));
    }

    bool inMassStorage() const { return m_path.size() >= 3 && m_path[1] == "MassStorageMode"; }

    // Path, FileExtension and TransferDirection match at any depth under MassStorageMode. File
    // must be Device/MassStorageMode/DataType/File (4 names) and DataType must be the third name,
    // so nested lookalikes do not close an entry.
    void endElement()
    {
        const std::string_view text = trimmed(m_text);
        if (m_path.size() == 3 && at({"Device", "Model", "Description"})) {
            m_out.model = std::string(text);
        } else if (inMassStorage() && m_path.size() == 4 && at({"DataType", "Name"})) {
            m_typeName = std::string(text);
        } else if (inMassStorage() && at({"DataType", "File", "Location", "Path"})) {
            m_file.path = std::string(text);
        } else if (inMassStorage() && at({"DataType", "File", "Location", "FileExtension"})) {
            m_file.extension = std::string(text);
        } else if (inMassStorage() && at({"DataType", "File", "TransferDirection"})) {
            m_file.direction = std::string(text);
        } else if (inMassStorage() && m_path.size() == 4 && at({"DataType", "File"})) {
            // std::exchange stores the finished entry and leaves m_file empty for the next File.
            m_files.push_back(std::exchange(m_file, {}));
        } else if (inMassStorage() && m_path.size() == 3 && at({"DataType"})) {
            // By the end of DataType both its Name and all its File entries have been read,
            // whatever their order inside it.
            takeGpxFolders();
        } else if (m_path.size() >= 2 && m_path[m_path.size() - 2] == "Limits") {
            takeLimit(m_path.back(), text);
        }
        m_path.pop_back();
        m_text.clear();
    }

    void takeGpxFolders()
    {
        // Two passes put folders marked InputToUnit before those marked InputOutput. A path
        // already listed is not added again.
        if (m_typeName == "GPSData") {
            for (const char* direction : {"InputToUnit", "InputOutput"})
                for (const FileEntry& f : m_files)
                    if (sameLetters(f.extension, "GPX") && f.direction == direction && !f.path.empty() &&
                        std::find(m_out.gpxFolders.begin(), m_out.gpxFolders.end(), f.path) == m_out.gpxFolders.end())
                        m_out.gpxFolders.push_back(f.path);
        }
        // Cleared at every DataType end, GPSData or not, so entries never leak into the next
        // DataType.
        m_files.clear();
        m_typeName.clear();
    }

    void takeLimit(std::string_view name, std::string_view text)
    {
        // wholeNumber refuses signs, points and more than 18 digits, so such a value leaves the
        // limit unset.
        const std::optional<std::int64_t> value = wholeNumber(trimmed(text));
        if (!value)
            return;
        ReceiverLimits& l = m_out.limits;
        if (name == "MaxWaypoints")
            l.waypoints = value;
        else if (name == "MaxRoutes")
            l.routes = value;
        else if (name == "MaxRoutePts")
            l.routePoints = value;
        else if (name == "MaxTracks")
            l.tracks = value;
        else if (name == "MaxTrackPts")
            l.trackPoints = value;
        else if (name == "MaxWptName" || name == "MaxTrackName" || name == "MaxRouteName")
            l.nameLength = l.nameLength ? std::min(*l.nameLength, *value) : *value;
    }

    DeviceFile& m_out;
    std::vector<std::string> m_path; // local names from the root
    std::string m_text;
    std::string m_typeName;
    FileEntry m_file;
    std::vector<FileEntry> m_files;
};

} // namespace

DeviceFile readDeviceFile(std::string_view xml)
{
    DeviceFile out;
    // readDeviceFileAt passes one byte more than this limit for a larger file, so oversize files
    // are caught here.
    if (xml.size() > kDeviceFileMostBytes) {
        out.problem = translate("DeviceFile", "it is larger than 1 MiB");
        return out;
    }
    // Text of only blanks and line ends counts as empty.
    if (trimmed(xml).empty()) {
        out.problem = translate("DeviceFile", "it is empty");
        return out;
    }
    const UniqueParser parser(XML_ParserCreate(nullptr));
    if (!parser) {
        out.problem = translate("DeviceFile", "not enough memory to read it");
        return out;
    }
    Reader reader(out);
    reader.parser = parser.get();
    XML_SetUserData(parser.get(), &reader);
    XML_SetElementHandler(parser.get(), &Reader::start, &Reader::end);
    XML_SetCharacterDataHandler(parser.get(), &Reader::text);
    XML_SetEntityDeclHandler(parser.get(), &Reader::entity);
    // The size is at most 1 MiB here, so the cast to int cannot overflow. XML_TRUE marks this as
    // the only chunk.
    const XML_Status status = XML_Parse(parser.get(), xml.data(), static_cast<int>(xml.size()), XML_TRUE);
    // The refusal is checked first because an aborted parse also returns an error status, and its
    // reason is the clearer one.
    if (!reader.refusal.empty()) {
        // Values read before the refusal are dropped, so a refused file carries only its problem.
        out = DeviceFile();
        out.problem = reader.refusal;
        return out;
    }
    if (status != XML_STATUS_OK) {
        const std::string reason = XML_ErrorString(XML_GetErrorCode(parser.get()));
        out = DeviceFile();
        out.problem = fillIn(translate("DeviceFile", "not well-formed XML at line %1: %2"),
                             {std::to_string(XML_GetCurrentLineNumber(parser.get())), reason});
        return out;
    }
    out.usable = true;
    return out;
}

DeviceFile readDeviceFileAt(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        DeviceFile out;
        out.problem = translate("DeviceFile", "it cannot be read");
        return out;
    }
    // Reading one byte past the limit lets readDeviceFile tell a file of exactly 1 MiB from a
    // larger one.
    std::string xml(kDeviceFileMostBytes + 1, '\0');
    in.read(xml.data(), static_cast<std::streamsize>(xml.size()));
    xml.resize(static_cast<std::size_t>(in.gcount()));
    // A short file sets eof and fail, which is expected here; only bad() means a read error.
    if (in.bad()) {
        DeviceFile out;
        out.problem = translate("DeviceFile", "it cannot be read");
        return out;
    }
    return readDeviceFile(xml);
}

std::vector<std::string> safeRelativeFolders(std::string_view path)
{
    std::vector<std::string> names;
    path = trimmed(path);
    // Refuses absolute paths, paths rooted with a backslash, and any colon, as in a drive letter.
    if (path.empty() || path.front() == '/' || path.front() == '\\' || path.find(':') != std::string_view::npos)
        return {};
    while (!path.empty()) {
        const std::size_t cut = path.find_first_of("/\\");
        const std::string_view name = path.substr(0, cut);
        // A single "." or ".." name, or a NUL byte, refuses the whole path rather than skipping
        // the name.
        if (name == "." || name == ".." || name.find('\0') != std::string_view::npos)
            return {};
        // Empty names from doubled or trailing separators are skipped: "a//b/" gives {"a", "b"}.
        if (!name.empty())
            names.emplace_back(name);
        if (cut == std::string_view::npos)
            break;
        path.remove_prefix(cut + 1);
    }
    return names;
}

} // namespace fc2gpx
