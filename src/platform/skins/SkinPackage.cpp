#include "platform/skins/SkinPackage.h"

#include <QFile>
#include <QIODevice>
#include <QMetaEnum>
#include <QStringList>

namespace platform {

namespace {

const QByteArray kHeader = "Zentavo skin package 1";

// The colour groups a package names; the rest of QPalette's groups are
// aliases of these.
constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive,
                                            QPalette::Disabled};

class Reader {
public:
    Reader(const QByteArray& bytes, const QString& path)
        : lines_(QString::fromUtf8(bytes).split(u'\n'))
        , path_(path) {
        if (!lines_.isEmpty() && lines_.back().isEmpty())
            lines_.removeLast(); // the final line break
        for (QString& line : lines_)
            if (line.endsWith(u'\r'))
                line.chop(1);
    }

    std::vector<Skin> read() {
        if (lines_.isEmpty() || lines_.front().toUtf8() != kHeader)
            fail(QStringLiteral("không phải là gói giao diện của Zentavo"));
        next_ = 1;
        std::vector<Skin> skins;
        while (next_ < lines_.size())
            skins.push_back(readSkin());
        if (skins.empty())
            fail(QStringLiteral("không có giao diện nào"));
        return skins;
    }

private:
    [[noreturn]] void fail(const QString& why) const {
        QString where;
        if (next_ > 0)
            where = QStringLiteral(" (dòng %1)").arg(std::min<qsizetype>(next_, lines_.size()));
        throw SkinPackageError{QStringLiteral("Tệp \"%1\" %2%3.").arg(path_, why, where)};
    }

    const QString& take() {
        if (next_ >= lines_.size())
            fail(QStringLiteral("bị cắt cụt"));
        return lines_[next_++];
    }

    Skin readSkin() {
        const QString& opening = take();
        if (!opening.startsWith(QStringLiteral("skin ")) || opening.size() <= 5)
            fail(QStringLiteral("hỏng: thiếu tên giao diện"));
        Skin skin;
        skin.name = opening.mid(5);
        bool styled = false;
        for (;;) {
            const QString& line = take();
            if (line == QStringLiteral("end"))
                break;
            if (line.startsWith(QStringLiteral("color ")))
                readColor(line, skin.palette);
            else if (line.startsWith(QStringLiteral("style ")) && !styled) {
                bool ok = false;
                const int count = line.mid(6).toInt(&ok);
                if (!ok || count < 0)
                    fail(QStringLiteral("hỏng: số dòng không hợp lệ"));
                QStringList sheet;
                for (int i = 0; i < count; ++i)
                    sheet << take();
                skin.styleSheet = sheet.join(u'\n');
                styled = true;
            } else {
                fail(QStringLiteral("hỏng: dòng không đọc được"));
            }
        }
        return skin;
    }

    void readColor(const QString& line, QPalette& palette) const {
        const QStringList parts = line.split(u' ');
        const QMetaEnum groups = QMetaEnum::fromType<QPalette::ColorGroup>();
        const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
        bool groupOk = false;
        bool roleOk = false;
        const int group = parts.size() == 4 ? groups.keyToValue(qPrintable(parts[1]), &groupOk) : 0;
        const int role = parts.size() == 4 ? roles.keyToValue(qPrintable(parts[2]), &roleOk) : 0;
        const QColor color = parts.size() == 4 ? QColor::fromString(parts[3]) : QColor();
        if (!groupOk || !roleOk || !color.isValid() || role >= QPalette::NColorRoles ||
            group >= QPalette::NColorGroups)
            fail(QStringLiteral("hỏng: màu không đọc được"));
        palette.setColor(QPalette::ColorGroup(group), QPalette::ColorRole(role), color);
    }

    QStringList lines_;
    QString path_;
    qsizetype next_ = 0;
};

} // namespace

std::vector<Skin> parseSkinPackage(const QByteArray& bytes, const QString& path) {
    return Reader(bytes, path).read();
}

std::vector<Skin> readSkinPackage(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SkinPackageError{
            QStringLiteral("Không mở được tệp \"%1\".\n%2").arg(path, file.errorString())};
    return parseSkinPackage(file.readAll(), path);
}

void writeSkinPackage(QIODevice& out, const std::vector<Skin>& skins) {
    const QMetaEnum groups = QMetaEnum::fromType<QPalette::ColorGroup>();
    const QMetaEnum roles = QMetaEnum::fromType<QPalette::ColorRole>();
    QByteArray text = kHeader + '\n';
    for (const Skin& skin : skins) {
        text += "skin " + skin.name.toUtf8() + '\n';
        for (const QPalette::ColorGroup group : kGroups)
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                if (role == QPalette::NoRole)
                    continue;
                const QColor color = skin.palette.color(group, QPalette::ColorRole(role));
                text += QByteArray("color ") + groups.valueToKey(group) + ' ' +
                        roles.valueToKey(role) + ' ' + color.name().toUpper().toUtf8() + '\n';
            }
        const QStringList sheet = skin.styleSheet.split(u'\n');
        text += "style " + QByteArray::number(sheet.size()) + '\n';
        text += sheet.join(u'\n').toUtf8() + '\n';
        text += "end\n";
    }
    out.write(text);
}

} // namespace platform
