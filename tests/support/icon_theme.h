#pragma once
// An icon theme of the test's own: every themed icon lookup finds only the
// icons the test puts into it, whatever the machine has installed.

#include <QColor>
#include <QString>
#include <QStringList>

namespace testenv {

class OwnIconTheme {
public:
    // Makes the theme (32 x 32 icons in the given folders) under root and
    // uses it until destroyed; the earlier theme comes back then.
    explicit OwnIconTheme(const QString& root,
                          const QStringList& folders = {QStringLiteral("32x32/apps")});
    ~OwnIconTheme();
    OwnIconTheme(const OwnIconTheme&) = delete;
    OwnIconTheme& operator=(const OwnIconTheme&) = delete;

    // A 32 x 32 icon of one colour named name in one of the folders.
    void AddIcon(const QString& folder, const QString& name, const QColor& colour) const;

private:
    QString m_strThemeDir;
    QStringList m_searchPaths;
    QStringList m_fallbackPaths;
    QString m_strTheme;
    QString m_strFallback;
};

} // namespace testenv
