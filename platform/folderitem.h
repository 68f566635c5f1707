#pragma once
// A reference to a file or folder by path, whether or not it exists. A null item
// stands for "nothing" (the parent of a root, a cancelled dialog); using one
// raises NilObjectException, as the program's handlers expect.
#include <QString>
#include <QStringList>
#include <memory>

namespace platform {

class FolderItem {
public:
    enum PathMode { ShellPathMode = 1, URLPathMode = 2, NativePathMode = 3 };

    FolderItem() = default; // null
    // The item at a path text read in the given mode. The empty native path names
    // the current working folder.
    FolderItem(const QString& path, PathMode mode);
    static FolderItem fromNative(const QString& path) { return FolderItem(path, NativePathMode); }

    bool isNull() const { return !m_valid; }
    explicit operator bool() const { return m_valid; }

    QString Name() const;
    QString NativePath() const;
    // The path as a shell command line takes it: characters a shell treats
    // specially are escaped with a backslash.
    QString ShellPath() const;
    QString URLPath() const;
    FolderItem Parent() const;               // null above the root
    FolderItem Child(const QString& name) const; // whether or not it exists
    qint64 Count() const;                     // entries of a folder; 0 for anything else
    FolderItem ChildAt(qint64 index) const;   // 0-based, sorted by name, case ignored
    bool Exists() const;
    bool IsFolder() const;
    QString Type() const; // registered type name, empty for none or a missing file
    bool Remove() const;
    // Opens the file with its default application (through the platform hook).
    void Open() const;

    static QString shellEscape(const QString& nativePath);
    static QString shellUnescape(const QString& shellPath);

private:
    void requireValid() const;
    const QStringList& listing() const;

    QString m_path; // absolute, cleaned, no trailing slash except the root
    bool m_valid = false;
    mutable std::shared_ptr<QStringList> m_listing;
};

} // namespace platform
