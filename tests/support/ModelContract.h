#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <memory>

// Keeps Qt's model tester on every given model for as long as this lives, and keeps what the tester finds so the
// fixture can fail the test that broke a model's contract. The tester's default reporting needs a QTest run;
// these tests run under gtest, so it reports as warnings, which are caught here.
class ModelContract
{
public:
    ModelContract()
    {
        active() = this;
        m_previous = qInstallMessageHandler(&ModelContract::collect);
    }
    ~ModelContract()
    {
        m_testers.clear();
        qInstallMessageHandler(m_previous);
        active() = nullptr;
    }
    ModelContract(const ModelContract&) = delete;
    ModelContract& operator=(const ModelContract&) = delete;

    void watch(QAbstractItemModel* model)
    {
        m_testers.push_back(
            std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Warning));
    }

    const QStringList& failures() const { return m_failures; }

private:
    static ModelContract*& active()
    {
        static ModelContract* current = nullptr;
        return current;
    }

    static void collect(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        ModelContract* self = active();
        if (self && type == QtWarningMsg && context.category && qstrcmp(context.category, "qt.modeltest") == 0) {
            self->m_failures << text;
            return;
        }
        if (self && self->m_previous)
            self->m_previous(type, context, text);
    }

    std::vector<std::unique_ptr<QAbstractItemModelTester>> m_testers;
    QStringList m_failures;
    QtMessageHandler m_previous = nullptr;
};
