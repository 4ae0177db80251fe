/*
 * Streams a GPX document through expat and gathers its waypoints, routes and tracks into a
 * GpxContent. readGpxFile feeds a Parser in 1 MiB blocks and readGpxText in pieces of up to 1 GiB.
 * The Parser's static callbacks pass expat's start, end and text events to onStart, onEnd and the
 * name buffer. A stack of Element values mirrors the open elements, so each start is judged by its
 * parent and each end pops one entry. An error found inside a callback is stored and the parser is
 * stopped, so feed throws it; take moves the result out after the final feed.
 */
#include "GpxReader.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <type_traits>

#include <expat.h>

#include "locale/Translation.h"

namespace fc2gpx {

namespace {

// Where a GPX element stands: only the elements that carry coordinates or
// the names of waypoints, routes and tracks matter.
enum class Element { Other, Gpx, Wpt, Rte, Rtept, Trk, Trkseg, Trkpt, Name };

// The namespaces of GPX 1.0 and 1.1. A document without one is read as GPX
// too, as older programs write it.
constexpr std::string_view kGpxNamespaces[] = {"http://www.topografix.com/GPX/1/0",
                                               "http://www.topografix.com/GPX/1/1"};

// An element's name as expat gives it: "namespace\nlocal", or "local"
// when it is in no namespace.
struct QualifiedName {
    std::string_view space;
    std::string_view local;
};

QualifiedName split(std::string_view qualified)
{
    const auto nl = qualified.rfind('\n');
    if (nl == std::string_view::npos)
        return {{}, qualified};
    return {qualified.substr(0, nl), qualified.substr(nl + 1)};
}

// A linear, case-sensitive match over eight names, so "Wpt" or "extensions" gives Other.
Element elementOf(std::string_view local)
{
    static constexpr std::pair<std::string_view, Element> names[] = {
        {"gpx", Element::Gpx},     {"wpt", Element::Wpt},       {"rte", Element::Rte},
        {"rtept", Element::Rtept}, {"trk", Element::Trk},       {"trkseg", Element::Trkseg},
        {"trkpt", Element::Trkpt}, {"name", Element::Name}};
    for (const auto& [n, e] : names)
        if (n == local)
            return e;
    return Element::Other;
}

// Accepts a decimal with surrounding XML whitespace and one leading '+', which from_chars alone
// rejects. The rest must be non-empty, wholly consumed and finite. For example, " +12.5\n" gives
// 12.5 and true, while "12.5m", "", "nan", "inf" and out-of-range "1e999" give false.
bool parseNumber(const char* text, double& value)
{
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r')
        ++text;
    if (*text == '+')
        ++text;
    const char* end = text + std::strlen(text);
    while (end > text && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\n' || end[-1] == '\r'))
        --end;
    const auto [ptr, ec] = std::from_chars(text, end, value);
    return ec == std::errc() && ptr == end && text != end && std::isfinite(value);
}

class Parser {
public:
    // With '\n' as separator, expat reports names as "namespace\nlocal" for split. `this` is
    // registered as user data, so the Parser must stay at its address while it parses.
    explicit Parser(std::string source) : m_source(std::move(source)), m_parser(XML_ParserCreateNS(nullptr, '\n'))
    {
        if (!m_parser)
            throw GpxReadError(fillIn(translate("GpxReader", "%1: out of memory"), {m_source}));
        XML_SetUserData(m_parser.get(), this);
        XML_SetElementHandler(m_parser.get(), &Parser::start, &Parser::end);
        XML_SetCharacterDataHandler(m_parser.get(), &Parser::text);
    }

    // m_fed adds up over all calls, so zero on a failing final call means empty input. The message
    // is chosen in order: an error stored by a callback, then the empty input, then a failure
    // before any root, and otherwise expat's own reason with the line.
    void feed(const char* data, std::size_t size, bool last)
    {
        m_fed += size;
        // The int cast holds because callers pass at most 1 GiB at a time.
        if (XML_Parse(m_parser.get(), data, static_cast<int>(size), last) == XML_STATUS_ERROR) {
            if (!m_error.empty())
                throw GpxReadError(m_error);
            if (m_fed == 0)
                throw GpxReadError(fillIn(translate("GpxReader", "%1: the file is empty"), {m_source}));
            const std::string reason = XML_ErrorString(XML_GetErrorCode(m_parser.get()));
            // Before its first element a file may be anything at all.
            if (!m_sawRoot)
                throw GpxReadError(fillIn(translate("GpxReader", "%1: not a GPX document (line %2: %3)"),
                                          {m_source, std::to_string(XML_GetCurrentLineNumber(m_parser.get())), reason}));
            throw GpxReadError(atLine(reason));
        }
        // Reaching the end without a gpx root also counts as not a GPX document.
        if (last && !m_sawRoot)
            throw GpxReadError(fillIn(translate("GpxReader", "%1: not a GPX document"), {m_source}));
    }

    GpxContent take() { return std::move(m_content); }

private:
    struct FreeParser {
        void operator()(XML_Parser p) const noexcept { XML_ParserFree(p); }
    };

    static void start(void* self, const XML_Char* name, const XML_Char** attributes)
    {
        static_cast<Parser*>(self)->onStart(split(name), attributes);
    }
    // The name is ignored because every start pushes exactly one stack entry, so the top entry is
    // the element that closes.
    static void end(void* self, const XML_Char*) { static_cast<Parser*>(self)->onEnd(); }
    // Character data may arrive in several pieces, so it is appended only while an accepted name
    // element is open. m_text is cleared when that name starts.
    static void text(void* self, const XML_Char* s, int len)
    {
        auto* p = static_cast<Parser*>(self);
        if (p->m_inName)
            p->m_text.append(s, static_cast<std::size_t>(len));
    }

    // XML_FALSE aborts instead of suspending, so XML_Parse returns XML_STATUS_ERROR and feed
    // throws the stored message.
    void fail(const std::string& why)
    {
        m_error = atLine(why);
        XML_StopParser(m_parser.get(), XML_FALSE);
    }

    // The message about the line being read.
    std::string atLine(const std::string& why) const
    {
        return fillIn(translate("GpxReader", "%1, line %2: %3"),
                      {m_source, std::to_string(XML_GetCurrentLineNumber(m_parser.get())), why});
    }

    // Other when the root itself is being judged.
    Element parent() const { return m_stack.empty() ? Element::Other : m_stack.back(); }

    void onStart(const QualifiedName& name, const XML_Char** attributes)
    {
        // The stack is empty only for the root element.
        if (m_stack.empty()) {
            const bool gpxNamespace =
                name.space.empty() ||
                std::find(std::begin(kGpxNamespaces), std::end(kGpxNamespaces), name.space) != std::end(kGpxNamespaces);
            if (name.local != "gpx" || !gpxNamespace) {
                // Expat may still report this element's end.
                m_stack.push_back(Element::Other);
                return fail(translate("GpxReader", "not a GPX document"));
            }
            m_sawRoot = true;
            // This may be empty. Later elements must match it exactly, so in a file with no
            // namespace only elements with no namespace count.
            m_namespace = name.space;
            // Expat passes attributes as a null-terminated array of name and value pairs.
            for (const XML_Char** a = attributes; *a; a += 2)
                if (std::strcmp(a[0], "version") == 0)
                    m_content.version = a[1];
            m_stack.push_back(Element::Gpx);
            return;
        }
        // Only an element of the document's own namespace, where its parent
        // expects it, is GPX structure. Anything else (extensions, elements
        // of other namespaces, misplaced GPX elements) is passed over with
        // all it holds.
        const Element e = name.space == m_namespace ? elementOf(name.local) : Element::Other;
        // Other is pushed too, so starts and ends stay paired. A wpt inside an extension then sees
        // parent Other and is passed over.
        m_stack.push_back(structure(e, attributes));
    }

    // What `e` is where it stands: itself when its parent expects it, else
    // Other.
    Element structure(Element e, const XML_Char** attributes)
    {
        const Element p = parent();
        switch (e) {
        case Element::Wpt:
            if (p != Element::Gpx)
                return Element::Other;
            // A wpt with bad coordinates still returns Wpt so that its children nest correctly.
            // point clears m_lastWaypointValid, so onEnd drops its name.
            point(attributes, [this](LonLat ll) { m_content.waypoints.push_back({ll, {}}); });
            return e;
        case Element::Rte:
            if (p != Element::Gpx)
                return Element::Other;
            // A route is stored as a GpxTrack with a single segment created here. Each rtept then
            // appends to routes.back().segments.back().
            m_content.routes.emplace_back();
            m_content.routes.back().segments.emplace_back();
            return e;
        case Element::Rtept:
            if (p != Element::Rte)
                return Element::Other;
            point(attributes, [this](LonLat ll) { m_content.routes.back().segments.back().push_back(ll); });
            return e;
        case Element::Trk:
            if (p != Element::Gpx)
                return Element::Other;
            // A track starts with no segments; a trkpt counts only inside a trkseg.
            m_content.tracks.emplace_back();
            return e;
        case Element::Trkseg:
            if (p != Element::Trk)
                return Element::Other;
            m_content.tracks.back().segments.emplace_back();
            return e;
        case Element::Trkpt:
            if (p != Element::Trkseg)
                return Element::Other;
            point(attributes, [this](LonLat ll) { m_content.tracks.back().segments.back().push_back(ll); });
            return e;
        case Element::Name:
            if (p != Element::Wpt && p != Element::Rte && p != Element::Trk)
                return Element::Other;
            m_inName = true;
            m_text.clear();
            return e;
        default:
            return Element::Other;
        }
    }

    void onEnd()
    {
        if (m_stack.empty())
            return;
        const Element e = m_stack.back();
        m_stack.pop_back();
        if (e == Element::Name && m_inName) {
            m_inName = false;
            switch (parent()) {
            case Element::Wpt:
                // A skipped waypoint was never pushed, so without this check its name would
                // overwrite the previous waypoint's.
                if (m_lastWaypointValid)
                    m_content.waypoints.back().name = std::move(m_text);
                break;
            case Element::Rte:
                m_content.routes.back().name = std::move(m_text);
                break;
            case Element::Trk:
                m_content.tracks.back().name = std::move(m_text);
                break;
            default:
                break;
            }
        }
        // Reset when a wpt closes, so the flag never carries over to a later name.
        if (e == Element::Wpt)
            m_lastWaypointValid = false;
    }

    template <typename Add>
    void point(const XML_Char** attributes, Add add)
    {
        // Both attributes must parse and lie within -90..90 and -180..180. For example, lat="91"
        // lon="0" only adds one to pointsSkipped.
        double lat = NAN;
        double lon = NAN;
        bool latOk = false;
        bool lonOk = false;
        for (const XML_Char** a = attributes; *a; a += 2) {
            if (std::strcmp(a[0], "lat") == 0)
                latOk = parseNumber(a[1], lat);
            else if (std::strcmp(a[0], "lon") == 0)
                lonOk = parseNumber(a[1], lon);
        }
        const bool valid = latOk && lonOk && lat >= -90 && lat <= 90 && lon >= -180 && lon <= 180;
        m_lastWaypointValid = valid;
        if (valid)
            add(LonLat{lon, lat});
        else
            ++m_content.pointsSkipped;
    }

    std::string m_source;
    std::unique_ptr<std::remove_pointer_t<XML_Parser>, FreeParser> m_parser;
    std::vector<Element> m_stack;
    std::string m_namespace; // the root's
    GpxContent m_content;
    std::string m_text;
    std::string m_error;
    std::size_t m_fed = 0; // bytes given to the parser
    bool m_inName = false;
    bool m_sawRoot = false;
    bool m_lastWaypointValid = false;
};

} // namespace

// The size found by seeking to the end is used only for progress shares.
GpxContent readGpxFile(const std::string& path, const ReadProgress& progress)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw GpxReadError(path + ": " + std::strerror(errno));
    in.seekg(0, std::ios::end);
    const auto total = static_cast<double>(in.tellg());
    in.seekg(0);
    Parser parser(path);
    // A read shorter than the buffer marks the last block. A file of exactly 2 MiB is fed as 1
    // MiB, 1 MiB, then an empty final block.
    std::vector<char> buffer(std::size_t(1) << 20);
    double done = 0;
    for (;;) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        const auto n = static_cast<std::size_t>(in.gcount());
        // Only bad() is an error, because a short read at the end sets eofbit and failbit by
        // design.
        if (in.bad())
            throw GpxReadError(fillIn(translate("GpxReader", "%1: the file could not be read"), {path}));
        const bool last = n < buffer.size();
        parser.feed(buffer.data(), n, last);
        done += static_cast<double>(n);
        // An empty or unsized file reports 1, so the share never divides by zero.
        if (progress && !progress(total > 0 ? done / total : 1))
            throw GpxReadCancelled();
        if (last)
            break;
    }
    return parser.take();
}

// The do-while feeds empty text once with last set, which produces the "the file is empty"
// message.
GpxContent readGpxText(std::string_view text, const std::string& source)
{
    Parser parser(source);
    // Expat takes at most INT_MAX bytes at a time.
    constexpr std::size_t kPiece = std::size_t(1) << 30;
    do {
        const std::size_t n = std::min(kPiece, text.size());
        parser.feed(text.data(), n, n == text.size());
        text.remove_prefix(n);
    } while (!text.empty());
    return parser.take();
}

} // namespace fc2gpx
