#include "data/WorkLineIndex.h"

#include "data/fb/FbQuery.h"

WorkLineIndex::WorkLineIndex(fb::FbTransaction& transaction)
    : lines_(std::make_unique<fb::FbQuery>(transaction))
    , count_(std::make_unique<fb::FbQuery>(transaction)) {
    lines_->setSQL(QStringLiteral(
        "select C.ID_SAM, S.TYPE_SAM, S.NAME_SAM, C.LINE_NO, L.HAN_LINE, L.READING_LINE, "
        "L.TRANSLATION_LINE "
        "from SAMPLE_CHARACTER_LINES C "
        "join SAMPLE_LINES L on L.ID_SAM = C.ID_SAM and L.LINE_NO = C.LINE_NO "
        "join SAMPLE_HANVIET S on S.ID_SAM = C.ID_SAM "
        "where C.NAME_HAN = :CH order by C.SEQ"));
    count_->setSQL(
        QStringLiteral("select count(*) from SAMPLE_CHARACTER_LINES C where C.NAME_HAN = :CH"));
}

WorkLineIndex::~WorkLineIndex() = default;

int WorkLineIndex::count(const QString& character) {
    count_->setParam(QStringLiteral("CH"), character);
    count_->open();
    const int n = count_->isOpen() ? int(count_->asInteger(0)) : 0;
    count_->close();
    return n;
}

std::vector<WorkLineUse> WorkLineIndex::lines(const QString& character, int most) {
    std::vector<WorkLineUse> out;
    lines_->setParam(QStringLiteral("CH"), character);
    for (lines_->open(); lines_->isOpen() && (most < 0 || int(out.size()) < most); lines_->next())
        out.push_back({int(lines_->asInteger(0)), int(lines_->asInteger(1)),
                       int(lines_->asInteger(3)), lines_->asString(2), lines_->asString(4),
                       lines_->asString(5), lines_->asString(6)});
    lines_->close();
    return out;
}
