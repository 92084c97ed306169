/*
 * Shows a program's help document in one reusable top-level viewer, with a keyword list beside the
 * page and a search field that filters it. QtHelp::Command takes a help command, finds the
 * document and checks that it can be read, then gets the single viewer, opens the document in it,
 * presents it over the main window and goes to the contents, an anchor or a search. Opening a new
 * document rebuilds the keyword index from the page's internal links and headings. Row i of the
 * list is always entry i of index_, which filtering and navigation depend on.
 */
#include "platform/qt/qt_help.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCollator>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "platform/core/identity.h"
#include "platform/core/translate.h"
#include "platform/services/apphooks.h"
#include "platform/services/dialogs.h"

namespace {

// Around the viewer's contents.
constexpr int kOuterMargin = 11;

// One line of the keyword list: a heading or a link text, and where it leads.
struct IndexEntry {
  // Shown in the list, and the key for sorting and for merging duplicates.
  QString Text;
  QString Anchor;    // empty for a heading without an anchor: then Position
  int Position = 0;  // in the document
};

class HelpViewer : public QWidget {
  Q_DECLARE_TR_FUNCTIONS(HelpViewer)

 public:
  // Qt::Window makes it a top-level window even with a parent; it is not deleted on close, so
  // closing only hides it and Viewer reuses it.
  explicit HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(tr("%1 Help").arg(QString::fromStdString(ProgramIdentity().Title)));
    setAttribute(Qt::WA_DeleteOnClose, false);
    // preferred_ still holds its default of 720x540 here; FitIndexWidth changes it once a document
    // is indexed.
    resize(preferred_);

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
    matches_->setAccessibleName(tr("Matching topics"));
    browser_ = new QTextBrowser;
    browser_->setObjectName(QStringLiteral("helpBrowser"));
    browser_->setAccessibleName(tr("Help text"));
    browser_->setOpenExternalLinks(true);
    auto* split = new QSplitter(Qt::Horizontal);
    split->addWidget(matches_);
    split->addWidget(browser_);
    // Extra width goes to the page; the list keeps the width FitIndexWidth gave it.
    split->setStretchFactor(1, 1);
    split_ = split;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kOuterMargin, kOuterMargin, kOuterMargin, kOuterMargin);
    layout->addLayout(bar);
    layout->addWidget(split, 1);

    connect(contents_, &QPushButton::clicked, this, [this] { ShowContents(); });
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& t) { Filter(t); });
    // Return goes to the first row the filter leaves visible; nothing happens when all rows are
    // hidden.
    connect(search_, &QLineEdit::returnPressed, this, [this] {
      for (int i = 0; i < matches_->count(); ++i)
        if (!matches_->item(i)->isHidden()) return GoTo(i);
    });
    // Rows map straight into index_, since the list is filled in index_ order.
    connect(matches_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { GoTo(matches_->row(item)); });
    connect(matches_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { GoTo(matches_->row(item)); });
  }

  void Open(const QString& path) {
    // An absolute local URL, so two paths to the same file compare equal; reopening the open
    // document keeps its place, history and index.
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    if (url == document_) return;
    document_ = url;
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Only htm and html suffixes are read as HTML; for anything else the browser decides.
    browser_->setSource(url, suffix.startsWith(QLatin1String("htm"))
                                 ? QTextDocument::HtmlResource
                                 : QTextDocument::UnknownResource);
    // Back cannot lead into the previous document.
    browser_->clearHistory();
    BuildIndex();
    // Whatever is typed in the search field filters the new list too.
    Filter(search_->text());
  }

  // Shows the viewer; one that is not open yet opens over `owner`.
  void Present(QWidget* owner) {
    // Only a hidden viewer is placed; a shown one stays where the player put it.
    if (!isVisible()) PlaceOver(owner);
    show();
    raise();
    activateWindow();
  }

  void ShowContents() {
    // The document is loaded anew only while a fragment is shown, as after ShowAnchor; then cursor
    // and scroll bar go to the top.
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
    // setText filters the list through textChanged; selecting the text lets the next typing
    // replace it.
    search_->selectAll();
  }

 protected:
  // Escape closes the window, as it does a help window anywhere; the panes
  // leave it to us.
  void keyPressEvent(QKeyEvent* event) override {
    // Escape with any modifier goes to the base class like every other key.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
      close();
      return;
    }
    QWidget::keyPressEvent(event);
  }

 private:
  // The document's own contents and keyword index: the Contents button and
  // the search field are the way there, so they are no topics of the list.
  static bool IsNavigation(const QString& anchor) {
    return anchor == QLatin1String("contents") || anchor == QLatin1String("index");
  }

  void BuildIndex() {
    index_.clear();
    QString pendingAnchor;  // an anchor seen since the last heading
    QString section;        // the last anchor seen
    for (QTextBlock block = browser_->document()->begin(); block.isValid(); block = block.next()) {
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        // A fragment naming several anchors counts by its first name; it becomes both the current
        // section and the anchor for the next heading.
        if (!format.anchorNames().isEmpty()) section = pendingAnchor = format.anchorNames().first();
        const QString href = format.anchorHref();
        const QString text = fragment.text().simplified();
        // Each internal link with text becomes an entry leading to its anchor; links to the
        // contents or the index are left out.
        if (format.isAnchor() && href.startsWith(QLatin1Char('#')) && !text.isEmpty() &&
            !IsNavigation(href.mid(1)))
          index_.push_back({text, href.mid(1), 0});
      }
      // A heading becomes an entry under the anchor seen since the previous heading; with none, it
      // is reached by its position. Headings in the contents or index section are skipped.
      if (block.blockFormat().headingLevel() > 0) {
        const QString text = block.text().simplified();
        if (!text.isEmpty() && !IsNavigation(section))
          index_.push_back({text, pendingAnchor, block.position()});
        pendingAnchor.clear();
      }
    }
    // In the order of the page's language, where É goes with E, not after Z.
    const std::string& language = TranslationLanguage();
    // With no translation language, English ordering applies.
    QCollator collator(QLocale(QString::fromStdString(language.empty() ? "en" : language)));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Equal texts keep document order, which the merging below relies on.
    std::stable_sort(index_.begin(), index_.end(),
                     [&collator](const IndexEntry& a, const IndexEntry& b) {
                       return collator.compare(a.Text, b.Text) < 0;
                     });
    // A heading and the contents link to it give the same line.
    index_.erase(std::unique(index_.begin(), index_.end(),
                             [](const IndexEntry& a, const IndexEntry& b) {
                               // Neighbours with the same text merge when their anchors match or
                               // the later one has none: a link {Options, opt} followed by a
                               // heading {Options, no anchor} leaves only the link.
                               return a.Text.compare(b.Text, Qt::CaseInsensitive) == 0 &&
                                      (a.Anchor == b.Anchor || b.Anchor.isEmpty());
                             }),
                 index_.end());
    matches_->clear();
    for (const IndexEntry& e : index_) matches_->addItem(e.Text);
    FitIndexWidth();
  }

  // The list as wide as its longest entry, the page beside it as before.
  void FitIndexWidth() {
    constexpr int kPageWidth = 480;
    const QFontMetrics fm(matches_->font());
    int widest = 0;
    for (const IndexEntry& e : index_) widest = std::max(widest, fm.horizontalAdvance(e.Text));
    // Room for both frame sides, a vertical scroll bar and 16 pixels more.
    const int room = 2 * matches_->frameWidth() +
                     matches_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 16;
    // The list is at least 160 wide: text 200 wide with a 1-pixel frame and a 15-pixel scroll bar
    // gives 200 + 2 + 15 + 16 = 233.
    indexWidth_ = std::max(160, widest + room);
    split_->setSizes({indexWidth_, kPageWidth});
    // 233 + 480 + 22 = 735 wide, never under 720; only the next first showing uses it, through
    // PlaceOver.
    preferred_ = QSize(std::max(720, indexWidth_ + kPageWidth + 2 * kOuterMargin), 540);
  }

  // Over the owner's middle, inside the work area of its screen (whose size
  // also caps the viewer's).
  void PlaceOver(QWidget* owner) {
    // Without a visible owner, the primary screen is used and the viewer centred in its work area.
    const bool besideOwner = owner && owner->isVisible();
    QScreen* screen = besideOwner ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // Our own frame is not known before the first showing: the owner's is
    // the best guess for it.
    QMargins frame;
    if (besideOwner) {
      const QRect outer = owner->frameGeometry(), inner = owner->geometry();
      frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                       outer.right() - inner.right(), outer.bottom() - inner.bottom());
    }
    // The client size fits the work area less the frame: 735x540 on an 800x600 area with a frame
    // of 4, 30, 4, 4 stays 735x540.
    const QSize size = preferred_.boundedTo(area.size().shrunkBy(frame));
    resize(size);
    QRect outer(QPoint(), size.grownBy(frame));
    outer.moveCenter(besideOwner ? owner->frameGeometry().center() : area.center());
    // QRect's right edge is inclusive, hence the +1; when the window is wider than the area, max
    // pins it to the area's left edge, and likewise for the top.
    outer.moveLeft(std::clamp(outer.left(), area.left(),
                              std::max(area.left(), area.right() + 1 - outer.width())));
    outer.moveTop(std::clamp(outer.top(), area.top(),
                             std::max(area.top(), area.bottom() + 1 - outer.height())));
    move(outer.topLeft());
  }

  void Filter(const QString& text) {
    // An empty or blank key shows every row; otherwise a row stays only if its text contains the
    // key, in any case.
    const QString key = text.trimmed();
    for (int i = 0; i < matches_->count(); ++i)
      matches_->item(i)->setHidden(!key.isEmpty() &&
                                   !index_[i].Text.contains(key, Qt::CaseInsensitive));
  }

  void GoTo(int row) {
    // Out-of-range rows, such as the -1 row() gives for an unknown item, are ignored.
    if (row < 0 || row >= static_cast<int>(index_.size())) return;
    const IndexEntry& e = index_[row];
    if (!e.Anchor.isEmpty()) return ShowAnchor(e.Anchor);
    QTextDocument* doc = browser_->document();
    QTextCursor cursor(doc);
    cursor.setPosition(e.Position);
    browser_->setTextCursor(cursor);
    // The block's top in document coordinates is the scroll value that brings the heading to the
    // top of the view.
    const QRectF rect = doc->documentLayout()->blockBoundingRect(doc->findBlock(e.Position));
    browser_->verticalScrollBar()->setValue(static_cast<int>(rect.top()));
  }

  QPushButton* contents_;
  QPushButton* back_;
  QLineEdit* search_;
  QListWidget* matches_;
  QTextBrowser* browser_;
  QSplitter* split_ = nullptr;
  QUrl document_;
  std::vector<IndexEntry> index_;
  int indexWidth_ = 240;
  QSize preferred_{720, 540};
};

QWidget* MainWindow() {
  const AppHooks& hooks = GetAppHooks();
  // Without the hook the viewer gets no owner.
  return hooks.MainWindowWidget ? static_cast<QWidget*>(hooks.MainWindowWidget()) : nullptr;
}

class QtHelp : public IHelpService {
 public:
  bool Command(const std::string& helpFile, unsigned command, intptr_t data) override {
    // Closing only hides the viewer; HELP_QUIT succeeds whether or not one exists.
    if (command == HELP_QUIT) {
      if (viewer_) viewer_->close();
      return true;
    }
    // Any other command is declined without showing anything.
    if (command != HELP_CONTENTS && command != HELP_CONTEXT && command != HELP_HELPONHELP &&
        command != HELP_KEY && command != HELP_PARTIALKEY)
      return false;

    const std::string document = FindHelpDocument(helpFile);
    if (document.empty()) {
      MessageDlg(NotFoundText(helpFile), mtError, {mbOK}, 0);
      return false;
    }
    QFile file(QString::fromStdString(document));
    // The file is opened only to see that it can be read, then closed; the browser reads it
    // itself.
    if (!file.open(QIODevice::ReadOnly)) {
      MessageDlg(FormatText(Translate("Help", "Cannot open the help file \"%1\"."), {document}),
                 mtError, {mbOK}, 0);
      return false;
    }
    file.close();

    HelpViewer& viewer = Viewer();
    viewer.Open(QString::fromStdString(document));
    // Presented before the jumps below, which then act on the shown page.
    viewer.Present(MainWindow());
    switch (command) {
      case HELP_HELPONHELP:
        viewer.ShowAnchor(QStringLiteral("howtousehelp"));
        break;
      case HELP_KEY:
      case HELP_PARTIALKEY:
        viewer.ShowContents();
        // Searches start from the top of the page; data is read as a UTF-8 string, and zero gives
        // an empty search listing every entry.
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
  // The application's help file is a Windows path: the player needs to hear
  // where the pages were looked for on this machine instead.
  static std::string NotFoundText(const std::string& helpFile) {
    // Two entries mean the translated document and its English version were both looked for.
    const std::vector<std::string> looked = LocalHelpDocuments(helpFile, TranslationLanguage());
    if (looked.size() > 1)
      return FormatText(Translate("Help",
                                  "Cannot find the help file \"%1\", nor its English "
                                  "version \"%2\"."),
                        {looked[0], looked[1]});
    return FormatText(Translate("Help", "Cannot find the help file \"%1\"."),
                      {looked.empty() ? helpFile : looked[0]});
  }

  // One viewer, reused; it goes with the main window it belongs to.
  HelpViewer& Viewer() {
    // The main window can differ between calls, and the viewer follows it.
    QWidget* owner = MainWindow();
    if (!viewer_) {
      viewer_ = new HelpViewer(owner);
      // Without an owner nothing else would free it.
      QObject::connect(qApp, &QCoreApplication::aboutToQuit, viewer_, [this] { delete viewer_; });
    } else if (viewer_->parentWidget() != owner) {
      // setParent drops the window flags and hides the widget, so Qt::Window is given again and
      // Present shows it.
      viewer_->setParent(owner, Qt::Window);
    }
    return *viewer_;
  }

  // Cleared when the viewer is deleted with its owner, so Viewer makes a new one.
  QPointer<HelpViewer> viewer_;
};

}  // namespace

IHelpService& QtHelpService() {
  // A single service, made at the first call.
  static QtHelp service;
  return service;
}
