#pragma once

#include "session/ColorChooser.h"
#include "session/ImageChooser.h"

#include <QQueue>
#include <QStringList>
#include <optional>

// Answers picture choices from a queue; an empty queue answers as "CANCEL" does. Records each opening.
class ScriptedImageChooser : public ImageChooser
{
public:
    QQueue<std::optional<QString>> answers; // nullopt = CANCEL
    QStringList opened; // the current name of each opening

    QString selectImage(const QString& currentName) override
    {
        opened << currentName;
        if (answers.isEmpty())
            return currentName;
        const std::optional<QString> answer = answers.dequeue();
        return answer ? *answer : currentName;
    }
};

// Answers colour choices from a queue; an empty queue answers the value it was opened with.
class ScriptedColorChooser : public ColorChooser
{
public:
    QQueue<QString> answers;
    QStringList opened; // "VALUE scheme image" per opening, e.g. "#0000FF 1 0"

    QString chooseColor(const QString& value, ColorChoices offered) override
    {
        opened << value + QLatin1Char(' ') + QString::number(offered.scheme) + QLatin1Char(' ')
                + QString::number(offered.image);
        return answers.isEmpty() ? value : answers.dequeue();
    }
};
