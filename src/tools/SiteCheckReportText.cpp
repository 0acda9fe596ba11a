/*
 * Turns a site check report into text for a reader or into JSON. Either form is written in pieces
 * to a SiteReportSink through ChunkedOutput, which gathers UTF-8 bytes and passes them on once 64
 * KiB have gathered and when it is destroyed. siteCheckText and siteCheckJson collect the pieces
 * into one value. The JSON is assembled by hand, entry by entry, and QJsonDocument is used only
 * for the small values of the heading.
 */
#include "tools/SiteCheckReportText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// No subject gives an empty string, which siteProblemLine leaves out.
QString subjectText(const SiteSubject& s)
{
    switch (s.kind) {
    case SiteSubject::HomePage:
        return QStringLiteral("home page");
    case SiteSubject::Category:
        return QStringLiteral("category \"%1\"").arg(s.name);
    case SiteSubject::Item:
        return QStringLiteral("item %1").arg(s.name);
    case SiteSubject::None:
        break;
    }
    return {};
}

} // namespace

// Empty parts are skipped, so separators never double: page "a.htm", no address, item "12" and
// detail "missing" give "a.htm - item 12 - missing".
QString siteProblemLine(const SiteProblem& p)
{
    QStringList parts;
    if (!p.page.isEmpty())
        parts << p.page;
    if (!p.address.isEmpty())
        parts << p.address;
    if (const QString subject = subjectText(p.subject); !subject.isEmpty())
        parts << subject;
    if (!p.detail.isEmpty())
        parts << p.detail;
    return parts.join(QStringLiteral(" - "));
}

namespace {

// Gathers what a report writes and hands it on in pieces: the report of a large site is written as it is made,
// not held whole beside the list it comes from.
class ChunkedOutput
{
public:
    // Only a reference to the sink is kept, so the sink must outlive this object.
    explicit ChunkedOutput(const SiteReportSink& write)
        : m_write(write)
    { }
    // Flushing on destruction sends whatever remains, including on early returns such as the
    // stopped report.
    ~ChunkedOutput() { flush(); }
    ChunkedOutput(const ChunkedOutput&) = delete;
    ChunkedOutput& operator=(const ChunkedOutput&) = delete;

    // The JSON helpers append to the buffer directly and call mayFlush themselves.
    QByteArray& buffer() { return m_buffer; }
    void add(const QString& text) { m_buffer += text.toUtf8(); }
    // Hands on what is gathered once it is worth a write.
    void mayFlush()
    {
        // Checked only where callers call mayFlush, so a piece may grow past 64 KiB before it
        // goes.
        if (m_buffer.size() >= 64 * 1024)
            flush();
    }
    void flush()
    {
        if (!m_buffer.isEmpty())
            m_write(m_buffer);
        m_buffer.clear();
    }

private:
    const SiteReportSink& m_write;
    QByteArray m_buffer;
};

} // namespace

void writeSiteCheckText(const SiteCheckReport& report, const SiteReportSink& write)
{
    ChunkedOutput out(write);
    if (report.stopped) {
        out.add(QStringLiteral("Site check of the %1 site %2: stopped before its end, nothing checked.\n")
                    .arg(report.www ? QStringLiteral("WWW") : QStringLiteral("local"), report.startPage));
        return;
    }
    out.add(QStringLiteral("Site check of the %1 site %2: %3 page%4 reached\n")
                .arg(report.www ? QStringLiteral("WWW") : QStringLiteral("local"), report.startPage)
                .arg(report.pagesReached.size())
                .arg(QLatin1String(report.pagesReached.size() == 1 ? "" : "s")));
    // Kinds follow the order of allSiteProblemKinds, and each gets a heading only when its count
    // is non-zero; the problem list is scanned once per such kind, keeping the report's order
    // within it.
    for (SiteProblemKind kind : allSiteProblemKinds) {
        const int n = report.count(kind);
        if (n == 0)
            continue;
        out.add(QStringLiteral("\n%1 (%2)\n").arg(siteProblemTitle(kind)).arg(n));
        for (const SiteProblem& p : report.problems) {
            if (p.kind == kind) {
                out.add(QStringLiteral("  ") + siteProblemLine(p) + u'\n');
                out.mayFlush();
            }
        }
    }
    if (!report.outsideLinks.isEmpty()) {
        // One line per address: the credit line alone is on every list page.
        QStringList lines;
        // Merges runs of adjacent entries with the same address and reports the first entry's
        // page: three in a row give "... - page and 2 other pages", and two give "and 1 other
        // page".
        for (qsizetype i = 0; i < report.outsideLinks.size();) {
            const OutsideLink& first = report.outsideLinks[i];
            qsizetype end = i + 1;
            while (end < report.outsideLinks.size() && report.outsideLinks[end].address == first.address)
                ++end;
            QString line = QStringLiteral("  ") + first.address + QStringLiteral(" - ") + first.page;
            if (end - i > 1)
                line += QStringLiteral(" and %1 other page%2")
                            .arg(end - i - 1)
                            .arg(QLatin1String(end - i == 2 ? "" : "s"));
            lines << line;
            i = end;
        }
        // The count is of merged lines, not of links.
        out.add(QStringLiteral("\nLinks to other hosts, not fetched (%1)\n").arg(lines.size()));
        for (const QString& line : std::as_const(lines)) {
            out.add(line + u'\n');
            out.mayFlush();
        }
    }
    const qsizetype n = report.problems.size();
    out.add(n == 0 ? QStringLiteral("\nNo problems found.\n")
                   : QStringLiteral("\n%1 problem%2 found.\n").arg(n).arg(QLatin1String(n == 1 ? "" : "s")));
}

QString siteCheckText(const SiteCheckReport& report)
{
    QByteArray text;
    // Bytes are joined before decoding, so a character split between two pieces still decodes.
    writeSiteCheckText(report, [&text](QByteArrayView piece) { text += piece; });
    return QString::fromUtf8(text);
}

namespace {

// A value in JSON's compact form.
QByteArray jsonValue(const QJsonValue& value)
{
    // QJsonDocument holds only an array or an object, so the value is wrapped in a one-element
    // array and the brackets are cut off: "x" becomes ["x"], then "x".
    const QByteArray array = QJsonDocument(QJsonArray {value}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

// A string as jsonValue writes it, without a document per string: a report lists every page of the site.
void appendJsonString(QByteArray& out, const QString& text)
{
    static const char hex[] = "0123456789abcdef";
    out += '"';
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x20 up, other than quote and backslash, go out as they are, which keeps
        // UTF-8 sequences intact since their bytes are 0x80 and above.
        if (u >= 0x20 && c != '"' && c != '\\') {
            out += c;
            continue;
        }
        out += '\\';
        switch (c) {
        case '"':
        case '\\':
            out += c;
            break;
        case '\b':
            out += 'b';
            break;
        case '\f':
            out += 'f';
            break;
        case '\n':
            out += 'n';
            break;
        case '\r':
            out += 'r';
            break;
        case '\t':
            out += 't';
            break;
        default:
            out += "u00";
            out += hex[u >> 4];
            out += hex[u & 0xf];
        }
    }
    out += '"';
}

// An object of string and true/false members, in the order given (jsonValue's order: by name).
struct JsonMember
{
    const char* name;
    // When text is null, the member is written as flag's true or false.
    const QString* text; // or, when null:
    bool flag;
};

// Members go out in the order listed, joined by commas, with no spacing.
void appendJsonObject(QByteArray& out, std::initializer_list<JsonMember> members)
{
    out += '{';
    bool first = true;
    for (const JsonMember& m : members) {
        if (!first)
            out += ',';
        first = false;
        out += '"';
        out += m.name;
        out += "\":";
        if (m.text)
            appendJsonString(out, *m.text);
        else
            out += m.flag ? "true" : "false";
    }
    out += '}';
}

// A list, one entry per line: a site of 100,000 items gives as many entries, which a document tree would hold
// several times over.
template <typename List, typename Entry> void appendJsonLines(ChunkedOutput& output, const List& list, Entry entry)
{
    QByteArray& out = output.buffer();
    out += '[';
    for (qsizetype i = 0; i < list.size(); ++i) {
        out += i == 0 ? "\n    " : ",\n    ";
        entry(out, list[i]);
        output.mayFlush();
    }
    // An empty list is [] on the same line; otherwise the bracket closes on its own line, indented
    // two spaces under the key.
    out += list.isEmpty() ? "]" : "\n  ]";
}

} // namespace

void writeSiteCheckJson(const SiteCheckReport& report, const SiteReportSink& write)
{
    // Every kind gets a count, zero included, so the counts object always has the same keys.
    QJsonObject counts;
    for (SiteProblemKind kind : allSiteProblemKinds)
        counts.insert(siteProblemKey(kind), report.count(kind));
    // Written for category or item when the subject is of another kind, so each problem object has
    // the same eight keys.
    const QString none;
    const auto problem = [&none](QByteArray& out, const SiteProblem& p) {
        const QString kind = siteProblemKey(p.kind);
        const bool category = p.subject.kind == SiteSubject::Category;
        const bool item = p.subject.kind == SiteSubject::Item;
        // Kept in alphabetical order, so a new key has to be placed by its name.
        appendJsonObject(out,
            {{"address", &p.address, false}, {"category", category ? &p.subject.name : &none, false},
                {"detail", &p.detail, false}, {"file", &p.file, false},
                {"home_page", nullptr, p.subject.kind == SiteSubject::HomePage},
                {"item", item ? &p.subject.name : &none, false}, {"kind", &kind, false}, {"page", &p.page, false}});
    };
    const auto outside = [](QByteArray& out, const OutsideLink& link) {
        appendJsonObject(out, {{"address", &link.address, false}, {"page", &link.page, false}});
    };
    const auto page = [](QByteArray& out, const QString& name) { appendJsonString(out, name); };
    ChunkedOutput output(write);
    // The heading goes straight into the buffer, and the destructor of output flushes the closing
    // brace when the function returns.
    QByteArray& out = output.buffer();
    out += "{\n";
    out += "  \"target\": " + jsonValue(report.www ? QStringLiteral("www") : QStringLiteral("local")) + ",\n";
    out += "  \"start\": " + jsonValue(report.startPage) + ",\n";
    out += "  \"clean\": " + jsonValue(report.clean()) + ",\n";
    out += "  \"counts\": " + jsonValue(counts) + ",\n";
    out += "  \"problems\": ";
    appendJsonLines(output, report.problems, problem);
    out += ",\n  \"outside_links\": ";
    appendJsonLines(output, report.outsideLinks, outside);
    out += ",\n  \"pages_reached\": ";
    appendJsonLines(output, report.pagesReached, page);
    out += "\n}\n";
}

QByteArray siteCheckJson(const SiteCheckReport& report)
{
    QByteArray json;
    writeSiteCheckJson(report, [&json](QByteArrayView piece) { json += piece; });
    return json;
}
