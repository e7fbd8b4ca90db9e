/*
 * Changes environment variables in the constructor, after noting what each held, and restores them
 * in the destructor. The environment belongs to the whole process, so the change is visible to all
 * code that runs while the object lives.
 */
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QtGlobal>

#include <optional>

// Sets environment variables for one test and puts them back as they were; a
// value given empty removes the variable meanwhile.
class CScopedEnvironment
{
public:
    explicit CScopedEnvironment(const QList<QPair<QByteArray, QByteArray>>& values)
    {
        for (const auto& [name, value] : values) {
            // An unset variable is saved as nullopt, which keeps it apart from one that is set but
            // empty; the destructor removes the first and sets the second again.
            m_saved.append({name, qEnvironmentVariableIsSet(name.constData())
                                      ? std::optional<QByteArray>(qgetenv(name.constData()))
                                      : std::nullopt});
            if (value.isEmpty())
                qunsetenv(name.constData());
            else
                qputenv(name.constData(), value);
        }
    }
    ~CScopedEnvironment()
    {
        for (const auto& [name, value] : m_saved) {
            if (value)
                qputenv(name.constData(), *value);
            else
                qunsetenv(name.constData());
        }
    }
    // A copy would restore the variables a second time, at the end of its own life.
    CScopedEnvironment(const CScopedEnvironment&) = delete;
    CScopedEnvironment& operator=(const CScopedEnvironment&) = delete;

private:
    QList<QPair<QByteArray, std::optional<QByteArray>>> m_saved;
};
