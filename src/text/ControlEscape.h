#pragma once

#include <QString>

// Text that came from outside (a server's reply, a remote file name) as a terminal or a log panel may show it:
// every control character (C0, DEL, C1) written as "\xNN", so that none clears a screen, sets a title or colours
// what follows. A backslash stays as it is.
QString escapeControlCharacters(const QString& text);
