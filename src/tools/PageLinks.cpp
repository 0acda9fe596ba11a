#include "tools/PageLinks.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The whole file into buffer, which keeps its memory from page to page (no call to ask the size first: a page
// is read in one or two reads).
bool readWholeFile(const QString& path, QByteArray& buffer)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    buffer.resize(std::max(buffer.capacity(), qsizetype(16 * 1024)));
    qsizetype size = 0;
    bool ok = true;
    for (;;) {
        if (size == buffer.size())
            buffer.resize(size * 2);
        const ssize_t n = ::read(fd, buffer.data() + size, std::size_t(buffer.size() - size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        size += n;
    }
    ::close(fd);
    buffer.truncate(size);
    return ok;
}

} // namespace

PageLinks PageLinksReader::read(const QString& path)
{
    PageLinks page;
    if (!readWholeFile(path, m_bytes))
        return page;
    m_links.read(m_bytes, [&page](const HtmlLinkView& link) {
        const bool picture = std::strcmp(link.attribute, "background") == 0
            || (std::strcmp(link.attribute, "src") == 0 && !link.frame);
        const qsizetype url = page.text.size();
        page.text.append(link.url);
        const qsizetype enclosing = page.text.size();
        page.text.append(link.enclosingHref);
        page.links.push_back({url, link.url.size(), enclosing, link.enclosingHref.size(), picture});
    });
    return page;
}
