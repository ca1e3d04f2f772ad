// Links in the help: every link of every page opens its page, and its
// anchor, in the help window; back and forward retrace the way; links out
// of the help file go to the desktop's browser.
#include <QAction>
#include <QHelpEngine>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include "gui_fixture.h"
#include "shell/qt/help_window.h"

namespace dresk {
namespace {

#ifdef DRESK_TEST_HELP_FILE

struct Link {
  QString href;
  int position;  // of its first character in the document
};

std::vector<Link> LinksOf(const QTextDocument* doc) {
  std::vector<Link> links;
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (f.charFormat().isAnchor() && !f.charFormat().anchorHref().isEmpty()) {
        links.push_back({f.charFormat().anchorHref(), f.position()});
      }
    }
  }
  return links;
}

// Where the anchor `name` is defined in the document; -1 when nowhere.
int AnchorPosition(const QTextDocument* doc, const QString& name) {
  for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      if (it.fragment().charFormat().anchorNames().contains(name)) return it.fragment().position();
    }
  }
  return -1;
}

class HelpLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    help.openOutside = [this](const QUrl& url) { outside.push_back(url); };
    help.resize(720, 520);
    help.ShowContents(QStringLiteral(DRESK_TEST_HELP_FILE));
    ASSERT_TRUE(help.Message().isEmpty()) << help.Message().toStdString();
    help.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Browser()->toPlainText().isEmpty(); }, 10000));
  }
  QTextBrowser* Browser() const { return help.Browser(); }

  // A mouse click on the link's first characters.
  void Click(const Link& link) {
    QTextCursor cursor(Browser()->document());
    cursor.setPosition(link.position);
    Browser()->setTextCursor(cursor);
    Browser()->ensureCursorVisible();
    const QRect caret = Browser()->cursorRect(cursor);
    const QPoint at(caret.right() + 2, caret.center().y());
    QTest::mouseClick(Browser()->viewport(), Qt::LeftButton, Qt::NoModifier, at);
  }

  // The help file's pages.
  QList<QUrl> Pages() const {
    QHelpEngine* engine = help.Engine();
    const QString ns = QHelpEngineCore::namespaceName(QStringLiteral(DRESK_TEST_HELP_FILE));
    return engine->files(ns, QString(), QStringLiteral("html"));
  }

  bool Shows(const QUrl& page) const { return !help.Engine()->fileData(page.adjusted(QUrl::RemoveFragment)).isEmpty(); }

  HelpWindow help;
  std::vector<QUrl> outside;
};

TEST_F(HelpLinksTest, EveryLinkOfEveryPageOpensItsPageAndAnchor) {
  const QList<QUrl> pages = Pages();
  ASSERT_GE(pages.size(), 8);
  for (const QUrl& page : pages) {
    Browser()->setSource(page);
    const std::vector<Link> links = LinksOf(Browser()->document());
    EXPECT_FALSE(links.empty()) << page.toString().toStdString();  // every page has the navigation bar
    for (std::size_t i = 0; i < links.size(); ++i) {
      Browser()->setSource(page);
      const Link link = LinksOf(Browser()->document())[i];
      const QUrl target = page.resolved(QUrl(link.href));
      SCOPED_TRACE(page.fileName().toStdString() + " -> " + link.href.toStdString());
      Click(link);
      EXPECT_TRUE(outside.empty());
      EXPECT_EQ(Browser()->source(), target);
      EXPECT_TRUE(Shows(target));
      EXPECT_FALSE(Browser()->toPlainText().trimmed().isEmpty());
      if (target.hasFragment()) {
        // The anchor exists and is scrolled into view.
        const int at = AnchorPosition(Browser()->document(), target.fragment());
        ASSERT_GE(at, 0) << "no anchor";
        QTextCursor cursor(Browser()->document());
        cursor.setPosition(at);
        EXPECT_TRUE(Browser()->viewport()->rect().intersects(Browser()->cursorRect(cursor)));
      }
    }
  }
}

TEST_F(HelpLinksTest, BackAndForwardRetraceTheWay) {
  const QUrl start = Browser()->source();
  ASSERT_TRUE(start.fileName() == QStringLiteral("index.html")) << start.toString().toStdString();
  EXPECT_FALSE(help.BackAction()->isEnabled());
  const std::vector<Link> links = LinksOf(Browser()->document());
  const auto toGeometry = std::find_if(links.begin(), links.end(), [](const Link& l) {
    return l.href == QStringLiteral("line-geometry.html");
  });
  ASSERT_NE(toGeometry, links.end());
  Click(*toGeometry);
  const QUrl geometry = Browser()->source();
  EXPECT_EQ(geometry.fileName(), QStringLiteral("line-geometry.html"));
  ASSERT_TRUE(help.BackAction()->isEnabled());
  help.BackAction()->trigger();
  EXPECT_EQ(Browser()->source(), start);
  ASSERT_TRUE(help.ForwardAction()->isEnabled());
  help.ForwardAction()->trigger();
  EXPECT_EQ(Browser()->source(), geometry);
  EXPECT_FALSE(help.ForwardAction()->isEnabled());
}

TEST_F(HelpLinksTest, OutsideLinksGoToTheDesktopsBrowser) {
  const QUrl shown = Browser()->source();
  help.FollowLink(QUrl(QStringLiteral("https://example.org/antennas.html")));
  help.FollowLink(QUrl(QStringLiteral("mailto:dresk-calculator@example.org")));
  EXPECT_EQ(outside, (std::vector<QUrl>{QUrl(QStringLiteral("https://example.org/antennas.html")),
                                         QUrl(QStringLiteral("mailto:dresk-calculator@example.org"))}));
  EXPECT_EQ(Browser()->source(), shown);
  // A page the help file does not hold opens nothing.
  help.FollowLink(QUrl(QStringLiteral("no-such-page.html")));
  EXPECT_EQ(Browser()->source(), shown);
  EXPECT_EQ(outside.size(), 2u);
}

#endif

}  // namespace
}  // namespace dresk
