#include "shell/qt/help_window.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>
#include <QFontMetrics>
#include <QHelpContentItem>
#include <QHelpContentModel>
#include <QHelpEngine>
#include <QSplitter>
#include <QTextBrowser>
#include <QTreeView>
#include <algorithm>
#include <functional>

namespace dresk {

namespace {
// Pages, style sheets and pictures of the help file come from the engine.
// Links are the window's to follow.
class HelpBrowser : public QTextBrowser {
 public:
  explicit HelpBrowser(QWidget* parent) : QTextBrowser(parent) { setOpenLinks(false); }
  std::function<QByteArray(const QUrl&)> fetch;

  QVariant loadResource(int type, const QUrl& name) override {
    if (name.scheme() == QLatin1String("qthelp") && fetch) return fetch(name);
    return QTextBrowser::loadResource(type, name);
  }
};
// The contents entries are one line each: an entry cut with "…" shows its
// whole title as its tooltip.
class ContentsTips : public QObject {
 public:
  explicit ContentsTips(QTreeView* tree) : QObject(tree), tree_(tree) { tree->viewport()->installEventFilter(this); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTip || watched != tree_->viewport()) return false;
    auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = tree_->indexAt(help->pos());
    const QString title = index.data(Qt::DisplayRole).toString();
    if (index.isValid() && Cut(index, title)) {
      QToolTip::showText(help->globalPos(), title, tree_->viewport(), tree_->visualRect(index));
    } else {
      QToolTip::hideText();
    }
    return true;
  }

 private:
  bool Cut(const QModelIndex& index, const QString& title) const {
    // The item view keeps a focus-frame margin and a pixel on either side
    // of the text; the viewport's edge cuts it too.
    const int margin = 2 * (tree_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree_) + 1);
    const QRect cell = tree_->visualRect(index);
    const int room = std::min(cell.right() + 1, tree_->viewport()->width()) - cell.left();
    return QFontMetrics(tree_->font()).horizontalAdvance(title) + margin > room;
  }
  QTreeView* tree_;
};
}  // namespace

HelpWindow::HelpWindow() {
  setWindowTitle(tr("Help"));
  // The help stays beside the calculator and never keeps the program alive.
  setAttribute(Qt::WA_QuitOnClose, false);
  openOutside = [](const QUrl& url) { QDesktopServices::openUrl(url); };

  auto* bar = new QToolBar(this);
  bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  back_ = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), tr("&Back"));
  forward_ = bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), tr("&Forward"));
  back_->setShortcut(QKeySequence::Back);
  forward_->setShortcut(QKeySequence::Forward);
  back_->setEnabled(false);
  forward_->setEnabled(false);

  auto* splitter = new QSplitter(this);
  tree_ = new QTreeView(splitter);
  tree_->header()->hide();
  tree_->setUniformRowHeights(true);
  new ContentsTips(tree_);
  auto* browser = new HelpBrowser(splitter);
  browser->fetch = [this](const QUrl& url) { return engine_ ? engine_->fileData(url) : QByteArray(); };
  browser_ = browser;
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 3);
  splitter->setSizes({240, 480});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(splitter);

  connect(tree_, &QTreeView::activated, this, [this](const QModelIndex& i) { OpenPage(i); });
  connect(tree_, &QTreeView::clicked, this, [this](const QModelIndex& i) { OpenPage(i); });
  connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { FollowLink(link); });
  connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl& page) { FollowInContents(page); });
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QAction::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QAction::setEnabled);
  connect(back_, &QAction::triggered, browser_, &QTextBrowser::backward);
  connect(forward_, &QAction::triggered, browser_, &QTextBrowser::forward);
  resize(720, 520);
}

HelpWindow::~HelpWindow() { tree_->setModel(nullptr); }

int HelpWindow::TopicCount() const { return tree_->model() ? tree_->model()->rowCount() : 0; }

void HelpWindow::ShowMessage(const QString& message) {
  message_ = message;
  tree_->setModel(nullptr);
  tree_->hide();
  browser_->setHtml(QStringLiteral("<p>%1</p>").arg(message.toHtmlEscaped()));
}

void HelpWindow::OpenPage(const QModelIndex& index) {
  auto* model = engine_ ? engine_->contentModel() : nullptr;
  if (model == nullptr) return;
  if (QHelpContentItem* item = model->contentItemAt(index)) browser_->setSource(item->url());
}

void HelpWindow::OpenNamedPage(const QString& page) {
  if (!engine_) return;
  const QString ns = engine_->namespaceName(loaded_);
  browser_->setSource(QUrl(QStringLiteral("qthelp://%1/doc/html/%2").arg(ns, page)));
}

void HelpWindow::ShowPage(const QString& helpFile, const QString& page) {
  const bool fresh = loaded_ != QFileInfo(helpFile).absoluteFilePath() || !engine_;
  // A freshly loaded file opens its first page once its contents are read;
  // the page asked for follows then.
  if (fresh) pendingPage_ = page;
  ShowContents(helpFile);
  if (!engine_) {
    pendingPage_.clear();
    return;
  }
  if (!fresh) OpenNamedPage(page);
}

void HelpWindow::FollowLink(const QUrl& link) {
  const QUrl target = browser_->source().resolved(link);
  if (target.scheme() != QLatin1String("qthelp")) {
    if (openOutside) openOutside(target);
    return;
  }
  // A page the help file does not hold is not opened.
  if (engine_ && !engine_->fileData(target.adjusted(QUrl::RemoveFragment)).isEmpty()) browser_->setSource(target);
}

void HelpWindow::FollowInContents(const QUrl& page) {
  auto* model = engine_ ? engine_->contentModel() : nullptr;
  if (model == nullptr) return;
  // The entry of the page's anchor, or else of the page.
  QModelIndex exact, samePage;
  const QUrl pageOnly = page.adjusted(QUrl::RemoveFragment);
  std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
    for (int row = 0; row < model->rowCount(parent) && !exact.isValid(); ++row) {
      const QModelIndex index = model->index(row, 0, parent);
      if (QHelpContentItem* item = model->contentItemAt(index)) {
        if (item->url() == page) exact = index;
        if (!samePage.isValid() && item->url() == pageOnly) samePage = index;
      }
      walk(index);
    }
  };
  walk(QModelIndex());
  const QModelIndex found = exact.isValid() ? exact : samePage;
  if (found.isValid() && found != tree_->currentIndex()) tree_->setCurrentIndex(found);
}

void HelpWindow::ShowContents(const QString& helpFile) {
  const QFileInfo info(helpFile);
  const QString path = info.absoluteFilePath();
  if (!info.isFile()) {
    loaded_.clear();
    ShowMessage(tr("The help file %1 was not found.").arg(QDir::toNativeSeparators(path)));
    return;
  }
  if (path == loaded_ && engine_) return;

  // A fresh collection for every file, so that nothing registered earlier
  // (or by another run) stands in the way.
  tree_->setModel(nullptr);
  engine_ = std::make_unique<QHelpEngine>(
      collectionDir_.filePath(QStringLiteral("help%1.qhc").arg(++collections_)));
  engine_->setReadOnly(false);  // the collection is ours to write
  if (!engine_->setupData() || !engine_->registerDocumentation(path)) {
    const QString why = engine_->error();
    engine_.reset();
    loaded_.clear();
    ShowMessage(tr("The help file %1 cannot be shown: %2").arg(QDir::toNativeSeparators(path), why));
    return;
  }
  loaded_ = path;
  message_.clear();
  QHelpContentModel* model = engine_->contentModel();
  tree_->setModel(model);
  tree_->show();
  connect(model, &QHelpContentModel::contentsCreated, this, [this, model] {
    tree_->expandToDepth(0);
    const QModelIndex first = model->index(0, 0);
    if (first.isValid()) {
      tree_->setCurrentIndex(first);
      OpenPage(first);
    }
    if (!pendingPage_.isEmpty()) {
      const QString page = pendingPage_;
      pendingPage_.clear();
      OpenNamedPage(page);
    }
  });
  model->createContents(engine_->currentFilter());
}

}  // namespace dresk

extern "C" Q_DECL_EXPORT dresk::HelpViewer* dresk_create_help_viewer() { return new dresk::HelpWindow; }
