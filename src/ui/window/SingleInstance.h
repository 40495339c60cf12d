#pragma once
// One running copy per data file.  Each copy listens on a local socket named
// after the data file it has open; a second copy started with that file
// connects to it, asks it to come to the front and ends.  The name is made
// from the file's canonical path, so two spellings of one file meet.

#include <QObject>
#include <QString>

class QLocalServer;

namespace morivo {

class TSingleInstance : public QObject {
    Q_OBJECT
public:
    // `keyPrefix` starts every socket name (the program's and user's name;
    // tests give their own, so that they never meet a running program).
    explicit TSingleInstance(QString keyPrefix, QObject* parent = nullptr);
    ~TSingleInstance() override;

    // Listens under the name of the file now open (nothing for an untitled
    // document), giving up the name of the file open before.
    void Announce(const QString& fileName);
    // Another copy (or this one) has the file open and answers on its socket.
    bool IsOpenInSomeCopy(const QString& fileName) const;
    // Asks the copy that has the file open to come to the front; false when
    // no copy answers.
    bool RequestRestore(const QString& fileName) const;

    // The socket name for a data file.
    QString KeyOf(const QString& fileName) const;

signals:
    // Another copy asked this one to come to the front.
    void restoreRequested();

private:
    void ReadRequest();

    QString keyPrefix_;
    QLocalServer* server_ = nullptr;
};

// The key prefix of the running program: the program name and the user id.
QString DefaultInstanceKeyPrefix();

}  // namespace morivo
