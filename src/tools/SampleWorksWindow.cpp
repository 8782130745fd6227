#include "tools/SampleWorksWindow.h"

#include "data/DictionaryDM.h"
#include "data/fb/FbError.h"
#include "data/fb/FbQuery.h"
#include "platform/controls/DropDownBelow.h"
#include "platform/grid/GridView.h"
#include "platform/htmlview/HtmlView.h"
#include "render/SamplePageBuilder.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScreen>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <vector>

namespace {

const QString kSamplesSQL =
    QStringLiteral("select S.ID_SAM, S.TYPE_SAM, S.NAME_SAM, S.HAN_SAM, S.PHIENAM_SAM, "
                   "S.DICHVIET_SAM\n"
                   "from SAMPLE_HANVIET S\n"
                   "where S.TYPE_SAM = :TYPE_SAM ");
const QString kTypeSam = QStringLiteral("TYPE_SAM");

// The kinds in the chooser's order: its position decides TYPE_SAM and the
// order of the list.
struct SampleKind {
    const char* caption;
    int type;
    const char* order;
};
constexpr SampleKind kKinds[] = {
    {" Thơ Đường", 1, "NAME_SAM asc"},
    {" Thơ Quellan", 2, "NAME_SAM asc"},
    {" Kinh Dịch", 3, "ID_SAM asc"},
    {" Kinh A-hàm", 4, "ID_SAM asc"},
};

constexpr int kToolBarHeight = 26;
constexpr int kListWidth = 253;
constexpr int kKindWidth = 150;
constexpr int kSttWidth = 40;

// Rows of a fixed height; titles on one line.
class FixedRowDelegate : public QStyledItemDelegate {
public:
    FixedRowDelegate(int height, QObject* parent)
        : QStyledItemDelegate(parent)
        , height_(height) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->features &= ~QStyleOptionViewItem::WrapText;
    }

private:
    int height_;
};

// The list keeps its focus rectangle on the current row when the keyboard
// is elsewhere, so the work the page shows stays marked.
class SamplesGrid : public platform::GridView {
public:
    using platform::GridView::GridView;

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override {
        platform::GridView::drawRow(painter, option, index);
        if (hasFocus() || index.row() != currentIndex().row())
            return;
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Styles draw the frame only as a keyboard focus mark.
        focus.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
        focus.rect = option.rect;
        focus.backgroundColor = option.palette.color(QPalette::Inactive, QPalette::Highlight);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, this);
    }
};

} // namespace

// One record of the list: the work's keys and title, its texts still in the
// database until its page is built.
struct SampleRecord {
    qint64 id = 0;
    qint64 type = 0;
    QString name;
    fb::FbBlobId han = 0, reading = 0, translation = 0;
};

// The loaded works, in the statement's order; STT numbers them from 1.
class SampleListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRecords(std::vector<SampleRecord> records) {
        beginResetModel();
        records_ = std::move(records);
        endResetModel();
    }
    const SampleRecord* record(int row) const {
        return row >= 0 && row < int(records_.size()) ? &records_[size_t(row)] : nullptr;
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(records_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : TfrmSampleHanViet::kColumnCount;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        const SampleRecord* r = record(index.row());
        if (!r)
            return {};
        if (role == Qt::TextAlignmentRole && index.column() == TfrmSampleHanViet::colSTT)
            return int(Qt::AlignCenter);
        if (role != Qt::DisplayRole)
            return {};
        switch (index.column()) {
        case TfrmSampleHanViet::colSTT:
            return index.row() + 1;
        case TfrmSampleHanViet::colID_SAM:
            return r->id;
        case TfrmSampleHanViet::colTYPE_SAM:
            return r->type;
        case TfrmSampleHanViet::colNAME_SAM:
            return r->name;
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        switch (section) {
        case TfrmSampleHanViet::colSTT:
            return QStringLiteral("STT");
        case TfrmSampleHanViet::colID_SAM:
            return QStringLiteral("ID_SAM");
        case TfrmSampleHanViet::colTYPE_SAM:
            return QStringLiteral("TYPE_SAM");
        case TfrmSampleHanViet::colNAME_SAM:
            return QStringLiteral("Tác phẩm");
        default:
            return {};
        }
    }

private:
    std::vector<SampleRecord> records_;
};

TfrmSampleHanViet::TfrmSampleHanViet(TfrmDictionaryDM& dm, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , qrySamples(std::make_unique<fb::FbQuery>(dm.trDictionary()))
    , dm_(dm) {
    setObjectName(QStringLiteral("frmSampleHanViet"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Tìm hiểu chữ Hán qua tác phẩm ..."));
    QFont font(QStringLiteral("Segoe UI"));
    font.setPixelSize(13);
    setFont(font);
    qrySamples->setSQL(kSamplesSQL);

    bmSampleBar1 = new QToolBar(QStringLiteral("Học chữ Hán"), this);
    bmSampleBar1->setObjectName(QStringLiteral("bmSampleBar1"));
    bmSampleBar1->setMovable(false);
    bmSampleBar1->setFloatable(false);
    bmSampleBar1->setContextMenuPolicy(Qt::PreventContextMenu); // cannot be closed
    bmSampleBar1->setFixedHeight(kToolBarHeight);
    bcSampleType = new QComboBox(bmSampleBar1);
    bcSampleType->setObjectName(QStringLiteral("bcSampleType"));
    bcSampleType->setFixedWidth(kKindWidth);
    // Dropped below the box, with rows of the kind chooser's height.
    platform::dropDownBelow(bcSampleType, bcSampleType->maxVisibleItems());
    bcSampleType->view()->setStyleSheet(
        QStringLiteral("QAbstractItemView::item { height: 23px; }"));
    for (const SampleKind& kind : kKinds)
        bcSampleType->addItem(QString::fromUtf8(kind.caption));
    bmSampleBar1->addWidget(bcSampleType);
    bmSampleBar1->addSeparator();
    dxBarStatic1 = new QLabel(QStringLiteral("  Phiên âm"), bmSampleBar1);
    dxBarStatic1->setObjectName(QStringLiteral("dxBarStatic1"));
    bmSampleBar1->addWidget(dxBarStatic1);
    cbPhienAm = new QCheckBox(bmSampleBar1);
    cbPhienAm->setObjectName(QStringLiteral("cbPhienAm"));
    cbPhienAm->setChecked(true);
    bmSampleBar1->addWidget(cbPhienAm);
    bmSampleBar1->addSeparator();
    dxBarStatic2 = new QLabel(QStringLiteral("  Dịch nghĩa"), bmSampleBar1);
    dxBarStatic2->setObjectName(QStringLiteral("dxBarStatic2"));
    bmSampleBar1->addWidget(dxBarStatic2);
    cbDichnghia = new QCheckBox(bmSampleBar1);
    cbDichnghia->setObjectName(QStringLiteral("cbDichnghia"));
    cbDichnghia->setChecked(true);
    bmSampleBar1->addWidget(cbDichnghia);
    // A click on a label ticks its box, as the label and box are one item.
    dxBarStatic1->setBuddy(cbPhienAm);
    dxBarStatic2->setBuddy(cbDichnghia);

    lcListSamples = new QWidget(this);
    lcListSamples->setObjectName(QStringLiteral("lcListSamples"));
    auto* listLayout = new QVBoxLayout(lcListSamples);
    listLayout->setContentsMargins(0, 0, 0, 0);
    model_ = new SampleListModel(this);
    gtvSamples = new SamplesGrid(lcListSamples);
    gtvSamples->setObjectName(QStringLiteral("gtvSamples"));
    gtvSamples->setModel(model_);
    gtvSamples->setRootIsDecorated(false);
    gtvSamples->setHeaderHidden(true);
    gtvSamples->setSelectionMode(QAbstractItemView::ExtendedSelection);
    gtvSamples->setSelectionBehavior(QAbstractItemView::SelectRows);
    gtvSamples->setItemDelegate(new FixedRowDelegate(kRowHeight, gtvSamples));
    gtvSamples->setTextElideMode(Qt::ElideRight);
    gtvSamples->setWordWrap(false);
    gtvSamples->setEmptyText(QStringLiteral("Không có chữ nào !"));
    gtvSamples->setColumnHidden(colID_SAM, true);
    gtvSamples->setColumnHidden(colTYPE_SAM, true);
    // STT keeps its 40 pixels (a share of nothing, a floor of 40); the title
    // takes the rest of the width.
    gtvSamples->setColumnShares({{colSTT, 0}, {colNAME_SAM, 250}}, {{colSTT, kSttWidth}});
    // The header's own floor follows its font and would widen STT.
    gtvSamples->header()->setMinimumSectionSize(kSttWidth);
    listLayout->addWidget(gtvSamples);

    lcContentSample = new QWidget(this);
    lcContentSample->setObjectName(QStringLiteral("lcContentSample"));
    auto* contentLayout = new QVBoxLayout(lcContentSample);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    pnContentSample = new QWidget(lcContentSample);
    pnContentSample->setObjectName(QStringLiteral("pnContentSample"));
    pnContentSample->setAutoFillBackground(true);
    QPalette palette = pnContentSample->palette();
    palette.setColor(QPalette::Window, QColor(242, 243, 244));
    pnContentSample->setPalette(palette);
    auto* panel = new QVBoxLayout(pnContentSample);
    panel->setContentsMargins(0, 0, 0, 0);
    ebContentSamples = new platform::HtmlView(pnContentSample);
    ebContentSamples->setObjectName(QStringLiteral("ebContentSamples"));
    panel->addWidget(ebContentSamples);
    contentLayout->addWidget(pnContentSample);

    Splitter1 = new QSplitter(Qt::Horizontal, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setChildrenCollapsible(false);
    Splitter1->addWidget(lcListSamples);
    Splitter1->addWidget(lcContentSample);
    Splitter1->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bmSampleBar1);
    layout->addWidget(Splitter1, 1);

    connect(bcSampleType, &QComboBox::currentIndexChanged, this, [this] { bcSampleTypeChange(); });
    connect(cbPhienAm, &QCheckBox::toggled, this, [this] { cbPhienAmPropertiesChange(); });
    connect(cbDichnghia, &QCheckBox::toggled, this, [this] { cbDichnghiaPropertiesChange(); });
    connect(gtvSamples->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!loading_)
            dsSamplesDataChange();
    });

    resize(884, 561);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Splitter1->setSizes({kListWidth, width() - kListWidth});

    vIsInit = true;
    bcSampleType->setCurrentIndex(0);
}

TfrmSampleHanViet::~TfrmSampleHanViet() = default;

void TfrmSampleHanViet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    vIsInit = false;
    // The opening command drops a failure of the first load without a word:
    // the window shows an empty list.
    try {
        LoadSamples();
    } catch (const fb::FbError&) {
    }
}

void TfrmSampleHanViet::bcSampleTypeChange() {
    if (vIsInit)
        return;
    try {
        LoadSamples();
    } catch (const fb::FbError& e) {
        QMessageBox::critical(this, windowTitle(),
                              QStringLiteral("Không tải được danh sách tác phẩm loại «%1».\n\n"
                                             "Lý do: %2")
                                  .arg(bcSampleType->currentText().trimmed(), e.text()));
    }
}

void TfrmSampleHanViet::cbPhienAmPropertiesChange() {
    if (!vIsInit)
        LoadContentSamples();
}

void TfrmSampleHanViet::cbDichnghiaPropertiesChange() {
    if (!vIsInit)
        LoadContentSamples();
}

void TfrmSampleHanViet::dsSamplesDataChange() {
    LoadContentSamples();
}

void TfrmSampleHanViet::LoadSamples() {
    // The page follows the loaded list once, at the end, not each move of it.
    loading_ = true;
    const auto endLoading = qScopeGuard([this] { loading_ = false; });
    model_->setRecords({});
    const int position = std::clamp(bcSampleType->currentIndex(), 0, int(std::size(kKinds)) - 1);
    const SampleKind& kind = kKinds[position];
    std::vector<SampleRecord> records;
    try {
        qrySamples->close();
        qrySamples->setParam(kTypeSam, kind.type);
        qrySamples->setOrderClause(QString::fromUtf8(kind.order));
        qrySamples->open();
        const int id = qrySamples->fieldIndex(QStringLiteral("ID_SAM"));
        const int type = qrySamples->fieldIndex(QStringLiteral("TYPE_SAM"));
        const int name = qrySamples->fieldIndex(QStringLiteral("NAME_SAM"));
        const int han = qrySamples->fieldIndex(QStringLiteral("HAN_SAM"));
        const int reading = qrySamples->fieldIndex(QStringLiteral("PHIENAM_SAM"));
        const int translation = qrySamples->fieldIndex(QStringLiteral("DICHVIET_SAM"));
        for (; qrySamples->isOpen(); qrySamples->next()) {
            SampleRecord r;
            r.id = qrySamples->asInteger(id);
            r.type = qrySamples->asInteger(type);
            r.name = qrySamples->asString(name);
            r.han = qrySamples->blobId(han);
            r.reading = qrySamples->blobId(reading);
            r.translation = qrySamples->blobId(translation);
            records.push_back(std::move(r));
        }
    } catch (...) {
        qrySamples->close();
        throw;
    }
    // The first work becomes current; the page follows it.
    model_->setRecords(std::move(records));
    if (model_->rowCount() > 0)
        gtvSamples->selectionModel()->setCurrentIndex(model_->index(0, colNAME_SAM),
                                                      QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
    loading_ = false;
    dsSamplesDataChange();
}

SampleTexts TfrmSampleHanViet::currentTexts() const {
    SampleTexts texts;
    if (const SampleRecord* r = model_->record(gtvSamples->currentIndex().row())) {
        texts.han = qrySamples->readBlob(r->han);
        texts.reading = qrySamples->readBlob(r->reading);
        texts.translation = qrySamples->readBlob(r->translation);
    }
    return texts;
}

void TfrmSampleHanViet::LoadContentSamples() {
    SampleTexts texts;
    try {
        texts = currentTexts();
    } catch (const fb::FbError&) {
        return; // the page shown stays
    }
    const SampleRecord* current = model_->record(gtvSamples->currentIndex().row());
    if (!current || current->id != markedWork_) {
        markedWork_ = 0;
        mark_ = {};
    }
    vHTMLSamples = SamplePageBuilder::build(texts, cbPhienAm->isChecked(), cbDichnghia->isChecked(),
                                            dm_.pageSettings(), mark_);
    ebContentSamples->setPage(vHTMLSamples);
    if (markedWork_ != 0)
        ebContentSamples->scrollToElement(QStringLiteral("span.mark"));
}

void TfrmSampleHanViet::showLine(int work, int line, const QString& character) {
    int type = 0;
    try {
        fb::FbQuery kind(dm_.trDictionary());
        kind.setSQL(QStringLiteral("select S.TYPE_SAM from SAMPLE_HANVIET S where S.ID_SAM = :ID"));
        kind.setParam(QStringLiteral("ID"), work);
        kind.open();
        if (kind.isOpen())
            type = int(kind.asInteger(0));
    } catch (const fb::FbError&) {
        return;
    }
    const auto found = std::find_if(std::begin(kKinds), std::end(kKinds),
                                    [type](const SampleKind& k) { return k.type == type; });
    if (found == std::end(kKinds))
        return;
    markedWork_ = work;
    mark_ = {line - 1, character};
    const int position = int(found - std::begin(kKinds));
    if (bcSampleType->currentIndex() != position)
        bcSampleType->setCurrentIndex(position); // the list of that kind loads
    for (int row = 0; row < model_->rowCount(); ++row) {
        const SampleRecord* r = model_->record(row);
        if (!r || r->id != work)
            continue;
        const QModelIndex index = model_->index(row, colNAME_SAM);
        if (gtvSamples->currentIndex().row() == row)
            LoadContentSamples(); // already current: the page gains its mark
        else
            gtvSamples->selectionModel()->setCurrentIndex(
                index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        gtvSamples->scrollTo(index);
        return;
    }
}
