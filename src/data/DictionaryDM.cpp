// The database part of the dictionary data module.
#include "data/DictionaryDM.h"

#include "data/DictionaryConnection.h"
#include "data/EntrySenses.h"
#include "data/WordStatements.h"
#include "data/WorkLineIndex.h"
#include "data/fb/FbClient.h"
#include "data/fb/FbConnection.h"
#include "data/fb/FbError.h"
#include "data/fb/FbQuery.h"
#include "platform/ProgramFolder.h"
#include "platform/registry/RegistryStore.h"
#include "platform/shell/Shell.h"
#include "render/EntryPageBuilder.h"
#include "render/PageFile.h"
#include "render/WordPageBuilder.h"

#include <QDir>
#include <QFileInfo>

TfrmDictionaryDM::TfrmDictionaryDM(QString programFolder)
    : vProgramFolder(programFolder.isEmpty() ? ::programFolder() : std::move(programFolder)) {
    if (!vProgramFolder.endsWith(u'/'))
        vProgramFolder += u'/';
}

TfrmDictionaryDM::~TfrmDictionaryDM() {
    workLineIndex_.reset();
    // The transaction only ever read: releasing it rolls back, as it should.
    wordTable_ = WordTable();
    qryListWords_.reset();
    trDictionary_.reset();
    dbDictionary_.reset();
}

QString TfrmDictionaryDM::databaseName() const {
    return vProgramFolder + kDictionaryFileName;
}

bool TfrmDictionaryDM::isOpen() const {
    return dbDictionary_ && dbDictionary_->attached() && trDictionary_ && trDictionary_->active();
}

void TfrmDictionaryDM::DataModuleCreate() {
    wordTable_ = WordTable();
    qryListWords_.reset();
    trDictionary_.reset();
    dbDictionary_.reset();
    const QString path = QDir::toNativeSeparators(databaseName());
    const auto cannotOpen = [&](const QString& why) {
        return DatabaseOpenError(
            QStringLiteral("cannot open the dictionary %1: %2").arg(path, why).toStdString());
    };
    // The engine would wait for ever on a FIFO or a device.
    const QFileInfo file(databaseName());
    if (file.exists() && !file.isFile())
        throw cannotOpen(QStringLiteral("not a regular file"));
    try {
        fb::FbClient& client = fb::FbClient::load(vProgramFolder);
        dbDictionary_ = std::make_unique<fb::FbConnection>(client);
        dbDictionary_->attach(dictionaryConnectParams(databaseName()));
        trDictionary_ = std::make_unique<fb::FbTransaction>(*dbDictionary_);
        trDictionary_->start(true);
        // A cut-off file still attaches. The one pass over the words that the
        // list needs anyway reads every page of them, so it fails here rather
        // than later.
        wordTable_.load(*trDictionary_);
        qryListWords_ = std::make_unique<fb::FbQuery>(*trDictionary_);
        qryListWords_->setSQL(words::kWordRecordSQL);
        ReadSystemOptions();
    } catch (const fb::LockFolderError& e) {
        // Nothing is wrong with the dictionary: say what is.
        throw DatabaseOpenError(e.what());
    } catch (const std::exception& e) {
        wordTable_ = WordTable();
        qryListWords_.reset();
        trDictionary_.reset();
        dbDictionary_.reset();
        throw cannotOpen(QString::fromUtf8(e.what()));
    }
}

bool TfrmDictionaryDM::RunAsAdmin(QWidget* parent, const QString& program,
                                  const QString& parameters) {
    return platform::runElevated(parent, program, parameters);
}

void TfrmDictionaryDM::SaveHTMLFormatted(const QByteArray& aContent, int aBothu, int aSonet,
                                         const QString& aBoHan, const QString& aBoViet,
                                         const QString& aNameHan, const QString& aNameViet) {
    const PageFile pageFile(vProgramFolder);
    const EntryPageBuilder builder(vHanWordList, pageFile);
    EntryWord word{aContent, aBothu, aSonet, aBoHan, aBoViet, aNameHan, aNameViet, {}, 0, true};
    if (WorkLineIndex* index = workLineIndex()) {
        try {
            word.usedIn = index->lines(aNameHan, kWorkLinesOnEntryPage);
            word.usedInTotal = word.usedIn.empty() ? 0 : index->count(aNameHan);
        } catch (const std::exception&) {
            // A database without the index: pages without lines, from now on.
            word.usedIn.clear();
            workLineIndex_.reset();
            workLineIndexFailed_ = true;
        }
    }
    // Only a whole page replaces the previous one.
    vHTMLString = builder.build(word, pageSettings());
}

WorkLineIndex* TfrmDictionaryDM::workLineIndex() {
    if (!workLineIndex_ && !workLineIndexFailed_ && isOpen())
        workLineIndex_ = std::make_unique<WorkLineIndex>(*trDictionary_);
    return workLineIndex_.get();
}

const CompoundWords& TfrmDictionaryDM::compoundWords() {
    if (!compoundWordsRead_ && isOpen()) {
        compoundWordsRead_ = true;
        try {
            compoundWords_.load(*trDictionary_);
        } catch (...) {
            compoundWords_ = CompoundWords(); // a database without them: no words found
        }
    }
    return compoundWords_;
}

void TfrmDictionaryDM::SaveWordHTML(const CompoundWords::Word& word) {
    constexpr int kSensesPerCharacter = 3;
    WordPageContent content{word.han, word.reading, word.meaning, {}};
    const QStringList syllables = word.reading.split(u' ', Qt::SkipEmptyParts);
    const QList<uint> characters = word.han.toUcs4();
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const QString han = QString::fromUcs4(reinterpret_cast<const char32_t*>(&characters[i]), 1);
        WordPageContent::Character c{han, syllables.value(i), {}};
        if (const WordRecord* record = wordTable_.recordOfHan(han)) {
            if (c.reading.isEmpty())
                c.reading = record->nameVie;
            c.senses = entrySenses(qryListWords_->readBlob(record->content), kSensesPerCharacter);
        }
        content.characters.push_back(std::move(c));
    }
    const PageFile pageFile(vProgramFolder);
    const EntryPageBuilder entryPages(vHanWordList, pageFile);
    vHTMLString = WordPageBuilder(entryPages).build(content, pageSettings());
}

QByteArray TfrmDictionaryDM::AddHTMLTagToText(const QByteArray& aText) {
    const PageFile pageFile(vProgramFolder);
    return EntryPageBuilder(vHanWordList, pageFile).linkSense(aText, pageSettings());
}
