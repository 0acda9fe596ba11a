#pragma once

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

// Hands the modal window that matches to answer once it is the active modal window; answer must close it. Unlike
// answerNextModal it waits past other modal windows, so nested dialogs can be answered in turn.
inline void answerModalWhere(std::function<bool(QWidget*)> matches, std::function<void(QWidget*)> answer)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, matches, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !matches(modal))
            return;
        timer->stop();
        timer->deleteLater();
        answer(modal);
    });
    timer->start();
}

// The modal window with this object name, handed to answer once it is up.
inline void answerModalNamed(const QString& objectName, std::function<void(QWidget*)> answer)
{
    answerModalWhere([objectName](QWidget* modal) { return modal->objectName() == objectName; }, std::move(answer));
}

// The modal window with this title, handed to answer once it is up.
inline void answerModalTitled(const QString& title, std::function<void(QWidget*)> answer)
{
    answerModalWhere([title](QWidget* modal) { return modal->windowTitle() == title; }, std::move(answer));
}

// Every visible button, label, box and slider lies inside the window and has at least the size it asks for.
inline QStringList clippedWidgets(QWidget* window)
{
    QStringList clipped;
    const QRect inside = window->rect();
    for (QWidget* child : window->findChildren<QWidget*>()) {
        const bool shown = child->inherits("QAbstractButton") || child->inherits("QLabel")
            || child->inherits("QLineEdit") || child->inherits("QAbstractSlider");
        if (!shown || !child->isVisibleTo(window) || child->isWindow())
            continue;
        const QRect at(child->mapTo(window, QPoint(0, 0)), child->size());
        const QSize wanted = child->minimumSizeHint();
        if (!inside.contains(at) || child->width() < wanted.width() || child->height() < wanted.height())
            clipped << child->metaObject()->className() + QStringLiteral(" ") + child->objectName();
    }
    return clipped;
}

// The child of window whose object name or "text" property is textOrName; a test failure when there is none.
template <typename T> T* childNamed(QWidget* window, const QString& textOrName)
{
    for (T* w : window->findChildren<T*>()) {
        if (w->objectName() == textOrName || w->property("text").toString() == textOrName)
            return w;
    }
    ADD_FAILURE() << "no " << textOrName.toStdString();
    return nullptr;
}
