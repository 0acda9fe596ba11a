/*
 * Finds the shipped and test data folders from build-time macros and builds each TestHome in a
 * home/ folder below its own temporary directory, seeded with the shipped data unless Empty is
 * asked for; a failed seed throws with the error text.
 */
#include "support/TestHome.h"

#include "session/ProgramDirectory.h"

#include <stdexcept>

QString shippedDataDir()
{
    return QStringLiteral(VENDRA_TEST_SHARE_DIR "/");
}

QString testDataDir()
{
    return QStringLiteral(VENDRA_TEST_DATA_DIR "/");
}

TestHome::TestHome(Seed seed)
{
    m_path = m_dir.path() + QStringLiteral("/home/");
    if (seed == Shipped) {
        QString error;
        if (!seedProgramDir(m_path, shippedDataDir(), &error))
            throw std::runtime_error(error.toStdString());
    }
}
