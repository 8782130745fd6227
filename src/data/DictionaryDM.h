#pragma once

#include "data/CompoundWords.h"
#include "data/HanWordList.h"
#include "data/ViewedWords.h"
#include "data/WordTable.h"
#include "platform/registry/RegistryStore.h"
#include "settings/SettingsTypes.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <stdexcept>

namespace fb {
class FbClient;
class FbConnection;
class FbTransaction;
class FbQuery;
} // namespace fb

// The dictionary could not be opened: the client library, the engine's lock
// folder, the file, the transaction or the settings failed. The text says
// what failed (the file, or the lock folders tried) and why, Firebird's
// reason as Firebird formats it (one message a line).
class DatabaseOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class QWidget;
class WorkLineIndex;

// The dictionary data module: lives for the whole run and owns the database
// connection with its one read-only transaction, the full word list and the
// settings fields read at start-up.
class TfrmDictionaryDM {
public:
    explicit TfrmDictionaryDM(QString programFolder = QString());
    ~TfrmDictionaryDM();
    TfrmDictionaryDM(const TfrmDictionaryDM&) = delete;
    TfrmDictionaryDM& operator=(const TfrmDictionaryDM&) = delete;

    // Opens the database and reads the settings; throws DatabaseOpenError.
    void DataModuleCreate();
    bool isOpen() const;

    QString programFolder() const { return vProgramFolder; }
    QString databaseName() const;

    fb::FbConnection& dbDictionary() const { return *dbDictionary_; }
    fb::FbTransaction& trDictionary() const { return *trDictionary_; }
    // The word query over every entry, without filter.
    fb::FbQuery& qryListWords() const { return *qryListWords_; }
    // Every word record in the list's order, read as the database opens.
    const WordTable& wordTable() const { return wordTable_; }

    // How SetRegistryData stores its data.
    enum RegDataType : int {
        rdUnknown = 0, // the type already stored under that name
        rdString = 1,
        rdExpandString = 2,
        rdInteger = 3,
        rdBinary = 4,
    };

    // Every Han form of the dictionary, built at the main window's first show.
    HanWordList vHanWordList;
    // The words viewed during the run, newest first.
    ViewedWords mdViewedWords;

    // The entry page of a word record, left in vHTMLString (UTF-8). aContent
    // is the record's CONTENT_VIE. Throws when a sense cannot pass through the
    // page file; vHTMLString then keeps the previous page. Both calls go to
    // the page builder with the settings of the moment.
    void SaveHTMLFormatted(const QByteArray& aContent, int aBothu, int aSonet,
                           const QString& aBoHan, const QString& aBoViet, const QString& aNameHan,
                           const QString& aNameViet);
    QByteArray vHTMLString;

    // How many lines of the works an entry page lists before "Xem tất cả".
    static constexpr int kWorkLinesOnEntryPage = 5;
    // Where characters are written in the works; null once a page has found
    // the database without an index of them.
    WorkLineIndex* workLineIndex();

    // The compound words, read at the first call (none when they cannot be).
    const CompoundWords& compoundWords();
    // The page of one of them, left in vHTMLString as an entry page is, with
    // each of its characters' first senses. Throws as SaveHTMLFormatted does.
    void SaveWordHTML(const CompoundWords::Word& word);

    // One sense made into its linked fragment, passed through the page file:
    // the byte-order mark, the linked text in UTF-8 and CR LF.
    QByteArray AddHTMLTagToText(const QByteArray& aText);

    // The failure path of start-up: asks for this program to be started again
    // with administrator rights (see platform::runElevated for the guard).
    bool RunAsAdmin(QWidget* parent, const QString& program, const QString& parameters);

    qint32 vOpenDict = 0;
    quint32 vBgColor = 0;
    quint32 vMauchuHan = 0;
    qint32 vKichthuocHan = 0;
    bool vStartWin = false;
    // The options key was found at start-up.
    bool vOptionsStored = false;
    PageSettings pageSettings() const;

    void ReadSystemOptions();
    void ReadActiveStyle();
    void WirteActiveStyle();

    // Both throw platform::RegistryError carrying the system's text.
    RegData GetRegistryData(platform::RegRoot RootKey, const QString& Key, const QString& Value);
    void SetRegistryData(platform::RegRoot RootKey, const QString& Key, const QString& Value,
                         int RegDataType, const RegData& Data);

private:
    void ReadStartWithSystem();

    QString vProgramFolder;
    std::unique_ptr<fb::FbConnection> dbDictionary_;
    std::unique_ptr<fb::FbTransaction> trDictionary_;
    std::unique_ptr<fb::FbQuery> qryListWords_;
    WordTable wordTable_;
    CompoundWords compoundWords_;
    bool compoundWordsRead_ = false;
    std::unique_ptr<WorkLineIndex> workLineIndex_;
    bool workLineIndexFailed_ = false;
};
