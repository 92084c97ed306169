#include "platform/qt/qt_help.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "platform/services/apphooks.h"
#include "platform/services/dialogs.h"

namespace {

// One line of the keyword list: a heading or a link text, and where it leads.
struct IndexEntry {
  QString Text;
  QString Anchor;    // empty for a heading without an anchor: then Position
  int Position = 0;  // in the document
};

class HelpViewer : public QWidget {
 public:
  explicit HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Quorvel Help"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(720, 540);

    contents_ = new QPushButton(tr("&Contents"), this);
    contents_->setObjectName(QStringLiteral("helpContents"));
    back_ = new QPushButton(tr("&Back"), this);
    back_->setObjectName(QStringLiteral("helpBack"));
    back_->setEnabled(false);
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("helpSearch"));
    search_->setPlaceholderText(tr("Type a keyword"));
    search_->setClearButtonEnabled(true);
    auto* searchLabel = new QLabel(tr("&Search:"), this);
    searchLabel->setBuddy(search_);

    auto* bar = new QHBoxLayout;
    bar->addWidget(contents_);
    bar->addWidget(back_);
    bar->addSpacing(12);
    bar->addWidget(searchLabel);
    bar->addWidget(search_, 1);

    matches_ = new QListWidget;
    matches_->setObjectName(QStringLiteral("helpMatches"));
    browser_ = new QTextBrowser;
    browser_->setObjectName(QStringLiteral("helpBrowser"));
    browser_->setOpenExternalLinks(true);
    auto* split = new QSplitter(Qt::Horizontal);
    split->addWidget(matches_);
    split->addWidget(browser_);
    split->setStretchFactor(1, 1);
    split->setSizes({240, 480});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(split, 1);

    connect(contents_, &QPushButton::clicked, this, [this] { ShowContents(); });
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& t) { Filter(t); });
    connect(search_, &QLineEdit::returnPressed, this, [this] {
      for (int i = 0; i < matches_->count(); ++i)
        if (!matches_->item(i)->isHidden()) return GoTo(i);
    });
    connect(matches_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { GoTo(matches_->row(item)); });
    connect(matches_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { GoTo(matches_->row(item)); });
  }

  void Open(const QString& path) {
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    if (url == document_) return;
    document_ = url;
    const QString suffix = QFileInfo(path).suffix().toLower();
    browser_->setSource(url, suffix.startsWith(QLatin1String("htm"))
                                 ? QTextDocument::HtmlResource
                                 : QTextDocument::UnknownResource);
    browser_->clearHistory();
    BuildIndex();
    Filter(search_->text());
  }

  void Present() {
    show();
    raise();
    activateWindow();
  }

  void ShowContents() {
    if (browser_->source().hasFragment()) browser_->setSource(document_);
    browser_->moveCursor(QTextCursor::Start);
    browser_->verticalScrollBar()->setValue(0);
  }

  void ShowAnchor(const QString& anchor) {
    QUrl url = document_;
    url.setFragment(anchor);
    browser_->setSource(url);
  }

  void ShowSearch(const QString& keyword) {
    search_->setText(keyword);
    search_->setFocus(Qt::OtherFocusReason);
    search_->selectAll();
  }

 private:
  void BuildIndex() {
    index_.clear();
    QString pendingAnchor;  // an anchor seen since the last heading
    for (QTextBlock block = browser_->document()->begin(); block.isValid(); block = block.next()) {
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        if (!format.anchorNames().isEmpty()) pendingAnchor = format.anchorNames().first();
        const QString href = format.anchorHref();
        const QString text = fragment.text().simplified();
        if (format.isAnchor() && href.startsWith(QLatin1Char('#')) && !text.isEmpty())
          index_.push_back({text, href.mid(1), 0});
      }
      if (block.blockFormat().headingLevel() > 0) {
        const QString text = block.text().simplified();
        if (!text.isEmpty()) index_.push_back({text, pendingAnchor, block.position()});
        pendingAnchor.clear();
      }
    }
    std::stable_sort(index_.begin(), index_.end(), [](const IndexEntry& a, const IndexEntry& b) {
      return a.Text.compare(b.Text, Qt::CaseInsensitive) < 0;
    });
    // A heading and the contents link to it give the same line.
    index_.erase(std::unique(index_.begin(), index_.end(),
                             [](const IndexEntry& a, const IndexEntry& b) {
                               return a.Text.compare(b.Text, Qt::CaseInsensitive) == 0 &&
                                      (a.Anchor == b.Anchor || b.Anchor.isEmpty());
                             }),
                 index_.end());
    matches_->clear();
    for (const IndexEntry& e : index_) matches_->addItem(e.Text);
  }

  void Filter(const QString& text) {
    const QString key = text.trimmed();
    for (int i = 0; i < matches_->count(); ++i)
      matches_->item(i)->setHidden(!key.isEmpty() &&
                                   !index_[i].Text.contains(key, Qt::CaseInsensitive));
  }

  void GoTo(int row) {
    if (row < 0 || row >= static_cast<int>(index_.size())) return;
    const IndexEntry& e = index_[row];
    if (!e.Anchor.isEmpty()) return ShowAnchor(e.Anchor);
    QTextDocument* doc = browser_->document();
    QTextCursor cursor(doc);
    cursor.setPosition(e.Position);
    browser_->setTextCursor(cursor);
    const QRectF rect = doc->documentLayout()->blockBoundingRect(doc->findBlock(e.Position));
    browser_->verticalScrollBar()->setValue(static_cast<int>(rect.top()));
  }

  QPushButton* contents_;
  QPushButton* back_;
  QLineEdit* search_;
  QListWidget* matches_;
  QTextBrowser* browser_;
  QUrl document_;
  std::vector<IndexEntry> index_;
};

QWidget* MainWindow() {
  const AppHooks& hooks = GetAppHooks();
  return hooks.MainWindowWidget ? static_cast<QWidget*>(hooks.MainWindowWidget()) : nullptr;
}

class QtHelp : public IHelpService {
 public:
  bool Command(const std::string& helpFile, unsigned command, intptr_t data) override {
    if (command == HELP_QUIT) {
      if (viewer_) viewer_->close();
      return true;
    }
    if (command != HELP_CONTENTS && command != HELP_CONTEXT && command != HELP_HELPONHELP &&
        command != HELP_KEY && command != HELP_PARTIALKEY)
      return false;

    const std::string document = FindHelpDocument(helpFile);
    if (document.empty()) {
      MessageDlg("Cannot find the help file \"" + helpFile + "\".", mtError, {mbOK}, 0);
      return false;
    }
    QFile file(QString::fromStdString(document));
    if (!file.open(QIODevice::ReadOnly)) {
      MessageDlg("Cannot open the help file \"" + document + "\".", mtError, {mbOK}, 0);
      return false;
    }
    file.close();

    HelpViewer& viewer = Viewer();
    viewer.Open(QString::fromStdString(document));
    viewer.Present();
    switch (command) {
      case HELP_HELPONHELP:
        viewer.ShowAnchor(QStringLiteral("howtousehelp"));
        break;
      case HELP_KEY:
      case HELP_PARTIALKEY:
        viewer.ShowContents();
        viewer.ShowSearch(data ? QString::fromUtf8(reinterpret_cast<const char*>(data))
                               : QString());
        break;
      default:
        viewer.ShowContents();
        break;
    }
    return true;
  }

 private:
  // One viewer, reused; it goes with the main window it belongs to.
  HelpViewer& Viewer() {
    QWidget* owner = MainWindow();
    if (!viewer_) {
      viewer_ = new HelpViewer(owner);
      // Without an owner nothing else would free it.
      QObject::connect(qApp, &QCoreApplication::aboutToQuit, viewer_, [this] { delete viewer_; });
    } else if (viewer_->parentWidget() != owner) {
      viewer_->setParent(owner, Qt::Window);
    }
    return *viewer_;
  }

  QPointer<HelpViewer> viewer_;
};

}  // namespace

IHelpService& QtHelpService() {
  static QtHelp service;
  return service;
}
