#include "shell/qt/help_window.h"

#include <QDir>
#include <QGuiApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpContentItem>
#include <QHelpContentModel>
#include <QHelpEngine>
#include <QSplitter>
#include <QTextBrowser>
#include <QTreeView>
#include <functional>

namespace dresk {

namespace {
// Pages, style sheets and pictures of the help file come from the engine.
class HelpBrowser : public QTextBrowser {
 public:
  explicit HelpBrowser(QWidget* parent) : QTextBrowser(parent) { setOpenExternalLinks(true); }
  std::function<QByteArray(const QUrl&)> fetch;

  QVariant loadResource(int type, const QUrl& name) override {
    if (name.scheme() == QLatin1String("qthelp") && fetch) return fetch(name);
    return QTextBrowser::loadResource(type, name);
  }
};
}  // namespace

HelpWindow::HelpWindow() {
  setWindowTitle(QGuiApplication::applicationDisplayName() + tr(" Help"));
  // The help stays beside the calculator and never keeps the program alive.
  setAttribute(Qt::WA_QuitOnClose, false);
  auto* splitter = new QSplitter(this);
  tree_ = new QTreeView(splitter);
  tree_->header()->hide();
  tree_->setUniformRowHeights(true);
  auto* browser = new HelpBrowser(splitter);
  browser->fetch = [this](const QUrl& url) { return engine_ ? engine_->fileData(url) : QByteArray(); };
  browser_ = browser;
  splitter->setStretchFactor(0, 1);
  splitter->setStretchFactor(1, 3);
  splitter->setSizes({240, 480});
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(splitter);
  connect(tree_, &QTreeView::activated, this, [this](const QModelIndex& i) { OpenPage(i); });
  connect(tree_, &QTreeView::clicked, this, [this](const QModelIndex& i) { OpenPage(i); });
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
