#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh program directory for one test, seeded from the data the build ships (or left empty).
class TestHome
{
public:
    enum Seed { Shipped, Empty };
    explicit TestHome(Seed seed = Shipped);

    // Ends with the path separator, like AppState::programDir.
    const QString& path() const { return m_path; }
    QString file(const QString& relative) const { return m_path + relative; }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

QString shippedDataDir();
QString testDataDir();
